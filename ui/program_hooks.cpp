// The program's answer to the core's requests.
#include "program_hooks.h"

#include <QString>
#include <iostream>
#include <utility>

#include <cerrno>

#include "atomic_file.h"
#include "file_problem.h"

#include "cue_player.h"
#include "file_error_box.h"
#include "high_score_table.h"
#include "profile_store.h"
#include "record_dialog.h"

namespace quinzola {

QWidget* ProgramHooks::MainWindow() const { return view_.Window() != nullptr ? view_.Window()->window() : nullptr; }

void ProgramHooks::PlayCue(const char* fileName)
{
    const std::optional<TurnEvent> event = EventOfCue(fileName);
    if (event) {
        narration_.Happened(state_, *event);
    }
    const bool step = event == TurnEvent::Step;
    if (step && !fastMoves_.Walking()) {
        game_.MoveMade();
    }
    if (fastMoves_.CueSounds(step)) {
        quinzola::PlayCue(media_, state_.SoundOff, fileName);
    }
}
void ProgramHooks::LoadHighScores()
{
    game_.Start();
    quinzola::LoadHighScores(state_, highScores_);
}

void ProgramHooks::AskRecordName() { quinzola::AskRecordName(state_, view_.Window()); }
void ProgramHooks::InsertHighScore(const char* name, std::int32_t score)
{
    CopyText(pendingRecord_.name, name);
    pendingRecord_.score = score;
    narration_.EnteredTable();
    quinzola::InsertHighScore(state_, name, score);
}

void ProgramHooks::ShowHighScores() { quinzola::ShowHighScores(state_, MainWindow()); }

void ProgramHooks::SaveHighScores()
{
    SaveOrTell(MainWindow(), QString::fromStdString(highScores_),
               [this] { return quinzola::SaveHighScores(state_, pendingRecord_, highScores_); });
}

// The core records a game only when the board is full; the menu's endings come through RecordGame.
void ProgramHooks::RecordFinishedGame() { RecordGame(GameEnding::BoardFull, FailureReport::Box); }

void ProgramHooks::RecordGame(GameEnding ending, FailureReport report)
{
    // Where no box can be answered (the desktop session ending), the session's log keeps the reason.
    const auto save = [&](const std::string& path, const std::function<std::error_code()>& write) {
        if (report == FailureReport::Box) {
            return SaveOrTell(MainWindow(), QString::fromStdString(path), write);
        }
        const std::error_code error = write();
        if (error) {
            std::cerr << "quinzola: the game could not be recorded in " << path << ": " << error.message() << '\n';
        }
        return !error;
    };
    const std::optional<std::string> profiles = profiles_.ForRecording();
    const bool recorded = save(profiles.value_or(profiles_.CreatePath()),
                               [&] { return quinzola::RecordFinishedGame(state_, profiles); });
    // The history follows the statistics: only a game recorded for a player is added, once. A history
    // the folder cannot take is told once a run; the games themselves are recorded all the same.
    if (recorded && state_.CurrentProfile >= 0 && profiles && !historyRefused_) {
        const std::string history = HistoryPathBeside(*profiles);
        if (!CreateFileLike(FinalTarget(history), *profiles)) {
            historyRefused_ = true;
            const std::error_code why = SystemError(errno);
            if (report == FailureReport::Box) {
                TellHistoryNotMade(MainWindow(), QString::fromStdString(history), why);
            } else {
                std::cerr << "quinzola: the history could not be made at " << history << ": " << why.message() << '\n';
            }
        } else if (const GameRecord game = FinishedGame(ending);
                   save(history, [&] { return AppendGame(history, game); }) && historyChanged_) {
            historyChanged_();
        }
    }
    view_.InvalidateStatistics();
}

}  // namespace quinzola
