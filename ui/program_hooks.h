// The program's answer to the core's requests: drawing from the board view, cues from the media layer,
// the table from its file and dialog, statistics and history from the profile store. On the way it tells
// the turn's narration what happened, the running game's facts what the history will keep, and lets the
// fast-move filter leave out the walk's steps.
#pragma once

#include <functional>

#include "board_view.h"
#include "fast_move_filter.h"
#include "game_hooks.h"
#include "game_history.h"
#include "game_state.h"
#include "media_commands.h"
#include "options.h"
#include "profile_store.h"
#include "running_game.h"
#include "turn_narration.h"

namespace quinzola {

class ProgramHooks final : public GameHooks {
public:
    ProgramHooks(GameState& state, BoardView& view, MediaCommands& media, const ProfileLocation& profiles,
                 const std::string& highScores, TurnNarration& narration, const Options& options)
        : state_(state),
          view_(view),
          media_(media),
          profiles_(profiles),
          highScores_(highScores),
          narration_(narration),
          fastMoves_(options)
    {
    }

    void PlayCue(const char* fileName) override;
    void ShowRemovalEffect(const RemovalMarks& marks, const char* gainLabel) override
    {
        fastMoves_.OtherRequest();
        game_.LinesRemoved(marks);
        narration_.LinesRemoved(state_, marks);
        view_.RemovalEffect(marks, gainLabel);
    }
    void InvalidateScoreViews() override
    {
        fastMoves_.OtherRequest();
        view_.InvalidateScoreViews();
    }
    void DrawBoardNow() override
    {
        fastMoves_.OtherRequest();
        narration_.BoardDrawn(state_);
        view_.DrawBoardNow();
    }
    void DrawPreviewNow() override { view_.DrawPreviewNow(); }
    void ShowMoveStep() override
    {
        if (fastMoves_.StepShown()) {
            view_.ShowMoveStep();
        }
    }
    void RepaintAll() override { view_.RepaintAll(); }
    void InvalidateBoard() override
    {
        fastMoves_.OtherRequest();
        view_.InvalidateBoard();
    }
    void Pause(std::uint32_t milliseconds) override
    {
        if (fastMoves_.PauseKept()) {
            view_.Pause(milliseconds);
        }
    }
    void LoadHighScores() override;
    void AskRecordName() override;
    void InsertHighScore(const char* name, std::int32_t score) override;
    void ShowHighScores() override;
    void SaveHighScores() override;
    void RecordFinishedGame() override;

    // How a recording tells a failed save: a box to answer, or the standard error stream where none can be
    // answered.
    enum class FailureReport { Box, StandardError };
    // Records the running game as ended so: the player's statistics, then its line in the history. Every
    // way a game ends comes here.
    void RecordGame(GameEnding ending, FailureReport report);
    // The running game as the history keeps it, as if it ended now.
    GameRecord FinishedGame(GameEnding ending) const { return game_.Finished(state_, ending); }
    // Called after a game reached the history, for a window that shows it.
    void SetHistoryChanged(std::function<void()> changed) { historyChanged_ = std::move(changed); }

private:
    // The owner of the table's dialog and box: the main window, once it exists.
    QWidget* MainWindow() const;

    GameState& state_;
    BoardView& view_;
    MediaCommands& media_;
    const ProfileLocation& profiles_;
    const std::string& highScores_;
    TurnNarration& narration_;
    FastMoveFilter fastMoves_;
    RunningGame game_;
    std::function<void()> historyChanged_;
    // The history could not be made in its folder; said once, not tried again in this run.
    bool historyRefused_ = false;
    // The record of the game just ended, kept for the save that merges it into the file's table.
    HighScoreEntry pendingRecord_{};
};

}  // namespace quinzola
