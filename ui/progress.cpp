// The "Fejlődésem" command.
#include "progress.h"

#include <QScreen>
#include <algorithm>

#include "code_page_1250.h"
#include "game_history.h"
#include "program.h"

namespace quinzola {

// Finds the current player's history file, reads the games in it and shows them in one window,
// which is made on first use and then kept in Program. RefreshProgress takes the same path, but
// only while that window is visible, so a refresh cannot open it.
std::string HistoryFile(const Program& program)
{
    return HistoryPathBeside(program.profiles.ForRecording().value_or(program.profiles.CreatePath()));
}

QPoint BesideWindow(const QRect& game, QSize size, const QRect& room)
{
    // QRect::right() is the last pixel inside, hence the + 1: a game spanning x 100 to 499 puts
    // the window at 500. An empty room, when no screen is known, also takes the right side.
    if (room.isEmpty() || game.right() + size.width() <= room.right()) {
        return {game.right() + 1, game.top()};
    }
    if (game.left() - size.width() >= room.left()) {
        return {game.left() - size.width(), game.top()};
    }
    return {std::max(room.left(), room.right() + 1 - size.width()), game.top()};  // no room: at the screen's edge
}

void ShowProgress(Program& program)
{
    if (!program.progress) {
        program.progress = std::make_unique<ProgressWindow>();
        // The keys go back to the board, where the cursor's cell is read again.
        program.progress->SetClosed([&program] {
            if (program.window) {
                program.window->activateWindow();
                program.window->Client().setFocus();
            }
        });
    }
    // Placed only while hidden, so a refresh leaves a window the player has moved where it is.
    if (!program.progress->isVisible() && program.window) {
        const QScreen* screen = program.window->screen();
        program.progress->move(BesideWindow(program.window->frameGeometry(), program.progress->frameGeometry().size(),
                                            screen != nullptr ? screen->availableGeometry() : QRect()));
    }
    program.progress->Show(ReadHistory(HistoryFile(program), Cp1250ToUtf8(TextOf(program.state.ProfileStats.Name))));
    program.progress->show();
    program.progress->raise();
}

void RefreshProgress(Program& program)
{
    if (program.progress && program.progress->isVisible()) {
        ShowProgress(program);
    }
}

}  // namespace quinzola
