// The program's answer to the core's requests.
#include "program_hooks.h"

#include <QString>
#include <string_view>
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
    narration_.CuePlayed(state_, fileName);
    const bool step = std::string_view(fileName) == "move.wav";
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

void ProgramHooks::RecordFinishedGame()
{
    const GameEnding ending = std::exchange(ending_, GameEnding::BoardFull);
    const bool recorded =
        SaveOrTell(MainWindow(), QString::fromStdString(profiles_.ForRecording().value_or(profiles_.CreatePath())),
                   [this] { return quinzola::RecordFinishedGame(state_, profiles_.ForRecording()); });
    // The history follows the statistics: only a recorded game is added, once. A history the folder
    // cannot take is told once a run; the games themselves are recorded all the same.
    if (recorded && state_.CurrentProfile >= 0 && profiles_.ForRecording() && !historyRefused_) {
        const std::string profiles = *profiles_.ForRecording();
        const std::string history = HistoryPathBeside(profiles);
        if (!CreateFileLike(FinalTarget(history), profiles)) {
            historyRefused_ = true;
            TellHistoryNotMade(MainWindow(), QString::fromStdString(history), SystemError(errno));
        } else if (const GameRecord game = FinishedGame(ending);
                   SaveOrTell(MainWindow(), QString::fromStdString(history), [&] { return AppendGame(history, game); }) &&
                   historyChanged_) {
            historyChanged_();
        }
    }
    view_.InvalidateStatistics();
}

}  // namespace quinzola
