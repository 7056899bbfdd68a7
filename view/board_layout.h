// Pixel geometry of the scene for a client area of a given size.
#pragma once

#include "game_state.h"

namespace quinzola {

// Right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The client area of the 800 x 600 window under a usual frame and menu bar: a scene that grows with
// the window fills it as this area is filled at the classic size.
constexpr int ClassicClientWidth = 800;
constexpr int ClassicClientHeight = 546;

constexpr int BarHeight = 280;
constexpr int BarInset = 25;       // a bar is drawn this far in from the sides of its rectangle
constexpr int BarFootSpace = 20;   // and ends this far above its bottom, where its label stands
constexpr Rect TopScoreBox{50, 50, 150, 70};
constexpr int NumberBoxWidth = 100;
constexpr int NumberBoxHeight = 20;

struct BoardLayout {
    BoardOriginPoint origin;
    Rect boardRect;
    Rect scoreBox;
    Rect leftBar;
    Rect rightBar;
    Point previewPos;
    Point statisticsAnchor;
};

constexpr Rect BoardRectAt(BoardOriginPoint origin)
{
    return {origin.BoardX, origin.BoardY, origin.BoardX + BoardPixels, origin.BoardY + BoardPixels};
}

constexpr BoardLayout LayoutFor(int width, int height)
{
    const int halfW = width / 2;
    const int halfH = height / 2;
    const BoardOriginPoint origin = BoardOriginFor(width, height);
    return {
        origin,
        BoardRectAt(origin),
        {width - 150, 50, width - 50, 82},
        {50, halfH - 150, 150, halfH + 150},
        {width - 150, halfH - 150, width - 50, halfH + 150},
        {halfW - 48, 50},
        {halfW, halfH + BoardPixels / 2},
    };
}

// The band of the five statistics lines under the board, across the whole client width.
constexpr int StatisticsBandHeight = 80;
constexpr Rect StatisticsBand(int width, int height)
{
    const int top = LayoutFor(width, height).statisticsAnchor.y;
    return {0, top, width, top + StatisticsBandHeight};
}

// Top-left pixel of a cell for a given board origin.
constexpr Point CellTopLeft(BoardOriginPoint origin, int column, int row)
{
    return {origin.BoardX + CellPixels * column, origin.BoardY + CellPixels * row};
}

}  // namespace quinzola
