// The keyboard cursor on the board.
#include "keyboard_play.h"

#include <algorithm>

#include "program.h"

namespace quinzola {

namespace {

constexpr CellPos CentreCell{BoardSize / 2, BoardSize / 2};

CellPos Moved(CellPos at, int key)
{
    int column = at.column;
    int row = at.row;
    switch (key) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    default:
        break;
    }
    return {static_cast<std::int8_t>(std::clamp(column, 0, BoardSize - 1)),
            static_cast<std::int8_t>(std::clamp(row, 0, BoardSize - 1))};
}

}  // namespace

void HandleBoardKey(Program& program, int key)
{
    BoardView& view = program.view;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const bool click = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!arrow && !click) {
        return;
    }
    const std::optional<CellPos> cursor = view.KeyboardCursor();
    if (!cursor) {
        const CellPos selection = program.state.Selection;
        view.ShowKeyboardCursor(selection.column >= 0 ? selection : CentreCell);
        return;
    }
    if (arrow) {
        view.ShowKeyboardCursor(Moved(*cursor, key));
        return;
    }
    const BoardOriginPoint origin = program.state.BoardOrigin;
    const auto x = static_cast<std::uint32_t>(origin.BoardX + CellPixels * cursor->column + CellPixels / 2);
    const auto y = static_cast<std::uint32_t>(origin.BoardY + CellPixels * cursor->row + CellPixels / 2);
    program.window->Client().Dispatch({MessageKind::LeftButtonUp, KeyboardClick, (x & 0xFFFF) | (y & 0xFFFF) << 16});
}

}  // namespace quinzola
