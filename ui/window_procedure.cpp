// The main window's dispatcher.
#include "window_procedure.h"

#include <QCoreApplication>

#include "board_accessibility.h"
#include "foretold_turn.h"
#include "keyboard_play.h"
#include "menu_commands.h"
#include "option_commands.h"
#include "progress.h"
#include "program.h"
#include "turn_controller.h"

namespace quinzola {

void MainWindowProc(Program& program, const WindowMessage& message)
{
    const QSize client = program.window->Client().ClientSize();
    program.state.BoardOrigin = BoardOriginFor(client.width(), client.height());
    switch (message.kind) {
    case MessageKind::Paint:
        program.view.PaintScene();
        break;
    case MessageKind::Command:
        if (const int id = static_cast<int>(message.wParam & 0xFFFF); id >= NewGameCommand && id <= ScoreDisplaySwitchCommand) {
            MenuCommand(program, id);
            UpdateReachableCells(program);  // a new game has no selection
            RefreshProgress(program);       // another player's, after a change
        } else if (id == FullScreenCommand) {
            program.window->SwitchFullScreen();
        } else if (id >= SymbolsOptionCommand && id < ProgressCommand) {
            OptionCommand(program, id);
        } else if (id == ProgressCommand) {
            ShowProgress(program);
        }
        break;
    case MessageKind::LeftButtonUp:
        // The mouse is back: the keyboard cursor goes, so a mouse player never sees it.
        if ((message.wParam & KeyboardClick) == 0) {
            program.view.HideKeyboardCursor();
        }
    {
        const auto x = static_cast<std::uint16_t>(message.lParam & 0xFFFF);
        const auto y = static_cast<std::uint16_t>(message.lParam >> 16);
        const BoardOriginPoint origin = program.state.BoardOrigin;
        // The marks go while the ball walks, and come back for a new selection.
        program.view.SetReachableCells({});
        const CellPos target{static_cast<std::int8_t>(LineAtOffset(x - origin.BoardX)),
                             static_cast<std::int8_t>(LineAtOffset(y - origin.BoardY))};
        // Told at the click, not after the walk; told again only if the turn somehow went otherwise.
        RepeatedDraws draws(program.random);
        const QString foretold = ForetellTurn(program.state, draws, target, x, y);
        AnnounceOnBoard(program.window->Client(), foretold);
        program.narration.Begin(program.state, target);
        HandleBoardClick(program.state, program.hooks, draws, x, y);
        if (const QString told = program.narration.End(program.state); told != foretold) {
            AnnounceOnBoard(program.window->Client(), told);
        }
        UpdateReachableCells(program);
        break;
    }
    case MessageKind::KeyDown:
        HandleBoardKey(program, static_cast<int>(message.wParam));
        break;
    case MessageKind::Close:
        // The running game is recorded as the player was promised, after the same warning.
        MenuCommand(program, ExitCommand);
        break;
    case MessageKind::Destroy:
        QCoreApplication::exit(0);
        break;
    case MessageKind::Size:
        break;
    }
}

}  // namespace quinzola
