// Everything the running program holds from start-up to its end, in one place.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "board_view.h"
#include "game_state.h"
#include "high_score_table.h"
#include "keyboard_play.h"
#include "main_window.h"
#include "media_commands.h"
#include "options.h"
#include "profile_store.h"
#include "program_hooks.h"
#include "progress_window.h"
#include "random_source.h"
#include "turn_narration.h"

namespace quinzola {

// The file's path in the folder the program started in (just its name if that folder is gone).
inline std::string InStartFolder(std::string_view name)
{
    std::error_code gone;
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(name), gone);
    return gone ? std::string(name) : path.string();
}

struct Program {
    Program(RandomSource& randomSource, MediaCommands& mediaCommands) : random(randomSource), media(mediaCommands) {}

    GameState state;
    BoardView view{state};
    RandomSource& random;
    MediaCommands& media;
    // The two files: profiles.ini along the search path, quinzola.hsc in the folder the game started in.
    ProfileLocation profiles;
    std::string highScores = InStartFolder(HighScoreFileName);
    // Puts each turn into words for a screen reader, from what the core asks of the hooks.
    TurnNarration narration;
    // The player's options and the file they are kept in (read at start-up).
    Options options;
    // Whether a screen reader ran when the game started (found out after the first paint): the board's edges
    // then name the cells, until the player turns the names off.
    bool screenReaderNames = false;
    QString optionsFile = DefaultOptionsFile();
    ProgramHooks hooks{state, view, media, profiles, highScores, narration, options};
    // A cell asked for by its name (G), typed so far.
    CellJump cellJump;
    // Null until start-up has chosen a player and started the first game.
    std::unique_ptr<MainWindow> window;
    // Made the first time the player asks for it; the history is read only then.
    std::unique_ptr<ProgressWindow> progress;
    // Ends the process at once with code 0, as "Kilépés" in the player dialog does.
    std::function<void()> quitProcess = [] { std::_Exit(0); };
    // Readies the sound at the first press or key; last, so it goes before the media and state it reaches.
    std::unique_ptr<QObject> cueWarmUp;
};

}  // namespace quinzola
