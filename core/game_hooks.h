// What the game core asks of the rest of the program: drawing, pauses, cues, the table and the statistics.
#pragma once

#include <array>
#include <cstdint>

#include "game_state.h"

namespace quinzola {

// 1 = the cell lies in a removed run; indexed like Board.
using RemovalMarks = std::array<std::uint8_t, CellCount>;

// Every operation is synchronous. Drawing operations do nothing while no main window exists.
class GameHooks {
public:
    virtual ~GameHooks() = default;

    // Starts a cue by bare file name and returns at once; silent while SoundOff.
    virtual void PlayCue(const char* fileName) = 0;
    // The 15-frame removal animation; blocks until it has ended.
    virtual void ShowRemovalEffect(const RemovalMarks& marks, const char* gainLabel) = 0;
    // Score box, top-score box and both bars: repaint with erase at the next paint.
    virtual void InvalidateScoreViews() = 0;
    virtual void DrawBoardNow() = 0;
    virtual void DrawPreviewNow() = 0;
    // Paints the whole client area (no erase) before returning.
    virtual void ShowMoveStep() = 0;
    // Whole client area, with erase, painted by the next message cycle.
    virtual void RepaintAll() = 0;
    virtual void InvalidateBoard() = 0;
    // Blocks without handling any input.
    virtual void Pause(std::uint32_t milliseconds) = 0;

    virtual void LoadHighScores() = 0;
    // Modal name entry; leaves the name in RecordName.
    virtual void AskRecordName() = 0;
    virtual void InsertHighScore(const char* name, std::int32_t score) = 0;
    virtual void ShowHighScores() = 0;
    virtual void SaveHighScores() = 0;

    // Adds Score to ProfileStats and stores the player's statistics.
    virtual void RecordFinishedGame() = 0;
};

}  // namespace quinzola
