// The route search for a moving ball: depth-first, nearest neighbour first, inside an iterative-deepening loop.
#pragma once

#include <cstdint>

#include "game_state.h"

namespace quinzola {

constexpr std::int8_t NoDepthLimit = -1;

// Clears Visited and MaxDepth; PathBuffer keeps its entries.
void ClearSearchMarks(GameState& state);

// One level of the search. Records a step in PathBuffer[depth] for every on-board, passable
// candidate it tries, also one it may not enter because of the limit.
bool SearchStep(GameState& state, std::int8_t column, std::int8_t row, std::int8_t targetColumn,
                std::int8_t targetRow, std::int8_t depth, std::int8_t limit);

// On success PathBuffer[0..k-1] holds the route's k Direction codes and k - 1 <= MaxDepth.
bool FindPath(GameState& state, std::int8_t fromColumn, std::int8_t fromRow, std::int8_t toColumn,
              std::int8_t toRow);

}  // namespace quinzola
