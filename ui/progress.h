// Opening the progress window for the current player, and keeping it up to date while it is open.
#pragma once

#include <QRect>

#include <string>

namespace quinzola {

struct Program;

// The history file the current player's games go to.
std::string HistoryFile(const Program& program);
// Reads the current player's games and shows them in the progress window, beside the game.
void ShowProgress(Program& program);
// Where a window of size opens beside the game's window (frame geometry game) on a screen's room.
QPoint BesideWindow(const QRect& game, QSize size, const QRect& room);
// After a game reached the history: an open window shows it.
void RefreshProgress(Program& program);

}  // namespace quinzola
