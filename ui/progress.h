// Opening the progress window for the current player, and keeping it up to date while it is open.
#pragma once

#include <string>

namespace quinzola {

struct Program;

// The history file the current player's games go to.
std::string HistoryFile(const Program& program);
// Reads the current player's games and shows them in the progress window, beside the game.
void ShowProgress(Program& program);
// After a game reached the history: an open window shows it.
void RefreshProgress(Program& program);

}  // namespace quinzola
