// How far the two score bars reach and what colour the right one has, from the score and the reference score.
#pragma once

#include <cstdint>
#include <optional>

#include "board_layout.h"
#include "color_ref.h"

namespace quinzola {

constexpr ColorRef BarBlue = Blue;

// Red through yellow, green and cyan to blue as score climbs from 0 to topScore.
ColorRef BarColor(std::int32_t score, std::int32_t topScore);

// The left bar shrinks from the top once the score passes the reference; no value means no bar.
std::optional<int> LeftBarTop(std::int32_t score, std::int32_t topScore, const Rect& leftBar);

struct RightBarFill {
    ColorRef color;
    int top;
};

// The right bar grows up from its fixed lower edge and is full at the reference score.
RightBarFill RightBarFor(std::int32_t score, std::int32_t topScore, const Rect& rightBar);

}  // namespace quinzola
