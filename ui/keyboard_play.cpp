// The keyboard cursor on the board.
#include "keyboard_play.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

#include "board_accessibility.h"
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

}  // namespace

void HandleBoardKey(Program& program, int key)
{
    BoardView& view = program.view;
    GdiWindow& client = program.window->Client();
    const GameState& state = program.state;
    if (key == Qt::Key_S) {
        // Once the board is full there are no next balls to tell, only how the game ended.
        AnnounceOnBoard(client, state.GameOver != 0
                                    ? GameOverHint(state.Score)
                                    : QStringList{ScoreText(state.Score), TopScoreText(state.TopScore), PreviewText(state)}
                                              .join(QStringLiteral(". ")) +
                                          QLatin1Char('.'));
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
        view.ShowKeyboardCursor(Moved(*cursor, *arrow));
        FocusBoardCell(client, *view.KeyboardCursor());
        return;
    }
    const Point cell = CellTopLeft(program.state.BoardOrigin, cursor->column, cursor->row);
    const auto x = static_cast<std::uint32_t>(cell.x + CellPixels / 2) & 0xFFFF;
    const auto y = static_cast<std::uint32_t>(cell.y + CellPixels / 2) & 0xFFFF;
    client.Dispatch({MessageKind::LeftButtonUp, KeyboardClick, x | y << 16});
}

}  // namespace quinzola
