// The scoring rule: runs of five or more of one colour in any of the four directions, removed and paid together.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game_hooks.h"
#include "game_state.h"

namespace quinzola {

constexpr std::size_t GainLabelSize = 32;

// (n - 5)^2 * 2 + 10 for n >= 5 removed cells.
std::int32_t GainFor(int removedCount);

// The per-cell share of the gain, sign always shown, two significant digits.
void FormatGainLabel(std::int32_t gain, int removedCount, char (&label)[GainLabelSize]);

void SweepLines(GameState& state, GameHooks& hooks);

}  // namespace quinzola
