// The client area as a screen reader sees it: the board as a table of named cells, the preview, the
// score boxes and bars, the statistics lines, and a status line that announces each turn.
#pragma once

#include <QString>

#include "game_state.h"
#include "gdi_window.h"

namespace quinzola {

class BoardView;

// Makes the main window read as a frame and client areas given to MakeBoardAccessible as the game's
// parts. Once per process, before any window exists.
void InstallAccessibleFactory();
// The client area draws state through view; they outlive it.
void MakeBoardAccessible(GdiWindow& client, const GameState& state, const BoardView& view);

// Each of these does nothing while no assistive technology listens.
// Says text without taking the focus from the board.
void AnnounceOnBoard(GdiWindow& client, const QString& text);
// The cell becomes the accessible focus, so its name is read at once.
void FocusBoardCell(GdiWindow& client, CellPos cell);
// Tells of every part whose name changed since the last call: cells, preview, scores, statistics.
void ReportBoardChanges(GdiWindow& client);

// The name the status line carries now (tests read it in-process).
QString BoardAnnouncement(GdiWindow& client);

}  // namespace quinzola
