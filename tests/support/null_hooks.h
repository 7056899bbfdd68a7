// A GameHooks that does nothing: the base for hooks that watch only a few calls, and the silent
// program of the benchmarks.
#pragma once

#include "game_hooks.h"

namespace quinzola::testing {

class NullHooks : public GameHooks {
public:
    void PlayCue(const char*) override {}
    void ShowRemovalEffect(const RemovalMarks&, const char*) override {}
    void InvalidateScoreViews() override {}
    void DrawBoardNow() override {}
    void DrawPreviewNow() override {}
    void ShowMoveStep() override {}
    void RepaintAll() override {}
    void InvalidateBoard() override {}
    void Pause(std::uint32_t) override {}
    void LoadHighScores() override {}
    void AskRecordName() override {}
    void InsertHighScore(const char*, std::int32_t) override {}
    void ShowHighScores() override {}
    void SaveHighScores() override {}
    void RecordFinishedGame() override {}
};

}  // namespace quinzola::testing
