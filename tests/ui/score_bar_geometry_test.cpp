// The layout numbers and the two score bars' reach and colour.
#include <gtest/gtest.h>

#include "board_layout.h"
#include "score_bar_geometry.h"

namespace quinzola {
namespace {

TEST(BoardLayout, ClientOf792x546AndOneWiderGiveTheSameValues)
{
    for (const int width : {792, 793}) {
        SCOPED_TRACE(width);
        const BoardLayout layout = LayoutFor(width, 546);
        EXPECT_EQ(layout.origin.BoardX, 252);
        EXPECT_EQ(layout.origin.BoardY, 129);
        EXPECT_EQ(layout.boardRect, (Rect{252, 129, 540, 417}));
        EXPECT_EQ(layout.leftBar, (Rect{50, 123, 150, 423}));
        EXPECT_EQ(layout.previewPos, (Point{348, 50}));
        EXPECT_EQ(layout.statisticsAnchor, (Point{396, 417}));
        if (width == 792) {
            EXPECT_EQ(layout.scoreBox, (Rect{642, 50, 742, 82}));
            EXPECT_EQ(layout.rightBar, (Rect{642, 123, 742, 423}));
        }
    }
}

constexpr Rect Bar{642, 123, 742, 423};
constexpr int BarBottom = 403;  // where the bars end, 20 px above their rectangle's bottom

TEST(ScoreBars, RightBarColourAndHeightAtTopScore100)
{
    struct Case {
        std::int32_t score;
        ColorRef color;
        int height;
    };
    for (const Case& c : {Case{0, 0x0000FF, 0}, Case{3, 0x001EFF, 9}, Case{25, 0x00FFFF, 70}, Case{50, 0x00FF00, 140},
                          Case{75, 0xFFFF00, 210}, Case{100, 0xFF0000, 280}, Case{101, 0xFF0000, 280}}) {
        const RightBarFill fill = RightBarFor(c.score, 100, Bar);
        EXPECT_EQ(fill.color, c.color) << "S " << c.score;
        EXPECT_EQ(BarBottom - fill.top, c.height) << "S " << c.score;
    }
}

TEST(ScoreBars, ShadesWalkRedYellowGreenCyanBlue)
{
    struct Case {
        std::int32_t score, top;
        ColorRef color;
    };
    // Halfway through each quarter, and the quarter marks of a reference not divisible by 4.
    for (const Case& c : {Case{12, 100, 0x0000FF + 256 * 122}, Case{37, 100, 0x00FF00 + 132},
                          Case{62, 100, 0x00FF00 + 65536 * 122}, Case{87, 100, 0xFF0000 + 256 * 132},
                          Case{1, 10, 0x0000FF + 256 * 102}, Case{2, 10, 0x00FFFF},
                          Case{6, 10, 0x00FF00 + 65536 * 102}, Case{7, 10, 0xFFFF00}}) {
        EXPECT_EQ(BarColor(c.score, c.top), c.color) << "S " << c.score << " T " << c.top;
    }
}

TEST(ScoreBars, LeftBarShrinksFromTheTopAndVanishesPastTwiceTheTopScore)
{
    struct Case {
        std::int32_t score;
        std::optional<int> top;
    };
    for (const Case& c : {Case{99, 123}, Case{100, 123}, Case{150, 263}, Case{200, 403}, Case{201, std::nullopt}}) {
        EXPECT_EQ(LeftBarTop(c.score, 100, Rect{50, 123, 150, 423}), c.top) << "S " << c.score;
    }
}

// A damaged table can give a reference of zero or less: it counts as reached, and nothing divides by it.
TEST(ScoreBars, NoPositiveTopScoreMeansNoLeftBarAndAFullBlueRightBar)
{
    for (const std::int32_t top : {0, -1, -2147483647 - 1}) {
        for (const std::int32_t score : {0, 5, 2147483647}) {
            EXPECT_EQ(LeftBarTop(score, top, Bar), std::nullopt) << top << " " << score;
            const RightBarFill fill = RightBarFor(score, top, Bar);
            EXPECT_EQ(fill.color, BarBlue);
            EXPECT_EQ(fill.top, Bar.top);
        }
    }
    // A huge reference must not overflow its quarter marks.
    EXPECT_EQ(BarColor(2147483647, 2147483647), BarBlue);
    EXPECT_EQ(BarColor(0, 2147483647), 0x0000FFu);
}

}  // namespace
}  // namespace quinzola
