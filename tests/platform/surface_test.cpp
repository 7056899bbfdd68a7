// The drawing surface's pixel rules, read back from the image.
#include <gtest/gtest.h>

#include "pixels.h"
#include "surface.h"

namespace quinzola {
namespace {

using testing::PixelAt;
using testing::PixelsOf;

// Three distinct colours let a test attribute a pixel to the outline, the interior or untouched
// ground.
constexpr ColorRef Background = 0x123456;
constexpr ColorRef Pen = 0x0000FF;
constexpr ColorRef Brush = 0x00FF00;

// The tests draw inside an inner block, so the surface is destroyed before the image is read back.
class SurfaceTest : public ::testing::Test {
protected:
    SurfaceTest() : image(64, 64, QImage::Format_RGB32) { image.fill(ToQColor(Background)); }
    QImage image;
};

TEST_F(SurfaceTest, FreshSurfaceDrawsBlackOutlineWhiteInteriorAndOpaqueBlackText)
{
    {
        Surface surface(image);
        surface.Rectangle(2, 2, 10, 10);
        surface.TextOut(20, 20, QStringLiteral("W"));
    }
    // (2,2) is the corner of the outline and (5,5) lies inside, so both the default pen and the
    // default brush are checked.
    EXPECT_EQ(PixelAt(image, 2, 2), 0x000000u);
    EXPECT_EQ(PixelAt(image, 5, 5), 0xFFFFFFu);
    // Opaque background: the text box is white around the black glyph.
    EXPECT_EQ(PixelAt(image, 20, 20), 0xFFFFFFu);
    // Glyph shapes depend on the installed font, so the test asks just for some black pixel near
    // the text, not for a given one.
    EXPECT_FALSE(PixelsOf(image, QRect(20, 20, 20, 20), 0x000000).empty());
}

TEST_F(SurfaceTest, RectangleCoversLeftToRightMinusOne)
{
    {
        Surface surface(image);
        surface.SelectPen(Pen);
        surface.SelectBrush(Brush);
        // Right and bottom are exclusive: columns 10 to 19 and rows 20 to 24 are drawn, which is
        // 10 * 5 = 50 pixels, 26 of outline and 24 of interior.
        surface.Rectangle(10, 20, 20, 25);
        surface.Rectangle(40, 40, 40, 50);  // no width: nothing
        surface.Rectangle(40, 40, 50, 40);  // no height: nothing
    }
    // The sum runs over the whole image, so it also proves that the two empty rectangles left no
    // pixel.
    EXPECT_EQ(PixelsOf(image, image.rect(), Pen).size() + PixelsOf(image, image.rect(), Brush).size(), 50u);
    for (const auto& [x, y] : {std::pair{10, 20}, {19, 20}, {10, 24}, {19, 24}, {15, 20}, {10, 22}}) {
        EXPECT_EQ(PixelAt(image, x, y), Pen) << x << "," << y;
    }
    EXPECT_EQ(PixelAt(image, 15, 22), Brush);
    EXPECT_EQ(PixelAt(image, 20, 22), Background);
    EXPECT_EQ(PixelAt(image, 15, 25), Background);
}

TEST_F(SurfaceTest, LinesLeaveOutTheirEndPoint)
{
    // The count equals the longer of the two distances, since a line sets one pixel for each step
    // along that axis: (40,10) to (32,14) goes 8 across and 4 down and has 8 pixels.
    struct Line {
        int x1, y1, x2, y2;
        std::size_t pixels;
    };
    // Lines are drawn in both directions because the pixel left out belongs to the end, not to a
    // side: 10 to 20 covers 10 to 19, but 20 to 10 covers 11 to 20.
    for (const Line& line : {Line{10, 5, 20, 5, 10}, Line{20, 5, 10, 5, 10}, Line{5, 10, 5, 30, 20},
                             Line{5, 30, 5, 10, 20}, Line{30, 30, 35, 35, 5}, Line{40, 10, 32, 14, 8}}) {
        image.fill(ToQColor(Background));
        {
            Surface surface(image);
            surface.SelectPen(Pen);
            surface.MoveTo(line.x1, line.y1);
            surface.LineTo(line.x2, line.y2);
        }
        const testing::PixelSet drawn = PixelsOf(image, image.rect(), Pen);
        SCOPED_TRACE(::testing::Message() << line.x1 << "," << line.y1 << " -> " << line.x2 << "," << line.y2);
        EXPECT_EQ(drawn.size(), line.pixels);
        EXPECT_EQ(drawn.count({line.x1, line.y1}), 1u);
        // With start in and end out, a chain of LineTo calls draws a shared corner once, as the
        // start of the next line.
        EXPECT_EQ(drawn.count({line.x2, line.y2}), 0u);
    }
}

TEST_F(SurfaceTest, CircleOutlineStaysInsideItsSquareAndTouchesEverySide)
{
    // For f = 5 the square runs from 27 to 37 with the far side exclusive, so the ring must reach
    // 27 and 36. The case f = 1 is a square of two by two pixels.
    for (const int f : {1, 2, 5, 14}) {
        image.fill(ToQColor(Background));
        {
            Surface surface(image);
            surface.SelectPen(Pen);
            surface.Ellipse(32 - f, 32 - f, 32 + f, 32 + f);
        }
        const testing::PixelSet ring = PixelsOf(image, image.rect(), Pen);
        ASSERT_FALSE(ring.empty()) << "f " << f;
        // The extremes start beyond the opposite ends of the 64-pixel image, so the first pixel
        // replaces them.
        int left = 64, right = -1, top = 64, bottom = -1;
        for (const auto& [x, y] : ring) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        EXPECT_EQ(left, 32 - f) << "f " << f;
        EXPECT_EQ(right, 32 + f - 1) << "f " << f;
        EXPECT_EQ(top, 32 - f) << "f " << f;
        EXPECT_EQ(bottom, 32 + f - 1) << "f " << f;
        // Smaller circles have hardly any interior, so their centre may belong to the outline. In
        // larger ones the ground must show through, although a fresh surface fills rectangles with
        // white.
        if (f >= 5) {
            EXPECT_EQ(PixelAt(image, 32, 32), Background) << "the ring is not filled";
        }
    }
    image.fill(ToQColor(Background));
    {
        Surface surface(image);
        surface.Ellipse(32, 32, 32, 32);
    }
    EXPECT_EQ(PixelsOf(image, image.rect(), Background).size(), 64u * 64u) << "an empty square draws nothing";
}

TEST_F(SurfaceTest, TextAlignsLeftTopOrCentredTopOnATransparentBackground)
{
    const QString text = QStringLiteral("Éva Pontátlag:-");
    for (const TextAlign align : {TextAlign::LeftTop, TextAlign::CenterTop}) {
        // A new, wider image replaces the fixture's for each alignment, so the text fits on either
        // side of x = 100 and glyphs of the first round cannot count in the second.
        image = QImage(200, 40, QImage::Format_RGB32);
        image.fill(ToQColor(Background));
        int width = 0;
        {
            Surface surface(image);
            surface.SetBkMode(BackgroundMode::Transparent);
            surface.SetTextAlign(align);
            surface.SetTextColor(Brush);
            surface.TextOut(100, 10, text);
            // Taken while the surface still exists. The width of the text depends on the font, so
            // the limits below are derived from it and not written down.
            width = surface.Touched().width();
        }
        const testing::PixelSet glyphs = PixelsOf(image, image.rect(), Brush);
        ASSERT_FALSE(glyphs.empty());
        // Glyph and ground pixels must add up to 200 * 40 = 8000. A smoothed edge would have a
        // mixed colour and fall out of both sets, so this also demands text without antialiasing.
        EXPECT_EQ(glyphs.size() + PixelsOf(image, image.rect(), Background).size(), 200u * 40u)
            << "transparent: only glyph pixels change";
        // Centred text starts half its width to the left of the anchor, with the division rounding
        // down: a width of 61 would give 100 - 30 = 70.
        const int left = align == TextAlign::LeftTop ? 100 : 100 - width / 2;
        for (const auto& [x, y] : glyphs) {
            EXPECT_GE(x, left);
            EXPECT_LT(x, left + width);
            EXPECT_GE(y, 10);
        }
    }
}

TEST_F(SurfaceTest, BitBltCopiesPixelForPixelAndClipLimitsDrawing)
{
    QImage bitmap(4, 3, QImage::Format_RGB32);
    bitmap.fill(ToQColor(Brush));
    // The odd pixel in the last column and row shows that the bitmap is neither mirrored, scaled
    // nor cut.
    bitmap.setPixelColor(3, 2, ToQColor(Pen));
    {
        Surface surface(image, QRegion(0, 0, 32, 64));
        surface.BitBlt(10, 10, bitmap);
        // Columns 30 and 31 are inside the 32-wide clip and must be copied; 32 and 33 must stay as
        // they were.
        surface.BitBlt(30, 10, bitmap);  // half of it falls outside the clip
    }
    EXPECT_EQ(PixelAt(image, 10, 10), Brush);
    // The odd pixel (3,2) drawn at (10,10) lands at (13,12).
    EXPECT_EQ(PixelAt(image, 13, 12), Pen);
    EXPECT_EQ(PixelAt(image, 14, 12), Background);
    EXPECT_EQ(PixelAt(image, 31, 10), Brush);
    EXPECT_EQ(PixelAt(image, 32, 10), Background);
}

}  // namespace
}  // namespace quinzola
