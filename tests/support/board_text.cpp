// Boards for fixtures written as text.
#include "board_text.h"

#include <stdexcept>

namespace quinzola::testing {

// Turns board text into a game state's cells and back, and counts the balls. Text is read row by
// row; BoardText ends each row with a newline, which SetBoard skips, so its output can be read in
// again. Bad text throws, by which time the earlier cells are already written.
void SetBoard(GameState& state, std::string_view text)
{
    int cell = 0;
    for (const char ch : text) {
        if (ch == ' ' || ch == '\n') {
            continue;
        }
        // The count is tested before the write, so an 82nd cell throws instead of landing past the
        // board.
        if (cell >= CellCount || (ch != '.' && (ch < '0' || ch > '6'))) {
            throw std::invalid_argument("bad board text");
        }
        // Cell 70 is row 70 / 9 = 7 and column 70 % 9 = 7.
        const int row = cell / BoardSize;
        const int column = cell % BoardSize;
        state.Board[CellIndex(column, row)] = ch == '.' ? EmptyCell : static_cast<CellCode>(ch - '0');
        ++cell;
    }
    if (cell != CellCount) {
        throw std::invalid_argument("board text needs 81 cells");
    }
}

std::string BoardText(const GameState& state)
{
    std::string text;
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            const CellCode cell = state.Board[CellIndex(column, row)];
            text += cell == EmptyCell ? '.' : static_cast<char>('0' + cell);
        }
        text += '\n';
    }
    return text;
}

GameState StateWithBoard(std::string_view text)
{
    GameState state;
    SetBoard(state, text);
    return state;
}

int BallCount(const GameState& state)
{
    int count = 0;
    for (const CellCode cell : state.Board) {
        count += cell != EmptyCell;
    }
    return count;
}

}  // namespace quinzola::testing
