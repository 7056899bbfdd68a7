// Colours as 0x00BBGGRR values, the form the game's colour constants are written in.
#pragma once

#include <QColor>
#include <cstdint>

namespace quinzola {

using ColorRef = std::uint32_t;

// The colours the game names, in the one place they are defined.
constexpr ColorRef Black = 0x000000;
constexpr ColorRef White = 0xFFFFFF;
constexpr ColorRef Red = 0x0000FF;
constexpr ColorRef Green = 0x00FF00;
constexpr ColorRef Blue = 0xFF0000;
constexpr ColorRef Yellow = 0x00FFFF;
constexpr ColorRef Magenta = 0xFF00FF;

constexpr ColorRef RgbColor(int red, int green, int blue)
{
    return static_cast<ColorRef>(red) | static_cast<ColorRef>(green) << 8 | static_cast<ColorRef>(blue) << 16;
}

inline QColor ToQColor(ColorRef color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline ColorRef FromQColor(QColor color) { return RgbColor(color.red(), color.green(), color.blue()); }

}  // namespace quinzola
