// Boards for fixtures written as nine lines of nine characters: '.' empty, '0'..'6' a ball colour.
#pragma once

#include <string>
#include <string_view>

#include "game_state.h"

namespace quinzola::testing {

// Each line is a row (top first), each character a column (left first); blanks are ignored.
void SetBoard(GameState& state, std::string_view text);
std::string BoardText(const GameState& state);
GameState StateWithBoard(std::string_view text);
int BallCount(const GameState& state);

}  // namespace quinzola::testing
