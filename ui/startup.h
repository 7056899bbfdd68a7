// Start-up: the player is chosen and the first game set up before the main window exists.
#pragma once

#include <QString>

#include "program.h"

namespace quinzola {

struct StartupOptions {
    // The bitmap whose load proves that the program's resources can be read.
    QString testBitmapName = QStringLiteral("bitkép");
};

// Creates, shows and paints the main window; from then on drawing requests act on it.
bool OpenMainWindow(Program& program);

// Runs the whole program: player dialog, first game, main window, message loop. Always returns 0.
int RunGame(Program& program, const StartupOptions& options = {});

}  // namespace quinzola
