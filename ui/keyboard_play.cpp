// The keyboard cursor on the board.
#include "keyboard_play.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

#include "board_accessibility.h"
#include "option_commands.h"
#include "program.h"
#include "spoken_texts.h"
#include "turn_narration.h"

namespace quinzola {

namespace {

constexpr CellPos CentreCell{BoardSize / 2, BoardSize / 2};

// The arrow keys in Direction order (up, right, down, left), so a key steps as DirectionSteps says.
constexpr std::array<int, 4> ArrowKeys{Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};

std::optional<Direction> ArrowDirection(int key)
{
    const auto found = std::find(ArrowKeys.begin(), ArrowKeys.end(), key);
    return found == ArrowKeys.end() ? std::nullopt : std::optional(static_cast<Direction>(found - ArrowKeys.begin()));
}

// One cell on in that direction, stopping at the edge.
CellPos Moved(CellPos at, Direction direction)
{
    const StepOffset step = DirectionSteps[direction];
    return {static_cast<std::int8_t>(std::clamp(at.column + step.column, 0, BoardSize - 1)),
            static_cast<std::int8_t>(std::clamp(at.row + step.row, 0, BoardSize - 1))};
}

// The column a letter key names, or the row a digit key names (keypad digits too).
std::optional<int> ColumnKey(int key) { return key >= Qt::Key_A && key < Qt::Key_A + BoardSize ? std::optional(key - Qt::Key_A) : std::nullopt; }
std::optional<int> RowKey(int key) { return key >= Qt::Key_1 && key < Qt::Key_1 + BoardSize ? std::optional(key - Qt::Key_1) : std::nullopt; }

CellPos Cell(int column, int row) { return {static_cast<std::int8_t>(column), static_cast<std::int8_t>(row)}; }

// Where a jump key takes the cursor from `at`: a digit to that row, Home and End to the row's ends,
// Page Up and Page Down to the column's.
std::optional<CellPos> Jumped(CellPos at, int key)
{
    if (const std::optional<int> row = RowKey(key)) {
        return Cell(at.column, *row);
    }
    switch (key) {
    case Qt::Key_Home:
        return Cell(0, at.row);
    case Qt::Key_End:
        return Cell(BoardSize - 1, at.row);
    case Qt::Key_PageUp:
        return Cell(at.column, 0);
    case Qt::Key_PageDown:
        return Cell(at.column, BoardSize - 1);
    default:
        return std::nullopt;
    }
}

void MoveCursor(Program& program, CellPos cell)
{
    program.view.ShowKeyboardCursor(cell);
    FocusBoardCell(program.window->Client(), cell);
}

// After G: a cell's name, letter and digit in either order. True when the key was part of it; any other
// key ends the asking and is answered as usual.
bool TakeCellName(Program& program, int key)
{
    CellJump& jump = program.cellJump;
    if (!jump.asked) {
        return false;
    }
    const std::optional<int> column = ColumnKey(key);
    const std::optional<int> row = RowKey(key);
    if (!column && !row) {
        jump = {};
        return key == Qt::Key_Escape;
    }
    jump.column = column.value_or(jump.column);
    jump.row = row.value_or(jump.row);
    if (jump.column >= 0 && jump.row >= 0) {
        const CellPos cell = Cell(jump.column, jump.row);
        jump = {};
        MoveCursor(program, cell);
    }
    return true;
}

}  // namespace

void HandleBoardKey(Program& program, int key)
{
    BoardView& view = program.view;
    GdiWindow& client = program.window->Client();
    const GameState& state = program.state;
    if (TakeCellName(program, key)) {
        return;
    }
    if (key == Qt::Key_G) {
        program.cellJump = {true, -1, -1};
        AnnounceOnBoard(client, WhichCellText());
        return;
    }
    if (key == Qt::Key_S) {
        // Once the board is full there are no next balls to tell, only how the game ended.
        AnnounceOnBoard(client, state.GameOver != 0 ? GameOverHint(state.Score) : StandingText(state));
        return;
    }
    // The board at a glance: all of it, or the cursor's row or column.
    const CellPos at = view.KeyboardCursor().value_or(state.Selection.column >= 0 ? state.Selection : CentreCell);
    if (key == Qt::Key_B) {
        AnnounceOnBoard(client, BallsOnBoardText(state));
        return;
    }
    if (key == Qt::Key_R) {
        AnnounceOnBoard(client, RowText(state, at.row));
        return;
    }
    if (key == Qt::Key_C) {
        AnnounceOnBoard(client, ColumnText(state, at.column));
        return;
    }
    // What a sighted player sees at a glance: the runs building, and where the selected ball can go.
    if (key == Qt::Key_L) {
        AnnounceOnBoard(client, RunsText(state));
        return;
    }
    if (key == Qt::Key_M) {
        AnnounceOnBoard(client, ReachableText(state, ReachableCells(state)));
        return;
    }
    if (const std::optional<CellPos> jumped = Jumped(at, key)) {
        MoveCursor(program, *jumped);
        return;
    }
    const std::optional<Direction> arrow = ArrowDirection(key);
    const bool click = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!arrow && !click) {
        return;
    }
    const std::optional<CellPos> cursor = view.KeyboardCursor();
    if (!cursor) {
        const CellPos selection = program.state.Selection;
        view.ShowKeyboardCursor(selection.column >= 0 ? selection : CentreCell);
        FocusBoardCell(client, *view.KeyboardCursor());
        return;
    }
    if (arrow) {
        MoveCursor(program, Moved(*cursor, *arrow));
        return;
    }
    const Point cell = CellTopLeft(program.state.BoardOrigin, cursor->column, cursor->row);
    const auto x = static_cast<std::uint32_t>(cell.x + CellPixels / 2) & 0xFFFF;
    const auto y = static_cast<std::uint32_t>(cell.y + CellPixels / 2) & 0xFFFF;
    client.Dispatch({MessageKind::LeftButtonUp, KeyboardClick, x | y << 16});
}

}  // namespace quinzola
