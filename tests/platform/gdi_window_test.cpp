// The persistent-picture window: invalidation with and without erase, deferred and immediate paints,
// drawing outside a paint, and how a button release is reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <vector>

#include "gdi_window.h"
#include "pixels.h"

namespace quinzola {
namespace {

using testing::PixelAt;

constexpr ColorRef Background = Black;

// Colours tell who drew last: the fixture leaves the picture red, a paint turns it green, and
// erasing gives black. The pen has the brush's colour so that outlines do not disturb the checks.
class GdiWindowTest : public ::testing::Test {
protected:
    GdiWindowTest()
    {
        window.SetBackground(Background);
        window.resize(100, 80);
        window.show();
        // The procedure records what arrives and paints the whole client area on a paint message.
        // Drawing more than was asked for lets the tests see whether the surface clips it.
        window.SetProcedure([this](const WindowMessage& message) {
            messages.push_back(message);
            if (message.kind == MessageKind::Paint) {
                PaintSurface surface(window);
                surface.SelectBrush(Green);
                surface.SelectPen(Green);
                surface.Rectangle(0, 0, 100, 80);
            }
        });
        // The order matters: this runs the paint still due from showing the window, then red
        // covers its result, then the record is emptied. Otherwise the first test step would count
        // a paint that belongs to the setup.
        window.UpdateWindow();
        FillRed();
        messages.clear();
    }
    void FillRed()
    {
        WindowSurface surface(window);
        surface.SelectBrush(Red);
        surface.SelectPen(Red);
        surface.Rectangle(0, 0, 100, 80);
    }
    std::size_t Paints() const
    {
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [](const WindowMessage& m) {
            return m.kind == MessageKind::Paint;
        }));
    }

    GdiWindow window;
    std::vector<WindowMessage> messages;
};

TEST_F(GdiWindowTest, ResizeInvalidatesEverythingWithErase)
{
    ASSERT_EQ(window.ClientSize(), QSize(100, 80));
    window.resize(120, 90);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].kind, MessageKind::Size);
    // Width is in the low 16 bits and height in the high ones: 90 * 65536 + 120 = 5898360. The
    // shift binds tighter than the bitwise or, so no brackets are needed.
    EXPECT_EQ(messages[0].lParam, 120u | 90u << 16);
    EXPECT_EQ(window.InvalidRegion(), QRegion(0, 0, 120, 90));
}

TEST_F(GdiWindowTest, PaintRunsWhenTheEventLoopDoesAndOnlyInsideTheInvalidRegion)
{
    window.InvalidateRect(QRect(10, 10, 5, 5), false);
    EXPECT_EQ(Paints(), 0u);
    // Invalidating only notes the region; the old pixels stay until the event loop delivers the
    // paint.
    EXPECT_EQ(PixelAt(window.Picture(), 12, 12), Red);

    QApplication::processEvents();

    EXPECT_EQ(Paints(), 1u);
    EXPECT_EQ(PixelAt(window.Picture(), 12, 12), Green);
    // The procedure filled 100 by 80, yet this pixel outside the 5 by 5 rectangle is still red:
    // the surface let nothing through beyond the invalid region.
    EXPECT_EQ(PixelAt(window.Picture(), 20, 20), Red);
    EXPECT_TRUE(window.InvalidRegion().isEmpty());
}

TEST_F(GdiWindowTest, EraseFillsTheBackgroundBeforeThePaint)
{
    window.SetProcedure([this](const WindowMessage& message) {
        if (message.kind == MessageKind::Paint) {
            PaintSurface surface(window);  // paints nothing: what shows is what erase left
        }
    });
    // The erase flag belongs to the rectangle, not to the whole next paint. Both are handled by
    // one UpdateWindow, but the background may appear just in the first.
    window.InvalidateRect(QRect(0, 0, 10, 10), true);
    window.InvalidateRect(QRect(50, 50, 10, 10), false);
    window.UpdateWindow();
    EXPECT_EQ(PixelAt(window.Picture(), 5, 5), Background);
    EXPECT_EQ(PixelAt(window.Picture(), 55, 55), Red);
}

TEST_F(GdiWindowTest, UpdateWindowPaintsAtOnceAndNothingWhenAllIsValid)
{
    window.UpdateWindow();
    EXPECT_EQ(Paints(), 0u);
    window.InvalidateAll(false);
    window.UpdateWindow();
    EXPECT_EQ(Paints(), 1u);
    // The last pixel of a 100 by 80 window, so an area one too small would be noticed.
    EXPECT_EQ(PixelAt(window.Picture(), 99, 79), Green);
    QApplication::processEvents();
    EXPECT_EQ(Paints(), 1u) << "the posted paint finds nothing left to do";
}

TEST_F(GdiWindowTest, DrawingOutsideAPaintRunsNoPaint)
{
    FillRed();
    // Gives a wrongly posted paint the chance to run; without this the count below would be zero
    // in any case.
    QApplication::processEvents();
    EXPECT_EQ(Paints(), 0u);
    EXPECT_EQ(PixelAt(window.Picture(), 50, 50), Red);
}

TEST_F(GdiWindowTest, LeftButtonReleaseCarriesXLowAndYHigh)
{
    // The right click comes first to show that its release is not reported as a left one; the
    // count of 1 below depends on that.
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(30, 40));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(30, 40));
    std::vector<WindowMessage> releases;
    for (const WindowMessage& m : messages) {
        if (m.kind == MessageKind::LeftButtonUp) {
            releases.push_back(m);
        }
    }
    ASSERT_EQ(releases.size(), 1u);
    // Same packing as for the size: 40 * 65536 + 30 = 2621470.
    EXPECT_EQ(releases[0].lParam, 30u | 40u << 16);
}

}  // namespace
}  // namespace quinzola
