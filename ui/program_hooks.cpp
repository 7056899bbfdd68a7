// The program's answer to the core's requests.
#include "program_hooks.h"

#include <QString>
#include <string_view>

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
    // A walk sounds one step when the ball jumps.
    if (step && walking_ && options_.fastMoves) {
        return;
    }
    walking_ = step;
    quinzola::PlayCue(media_, state_.SoundOff, fileName);
}
void ProgramHooks::LoadHighScores() { quinzola::LoadHighScores(state_, highScores_); }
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
    SaveOrTell(MainWindow(), QString::fromStdString(profiles_.ForRecording().value_or(profiles_.CreatePath())),
               [this] { return quinzola::RecordFinishedGame(state_, profiles_.ForRecording()); });
    view_.InvalidateStatistics();
}

}  // namespace quinzola
