// The scene at a device pixel ratio above 1 (run with QT_SCALE_FACTOR 1.5 and 2): the picture has device
// resolution, everything stands at its logical place times the ratio, every one-pixel line is the same
// whole number of device pixels wide, cells come from art made for the resolution, and text is drawn
// by the font engine at device resolution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "board_view.h"
#include "scene_fixture.h"
#include "code_page_1250.h"
#include "pixels.h"
#include "resource_lookup.h"

namespace quinzola {
namespace {

using testing::PixelAt;

constexpr ColorRef Background = testing::SceneBackground;
constexpr int Width = 800;
constexpr int Height = 546;

class HighResolution : public testing::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        SetUpWindow(Width, Height);
        ratio = window.Ratio();
        line = LineWidth(ratio);
    }
    int D(int logical) const { return ToDevice(logical, ratio); }
    // The device pixels of a logical cell, without the image's ratio so that they compare as pixels.
    QImage DeviceCell(const QImage& picture, int x, int y) const
    {
        return picture.copy(ToDevice(QRect(x, y, CellPixels, CellPixels), ratio));
    }
    static QImage Plain(QImage image)
    {
        image.setDevicePixelRatio(1);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // The length of the run of pixels of colour starting at (x, y) and going in (dx, dy).
    static int Run(const QImage& picture, int x, int y, int dx, int dy, ColorRef colour)
    {
        int length = 0;
        while (picture.rect().contains(x, y) && PixelAt(picture, x, y) == colour) {
            ++length;
            x += dx;
            y += dy;
        }
        return length;
    }

    qreal ratio = 1;
    int line = 1;
};

TEST_F(HighResolution, ThePictureHasDeviceResolutionAndClicksStayLogical)
{
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    EXPECT_EQ(window.ClientSize(), QSize(Width, Height));
    EXPECT_EQ(window.Picture().size(), QSize(D(Width), D(Height)));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(lastClick, 300u | 200u << 16);
}

TEST_F(HighResolution, CellsStandAtTheirPlacesFromArtForTheRatioAllAlike)
{
    const QImage& picture = Paint();
    const int scale = ratio <= 2 ? 2 : 3;
    for (int c = 0; c < BoardSize; ++c) {
        for (int r = 0; r < BoardSize; ++r) {
            const Point at = CellTopLeft(state.BoardOrigin, c, r);
            const CellCode code = state.Board[CellIndex(c, r)];
            ASSERT_EQ(DeviceCell(picture, at.x, at.y),
                      Plain(view.BitmapsFor(ratio)[code == EmptyCell ? BallColorCount : code]))
                << "cell " << c << "," << r;
        }
    }
    const Point preview = LayoutFor(Width, Height).previewPos;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(DeviceCell(picture, preview.x + CellPixels * k, preview.y),
                  Plain(view.BitmapsFor(ratio)[state.NextBalls[k]]))
            << "preview " << k;
    }
    const QImage art = LoadScaledBitmapResource(QStringLiteral("piros"), scale);
    ASSERT_FALSE(art.isNull());
    if (ratio == scale) {
        EXPECT_EQ(Plain(view.BitmapsFor(ratio)[4]), Plain(art)) << "the art itself, not an enlarged 1x bitmap";
    }
    // The cell's own lines: its black top edge is one line wide, as every drawn line is.
    const Point empty = CellTopLeft(state.BoardOrigin, 0, 0);
    ASSERT_EQ(state.Board[CellIndex(0, 0)], EmptyCell);
    if (ratio == scale) {
        EXPECT_EQ(Run(picture, D(empty.x + 16), D(empty.y), 0, 1, 0x000000), line);
    }
}

TEST_F(HighResolution, LinesOutlinesAndTheCrossAreOneWholeLineWide)
{
    state.Selection = {3, 4};
    const QImage& picture = Paint();
    // The top-score box: black outline inside the box, white inside, starting at the device edge.
    const Rect box{TopScoreBox.left, TopScoreBox.top, TopScoreBox.left + NumberBoxWidth, TopScoreBox.top + NumberBoxHeight};
    const int middleY = D((box.top + box.bottom) / 2);
    EXPECT_EQ(PixelAt(picture, D(box.left) - 1, middleY), Background);
    EXPECT_EQ(Run(picture, D(box.left), middleY, 1, 0, 0x000000), line);
    EXPECT_EQ(Run(picture, D(box.right) - 1, middleY, -1, 0, 0x000000), line);
    EXPECT_EQ(PixelAt(picture, D(box.right), middleY), Background);
    EXPECT_EQ(Run(picture, D(box.left + 80), D(box.top), 0, 1, 0x000000), line);
    EXPECT_EQ(Run(picture, D(box.left + 80), D(box.bottom) - 1, 0, -1, 0x000000), line);

    // The selection cross: both strokes one line wide, the vertical one at the cell's middle.
    const Point cell = CellTopLeft(state.BoardOrigin, 3, 4);
    const int crossX = D(cell.x + CellPixels / 2);
    const int crossY = D(cell.y + CellPixels / 2);
    EXPECT_NE(PixelAt(picture, crossX - 1, D(cell.y + 6)), 0x000000u);
    EXPECT_EQ(Run(picture, crossX, D(cell.y + 6), 1, 0, 0x000000), line);
    EXPECT_EQ(Run(picture, D(cell.x + 6), crossY, 0, 1, 0x000000), line);
}

TEST_F(HighResolution, RemovalRingsAreOneWholeLineWide)
{
    RemovalMarks marks{};
    marks[CellIndex(4, 4)] = 1;
    std::vector<QImage> frames;
    view.SetPause([&](std::uint32_t) { frames.push_back(window.Picture().copy()); });
    Paint();
    view.RemovalEffect(marks, "+10");
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(RemovalFrames));
    const Point cell = CellTopLeft(state.BoardOrigin, 4, 4);
    const int cx = cell.x + CellPixels / 2;
    const int cy = cell.y + CellPixels / 2;
    for (int frame = 4; frame < RemovalFrames; ++frame) {
        // Leftmost point of the ring, on the row through its centre: the ring's width there.
        const int left = D(cx - frame);
        EXPECT_EQ(Run(frames[frame], left, D(cy), 1, 0, 0x0000FF), line) << "frame " << frame;
        EXPECT_NE(PixelAt(frames[frame], left - 1, D(cy)), 0x0000FFu) << "frame " << frame;
    }
}

// An enlarged 1x rendering would set whole blocks of device pixels; the font engine at device
// resolution sets single ones and smooths the edges.
TEST_F(HighResolution, TextIsDrawnAtDeviceResolution)
{
    const QImage& picture = Paint();
    const Point anchor = LayoutFor(Width, Height).statisticsAnchor;
    const QRect area = ToDevice(QRect(anchor.x - 150, anchor.y, 300, 14), ratio);
    int yellow = 0;
    int smoothed = 0;
    int brokenBlocks = 0;
    const int block = LineWidth(ratio);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const ColorRef pixel = PixelAt(picture, x, y);
            yellow += pixel == 0x00FFFF ? 1 : 0;
            smoothed += pixel != 0x00FFFF && pixel != Background && pixel != 0x000000 ? 1 : 0;
            if (x % block == 0 && y % block == 0 && x + 1 < picture.width() && y + 1 < picture.height() &&
                (PixelAt(picture, x + 1, y) != pixel || PixelAt(picture, x, y + 1) != pixel)) {
                ++brokenBlocks;
            }
        }
    }
    EXPECT_GT(yellow, 50) << "the name line is there";
    EXPECT_GT(smoothed, 10) << "glyph edges are smoothed at device resolution";
    EXPECT_GT(brokenBlocks, 10) << "edges fall inside ratio-sized blocks";
}

TEST_F(HighResolution, AResizeKeepsThePictureAtDeviceResolution)
{
    Paint();
    const QSize before = window.Picture().size();
    window.resize(Width - 10, Height);
    QApplication::processEvents();
    EXPECT_EQ(window.Picture().size(), QSize(D(Width - 10), D(Height)));
    EXPECT_NE(window.Picture().size(), before);
}

}  // namespace
}  // namespace quinzola

int main(int argc, char** argv)
{
    // The ratio comes from the test's environment; the offscreen platform takes it from the scale factor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
