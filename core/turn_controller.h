// One left-button release over the window, turned into a selection or a whole turn.
#pragma once

#include <cstdint>

#include "game_hooks.h"
#include "game_state.h"
#include "random_source.h"

namespace quinzola {

// Number of the board line under a pixel offset from the board's edge; negative offsets give negative lines.
constexpr int LineAtOffset(int pixelOffset)
{
    return pixelOffset >= 0 ? pixelOffset / CellPixels : -((-pixelOffset + CellPixels - 1) / CellPixels);
}

// x and y are client-area pixels; BoardOrigin must already match the current client size.
void HandleBoardClick(GameState& state, GameHooks& hooks, RandomSource& random, std::uint16_t x, std::uint16_t y);

}  // namespace quinzola
