// Putting balls on the board: the opening balls, the preview and its drop, a new game, the full-board test.
#pragma once

#include <cstdint>

#include "game_hooks.h"
#include "game_state.h"
#include "random_source.h"

namespace quinzola {

constexpr std::int8_t OpeningBallCount = 5;

bool BoardFull(const GameState& state);

// Fresh colours for the three preview slots, then drawn at once.
void RollNextBalls(GameState& state, GameHooks& hooks, RandomSource& random);

// Returns true when the board became full.
bool PlaceOpeningBalls(GameState& state, GameHooks& hooks, RandomSource& random, std::int8_t count);

// The drop after a move; returns true when the board became full (the game is over).
bool PlaceNextBalls(GameState& state, GameHooks& hooks, RandomSource& random);

void StartNewGame(GameState& state, GameHooks& hooks, RandomSource& random);

}  // namespace quinzola
