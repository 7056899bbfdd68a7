// The player's own options, beyond the game: kept per user in a settings file, never in the game's files.
#pragma once

#include <QString>

namespace quinzola {

struct Options {
    bool symbols = false;    // each ball colour carries its symbol
    bool fastMoves = false;  // a moved ball jumps, the removal effect shows its last frame only
    bool reachable = false;  // a selected ball's reachable empty cells are marked
    bool scaleWithWindow = false;  // the scene grows with the window instead of standing at its own size
    bool cellNames = false;  // the board's edges name its columns and rows (always while a screen reader listens)
    friend bool operator==(const Options&, const Options&) = default;
};

// $XDG_CONFIG_HOME/quinzola/quinzola.conf (~/.config/quinzola/quinzola.conf by default).
QString DefaultOptionsFile();
// The options in file; the defaults when it is missing, unreadable or broken.
Options LoadOptions(const QString& file);
// Whether the options reached the file.
bool SaveOptions(const QString& file, const Options& options);

}  // namespace quinzola
