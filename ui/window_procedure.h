// The one dispatcher of the main window's messages.
#pragma once

#include "gdi_window.h"

namespace quinzola {

struct Program;

// Recomputes BoardOrigin from the client size first, then hands paints to the board view, commands to the
// menu, clicks to the turn, keys to the keyboard cursor, and a close request to "Kilépés".
void MainWindowProc(Program& program, const WindowMessage& message);

}  // namespace quinzola
