// The score bars' reach and colour.
#include "score_bar_geometry.h"

namespace quinzola {

namespace {

// Each shade channel: computed in floating point, truncated, low 8 bits.
ColorRef Channel(double value) { return static_cast<ColorRef>(static_cast<std::int64_t>(value)) & 0xFF; }

}  // namespace

ColorRef BarColor(std::int32_t score, std::int32_t topScore)
{
    if (topScore <= 0) {
        return BarBlue;  // a zero or negative reference counts as reached
    }
    const std::int64_t s = score;
    const std::int64_t t = topScore;
    const double td = static_cast<double>(t);
    if (s < t / 4) {
        return 0x0000FF + 256 * Channel(static_cast<double>(s) / td * 4 * 255);
    }
    if (s < t / 2) {
        return 0x00FF00 + Channel(255 - static_cast<double>(s - t / 4) / td * 4 * 255);
    }
    if (s < 3 * t / 4) {
        return 0x00FF00 + 65536 * Channel(static_cast<double>(s - t / 2) / td * 4 * 255);
    }
    if (s < t) {
        return 0xFF0000 + 256 * Channel(255 - static_cast<double>(s - 3 * t / 4) / td * 4 * 255);
    }
    return BarBlue;
}

std::optional<int> LeftBarTop(std::int32_t score, std::int32_t topScore, const Rect& leftBar)
{
    const std::int64_t s = score;
    const std::int64_t t = topScore;
    if (s < t) {
        return leftBar.top;
    }
    // From here the reference is reached; with no positive reference there is nothing left to show.
    if (t <= 0 || s > 2 * t) {
        return std::nullopt;
    }
    return static_cast<int>(static_cast<double>(s - t) / static_cast<double>(t) * BarHeight + leftBar.top);
}

RightBarFill RightBarFor(std::int32_t score, std::int32_t topScore, const Rect& rightBar)
{
    if (score > topScore || topScore <= 0) {
        return {BarBlue, rightBar.top};
    }
    const double share = static_cast<double>(score) / static_cast<double>(topScore);
    return {BarColor(score, topScore), static_cast<int>((rightBar.top + BarHeight) - share * BarHeight)};
}

}  // namespace quinzola
