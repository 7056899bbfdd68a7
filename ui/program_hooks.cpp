// The program's answer to the core's requests.
#include "program_hooks.h"

#include "cue_player.h"
#include "high_score_table.h"
#include "profile_store.h"
#include "record_dialog.h"

namespace quinzola {

QWidget* ProgramHooks::MainWindow() const { return view_.Window() != nullptr ? view_.Window()->window() : nullptr; }

void ProgramHooks::PlayCue(const char* fileName) { quinzola::PlayCue(media_, state_.SoundOff, fileName); }
void ProgramHooks::LoadHighScores() { quinzola::LoadHighScores(state_); }
void ProgramHooks::AskRecordName() { quinzola::AskRecordName(state_, view_.Window()); }
void ProgramHooks::InsertHighScore(const char* name, std::int32_t score) { quinzola::InsertHighScore(state_, name, score); }
void ProgramHooks::ShowHighScores() { quinzola::ShowHighScores(state_, MainWindow()); }
void ProgramHooks::SaveHighScores() { quinzola::SaveHighScores(state_); }
void ProgramHooks::RecordFinishedGame() { quinzola::RecordFinishedGame(state_); }

}  // namespace quinzola
