// Boards for fixtures written as nine lines of nine characters: '.' empty, '0'..'6' a ball colour.
#pragma once

#include <string>
#include <string_view>

#include "game_state.h"

namespace quinzola::testing {

// Three empty cells, (7, 7), (8, 7) and (8, 8), and no run anywhere: moving the ball at (6, 7) to (7, 7)
// and dropping balls on (6, 7), (8, 7) and (8, 8) fills the board, and the game ends.
constexpr std::string_view NearlyFullBoard =
    "012345601\n345601234\n601234560\n234560123\n560123456\n123456012\n456012345\n"
    "0123456..\n34560123.";

// Each line is a row (top first), each character a column (left first); blanks are ignored.
void SetBoard(GameState& state, std::string_view text);
std::string BoardText(const GameState& state);
GameState StateWithBoard(std::string_view text);
int BallCount(const GameState& state);

}  // namespace quinzola::testing
