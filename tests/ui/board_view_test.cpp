// The painted scene read back pixel by pixel: layout, bars, cross, statistics and the removal animation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "board_view.h"
#include "scene_fixture.h"
#include "code_page_1250.h"
#include "pixels.h"
#include "score_bar_geometry.h"

namespace quinzola {
namespace {

using testing::Includes;
using testing::PixelAt;
using testing::PixelSet;
using testing::PixelsOf;
using testing::TextPixels;

// Checks the window's picture against hand-computed pixel positions and against text rendered
// separately for comparison. A test changes the fixture's game state, calls Paint and reads the
// returned picture through PixelAt, PixelsOf or SameRegion; the state is written directly, so a
// change shows only after another paint or drawing call. Text is compared as sets of pixels, where
// one set must contain another and pixels missing from one colour must be explained by what was
// drawn over them. Colour literals have blue in the high byte and red in the low one, so 0xFF0000
// is blue and 0x00FFFF yellow.
constexpr ColorRef Background = testing::SceneBackground;

bool SameRegion(const QImage& picture, int x, int y, const QImage& bitmap)
{
    // An exact comparison with no tolerance: one differing pixel, or a bitmap drawn one pixel off,
    // makes it false.
    return picture.copy(x, y, bitmap.width(), bitmap.height()) == bitmap;
}

// The pixels of a that are not in b. With a as the expected text and b as the pixels really drawn,
// this is the part of the text that something else covered.
PixelSet Minus(const PixelSet& a, const PixelSet& b)
{
    PixelSet rest;
    for (const auto& pixel : a) {
        if (b.count(pixel) == 0) {
            rest.insert(pixel);
        }
    }
    return rest;
}

class BoardViewTest : public testing::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        SetUpWindow(792, 546);
    }
    // Ball codes index the bitmaps directly; the empty cell's bitmap stands after the last ball
    // colour, at index BallColorCount.
    const QImage& Bitmap(CellCode code) const
    {
        return view.Bitmaps()[code == EmptyCell ? BallColorCount : code];
    }
    // The first row in column x, from top to bottom - 1, that is not background; -1 for none.
    static int FirstDrawnRow(const QImage& picture, int x, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y) {
            if (PixelAt(picture, x, y) != Background) {
                return y;
            }
        }
        return -1;
    }
};

// Repeats its tests at each window width given as the parameter, with the height fixed at 546.
class SceneLayout : public BoardViewTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        BoardViewTest::SetUp();
        // Must follow the base SetUp, which sets the width to 792; this second call puts the
        // parameter's width in its place.
        SetUpWindow(GetParam(), 546);
    }
};

TEST_P(SceneLayout, BoardPreviewBoxesAndBarsStandWhereTheLayoutSays)
{
    const QImage& picture = Paint();
    const int width = GetParam();
    for (int c = 0; c < BoardSize; ++c) {
        for (int r = 0; r < BoardSize; ++r) {
            // The 9 x 9 board of 32 px cells is 288 px square and centred: (792 - 288) / 2 = 252
            // and (546 - 288) / 2 = 129. Cell (2, 3) therefore starts at (316, 225).
            EXPECT_TRUE(SameRegion(picture, 252 + 32 * c, 129 + 32 * r, Bitmap(state.Board[CellIndex(c, r)])))
                << "cell " << c << "," << r;
        }
    }
    // One pixel outside the board on three sides: 251 is left of column 252, 128 is above row 129,
    // and 540 = 252 + 288 is the first column to the right.
    EXPECT_EQ(PixelAt(picture, 251, 200), Background);
    EXPECT_EQ(PixelAt(picture, 300, 128), Background);
    EXPECT_EQ(PixelAt(picture, 540, 200), Background);
    for (int k = 0; k < 3; ++k) {
        // Three cells side by side take 96 px, so starting at 348 centres them on x = 396, as the
        // board is.
        EXPECT_TRUE(SameRegion(picture, 348 + 32 * k, 50, Bitmap(state.NextBalls[k]))) << "preview " << k;
    }

    // Number boxes: 100 x 20 from their boxes' corners, white inside a black outline.
    const int scoreLeft = width - 150;
    for (const int left : {50, scoreLeft}) {
        // Right and bottom edges are exclusive: a box at 50 covers columns 50 to 149 and rows 50
        // to 69. The last outline pixel is therefore at +99 and row 69, white begins one pixel
        // further in, and +100 and row 70 are background again.
        EXPECT_EQ(PixelAt(picture, left, 50), 0x000000u);
        EXPECT_EQ(PixelAt(picture, left + 99, 69), 0x000000u);
        EXPECT_EQ(PixelAt(picture, left + 98, 68), 0xFFFFFFu);
        EXPECT_EQ(PixelAt(picture, left + 100, 60), Background);
        EXPECT_EQ(PixelAt(picture, left + 50, 70), Background);
    }

    // Left bar full (S < T) in blue; right bar 140 px high in green (S = T / 2).
    EXPECT_EQ(FirstDrawnRow(picture, 100, 100, 403), 123);
    EXPECT_EQ(PixelAt(picture, 100, 200), 0xFF0000u);
    // Columns 74 and 125 are background, so the bar fills columns 75 to 124, narrower than the 100
    // px number box above it.
    EXPECT_EQ(PixelAt(picture, 74, 200), Background);
    EXPECT_EQ(PixelAt(picture, 125, 200), Background);
    EXPECT_EQ(PixelAt(picture, 100, 402), 0x000000u);
    // The bars stand on row 403, exclusive, and a full one starts at 123, which makes 280 px. Half
    // of that is 140, and 403 - 140 = 263.
    EXPECT_EQ(FirstDrawnRow(picture, scoreLeft + 50, 100, 403), 263);
    EXPECT_EQ(PixelAt(picture, scoreLeft + 50, 300), 0x00FF00u);
    EXPECT_EQ(PixelAt(picture, scoreLeft + 24, 300), Background);
}

// In the game's own texts and in the English translation alike.
TEST_P(SceneLayout, StatisticsLinesAreCentredBelowTheBoard)
{
    struct Language {
        const char* name;
        const char* translation;  // none: the texts as written
        const char* lines[5];
    };
    for (const Language& language :
         {Language{"Hungarian", nullptr,
                   {"Név: Éva", "Összes szerzett pont: 10", "Pontátlag:3.3", "Egyéni rekord: 7",
                    "Lejátszott játékok száma: 3"}},
          Language{"English", ":/i18n/quinzola_en",
                   {"Name: Éva", "Total points: 10", "Average: 3.3", "Personal best: 7", "Games played: 3"}}}) {
        SCOPED_TRACE(language.name);
        QTranslator translator;
        if (language.translation != nullptr) {
            ASSERT_TRUE(translator.load(QString::fromLatin1(language.translation)));
            QCoreApplication::installTranslator(&translator);
        }
        const QImage& picture = Paint();
        // The translator has to stay installed until Paint has drawn the texts, and must be gone
        // before the next language. In the Hungarian round nothing was installed, and removing it
        // does nothing.
        QCoreApplication::removeTranslator(&translator);
        const QSize size = picture.size();
        // The strip under the board, from its bottom edge at 129 + 288 = 417 to the window's
        // bottom, and between the columns of the left and right bars.
        const QRect below(150, 417, 492, 546 - 417);
        PixelSet yellow;
        // Index 2 is left out because the average line is red; it is collected on its own below,
        // at 417 + 30 = 447.
        for (const int k : {0, 1, 3, 4}) {
            const int y = 417 + std::array{0, 15, 30, 42, 57}[k];
            const PixelSet line = TextPixels(size, 396, y, QString::fromUtf8(language.lines[k]), TextAlign::CenterTop);
            yellow.insert(line.begin(), line.end());
        }
        const PixelSet red = TextPixels(size, 396, 447, QString::fromUtf8(language.lines[2]), TextAlign::CenterTop);
        const PixelSet drawnYellow = PixelsOf(picture, below, 0x00FFFF);
        const PixelSet drawnRed = PixelsOf(picture, below, 0x0000FF);

        // Stops here if a colour is absent: an empty set is contained in every other, so the first
        // containment checks below would pass with nothing drawn.
        ASSERT_FALSE(drawnYellow.empty());
        ASSERT_FALSE(drawnRed.empty());
        for (const PixelSet* text : std::array<const PixelSet*, 2>{&yellow, &red}) {
            EXPECT_TRUE(std::all_of(text->begin(), text->end(), [&](const auto& p) { return below.contains(p.first, p.second); }))
                << "the lines fit between the bars";
        }
        // Lines 12 px apart may overlap; whatever one colour lacks, the other line drew over it.
        EXPECT_TRUE(Includes(yellow, drawnYellow));
        EXPECT_TRUE(Includes(red, drawnRed));
        EXPECT_TRUE(Includes(drawnRed, Minus(yellow, drawnYellow)));
        EXPECT_TRUE(Includes(drawnYellow, Minus(red, drawnRed)));
    }
}

// An even and an odd width. At 793 the board's left edge works out at 252.5 and the centre at
// 396.5, and the tests expect both rounded down, while the right-hand boxes move to 643.
INSTANTIATE_TEST_SUITE_P(BoardView, SceneLayout, ::testing::Values(792, 793));

TEST_F(BoardViewTest, BarsFollowTheScoreAtTopScore100)
{
    struct Case {
        std::int32_t score;
        int leftTop;   // -1: no left bar
        int rightTop;  // -1: no right bar
        ColorRef rightColor;
    };
    // With a top score of 100, a score of 75 gives 280 * 75 / 100 = 210 px, so the right bar
    // starts at 403 - 210 = 193. A score of 3 gives 8.4 px, and 394.6 is seen as row 394. Past 100
    // the right bar stays full and the left one shrinks: at 150 it has 140 px left, at 201 none.
    for (const Case& c : {Case{0, 123, -1, 0}, Case{3, 123, 394, 0x001EFF}, Case{75, 123, 193, 0xFFFF00},
                          Case{150, 263, 123, 0xFF0000}, Case{201, -1, 123, 0xFF0000}}) {
        SCOPED_TRACE(::testing::Message() << "S " << c.score);
        state.Score = c.score;
        const QImage& picture = Paint();
        EXPECT_EQ(FirstDrawnRow(picture, 100, 100, 403), c.leftTop);
        EXPECT_EQ(FirstDrawnRow(picture, 692, 100, 403), c.rightTop);
        if (c.rightTop >= 0) {
            // Row 400 lies inside even the shortest bar here, which starts at 394, and above the
            // black row 402.
            EXPECT_EQ(PixelAt(picture, 692, 400), c.rightColor);
        }
    }
}

TEST_F(BoardViewTest, NoPositiveTopScorePaintsNoLeftBarAndAFullBlueRightBar)
{
    for (const std::int32_t top : {0, -40}) {
        state.TopScore = top;
        // A score of 0 is tried too, because with a positive top score it draws no right bar,
        // whereas here the bar must be full whatever the score.
        for (const std::int32_t score : {0, 10}) {
            state.Score = score;
            const QImage& picture = Paint();
            EXPECT_EQ(FirstDrawnRow(picture, 100, 100, 403), -1);
            EXPECT_EQ(FirstDrawnRow(picture, 692, 100, 403), 123);
            EXPECT_EQ(PixelAt(picture, 692, 300), 0xFF0000u);
        }
    }
}

TEST_F(BoardViewTest, ScoreBarSwitchedOffHidesScoreBoxRightBarAndItsLabel)
{
    state.ShowScoreBar = 0;
    const QImage& picture = Paint();
    EXPECT_EQ(PixelAt(picture, 740, 68), Background);
    // Scanning from row 40 takes in the number box at row 50 as well as the bar, so one column
    // shows that both are gone.
    EXPECT_EQ(FirstDrawnRow(picture, 692, 40, 403), -1);
    EXPECT_TRUE(PixelsOf(picture, QRect(642, 403, 100, 20), 0xFFFFFF).empty()) << "no \"Te\"";
    EXPECT_EQ(PixelAt(picture, 148, 68), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(picture, 100, 200), 0xFF0000u);
    EXPECT_FALSE(PixelsOf(picture, QRect(50, 403, 100, 20), 0xFFFFFF).empty()) << "the top name stays";
}

TEST_F(BoardViewTest, SelectionCrossRunsThroughTheMiddleOfTheCell)
{
    state.Board[CellIndex(2, 3)] = 4;
    state.Selection = {2, 3};
    const QImage& crossed = Paint();
    // The cell of (2, 3) has its top-left at (316, 225).
    for (int y = 225; y < 257; ++y) {
        EXPECT_EQ(PixelAt(crossed, 332, y), 0x000000u) << "y " << y;
    }
    for (int x = 316; x < 348; ++x) {
        EXPECT_EQ(PixelAt(crossed, x, 241), 0x000000u) << "x " << x;
    }

    // A negative column alone means no selection, even though the row is still valid; the ball
    // must come back without any trace of the cross.
    state.Selection = {-1, 3};
    const QImage& plain = Paint();
    EXPECT_TRUE(SameRegion(plain, 316, 225, Bitmap(4)));
}

TEST_F(BoardViewTest, AverageShowsADashWhenNothingWasPlayed)
{
    state.ProfileStats.Points = 55;
    // With no games played there is nothing to divide the 55 points by, so a dash stands in for
    // the number.
    state.ProfileStats.Played = 0;
    const QImage& picture = Paint();
    const PixelSet red = TextPixels(picture.size(), 396, 447, QStringLiteral("Pontátlag:-"), TextAlign::CenterTop);
    const PixelSet drawn = PixelsOf(picture, QRect(150, 417, 492, 129), 0x0000FF);
    EXPECT_TRUE(Includes(red, drawn));
    // Not all of the red need be visible, since the next line starts only 12 px lower and may
    // cover some of it. Requiring more than 80 percent still proves that the text was drawn.
    EXPECT_GT(drawn.size(), red.size() * 8 / 10);
}

TEST_F(BoardViewTest, RemovalEffectGrowsRingsAndRaisesLabelsFrameByFrame)
{
    // Cells (3, 0) and (5, 8), already emptied by the sweep.
    state.Board[CellIndex(3, 0)] = EmptyCell;
    state.Board[CellIndex(5, 8)] = EmptyCell;
    Paint();
    RemovalMarks marks{};
    marks[CellIndex(3, 0)] = 1;
    marks[CellIndex(5, 8)] = 1;
    std::vector<QImage> frames;
    // The pause is called once per frame, after drawing, so replacing it both captures the frames
    // and removes the waiting. Each picture is copied because the window's own goes on changing.
    view.SetPause([&](std::uint32_t milliseconds) {
        EXPECT_EQ(milliseconds, 20u);
        frames.push_back(window.Picture().copy());
    });

    view.RemovalEffect(marks, "+4.7");

    ASSERT_EQ(frames.size(), 15u);
    struct Cell {
        int cx, cy;
    };
    const Cell cells[] = {{252 + 96 + 16, 129 + 16}, {252 + 160 + 16, 129 + 256 + 16}};
    for (int f = 0; f < 15; ++f) {
        SCOPED_TRACE(::testing::Message() << "frame " << f);
        const QImage& frame = frames[f];
        const PixelSet red = PixelsOf(frame, QRect(252, 129, 288, 288), 0x0000FF);
        PixelSet labels;
        for (const Cell& cell : cells) {
            // The label rises 4 px a frame but stops at the board's top edge. For the cell in row
            // 0, cy is 145, so it reaches 129 at frame 4 and stays there; for the one in row 8 it
            // goes from 401 to 345 by frame 14.
            const PixelSet label = TextPixels(frame.size(), cell.cx, std::max(cell.cy - 4 * f, 129),
                                              QStringLiteral("+4.7"), TextAlign::CenterTop);
            labels.insert(label.begin(), label.end());
            // The ring lies exactly inside the square (cx - f, cy - f, cx + f, cy + f).
            const QRect square(cell.cx - f, cell.cy - f, 2 * f, 2 * f);
            // Searched 2 px beyond the square on every side, so that a ring drawn too large is
            // noticed and not cut off by the search area.
            const PixelSet ring = PixelsOf(frame, square.adjusted(-2, -2, 2, 2), 0x0000FF);
            EXPECT_EQ(ring.empty(), f == 0);
            if (f == 0) {
                continue;
            }
            int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
            for (const auto& [x, y] : ring) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            // A QRect made from two points includes both, while the square ends one pixel before
            // cx + f. With cx = 364 and f = 5 the ring must span columns 359 to 368 exactly.
            EXPECT_EQ(QRect(QPoint(left, top), QPoint(right, bottom)), square);
            // Smaller rings are skipped: at f = 1 the square is just 2 px wide, from cx - 1 to cx,
            // so the outline covers the centre itself.
            if (f >= 3) {
                EXPECT_NE(PixelAt(frame, cell.cx, cell.cy), 0x0000FFu) << "a ring, not a disc";
            }
        }
        const PixelSet green = PixelsOf(frame, QRect(252, 129, 288, 288), 0x00FF00);
        EXPECT_TRUE(Includes(labels, green));
        EXPECT_TRUE(Includes(red, Minus(labels, green))) << "only the rings cover the labels";
    }
    EXPECT_EQ(window.Picture(), frames.back()) << "the last frame stays";
}

TEST_F(BoardViewTest, DrawingRequestsReachTheWindowAsAsked)
{
    Paint();
    // The board is repainted over itself: erasing it first would flicker.
    view.InvalidateBoard();
    EXPECT_EQ(window.InvalidRegion(), QRegion(252, 129, 288, 288));
    EXPECT_TRUE(window.EraseRegion().isEmpty());
    // Carries out the pending repaint, so that the next check of the invalid region sees only what
    // the next call adds.
    window.UpdateWindow();

    // The score views are erased first, so a bar that shrinks leaves none of its old colour behind.
    const QRegion scoreViews =
        QRegion(642, 50, 100, 32) + QRegion(50, 50, 100, 20) + QRegion(50, 123, 100, 300) + QRegion(642, 123, 100, 300);
    view.InvalidateScoreViews();
    EXPECT_EQ(window.InvalidRegion(), scoreViews);
    EXPECT_EQ(window.EraseRegion(), scoreViews);
    window.UpdateWindow();
    state.Score = 150;  // past the reference: the blue left bar shrinks from its top
    view.InvalidateScoreViews();
    window.UpdateWindow();
    const Rect leftBar = LayoutFor(792, 546).leftBar;
    const std::optional<int> barTop = LeftBarTop(state.Score, state.TopScore, leftBar);
    ASSERT_TRUE(barTop.has_value());
    // Without this the area searched below could be empty, and the check for stale blue would pass
    // without looking at a pixel.
    ASSERT_GT(*barTop, leftBar.top);
    EXPECT_TRUE(PixelsOf(window.Picture(), QRect(leftBar.left + BarInset, leftBar.top, 100 - 2 * BarInset, *barTop - leftBar.top),
                         BarBlue)
                    .empty())
        << "no stale blue above the shrunken bar";

    // The preview is drawn at once, with no paint.
    state.NextBalls = {4, 5, 6};
    view.DrawPreviewNow();
    EXPECT_TRUE(window.InvalidRegion().isEmpty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(SameRegion(window.Picture(), 348 + 32 * k, 50, Bitmap(4 + k))) << k;
    }

    // Show move step paints before it returns.
    state.Board[0] = 6;
    view.ShowMoveStep();
    EXPECT_TRUE(SameRegion(window.Picture(), 252, 129, Bitmap(6)));

    // Drawing the board now runs no paint: the score box keeps what it had.
    state.Board[0] = 1;
    state.Score = 7;
    view.DrawBoardNow();
    EXPECT_TRUE(SameRegion(window.Picture(), 252, 129, Bitmap(1)));
    EXPECT_TRUE(window.InvalidRegion().isEmpty());
}

// A view that was never given a window must accept every request and return. The test passes if
// nothing crashes and the pause is never called.
TEST(BoardViewWithoutWindow, DrawingRequestsDoNothing)
{
    GameState state;
    BoardView view(state);
    view.LoadCellBitmaps();
    view.SetPause([](std::uint32_t) { FAIL() << "no animation without a window"; });
    RemovalMarks marks{};
    // One marked cell gives the effect something to animate, so an empty set of marks cannot be
    // why no pause happens.
    marks[0] = 1;
    view.RemovalEffect(marks, "+2");
    view.InvalidateScoreViews();
    view.DrawBoardNow();
    view.DrawPreviewNow();
    view.ShowMoveStep();
    view.RepaintAll();
    view.InvalidateBoard();
    view.PaintScene();
}

TEST(CellBitmaps, AllLoadByTheirLowerCaseNames)
{
    GameState state;
    BoardView view(state);
    view.LoadCellBitmaps();
    for (const QImage& bitmap : view.Bitmaps()) {
        EXPECT_EQ(bitmap.size(), QSize(32, 32));
    }
    // The ball colours sit in the middle of their bitmaps; the empty cell is sunken grey.
    const ColorRef middles[] = {RgbColor(255, 255, 0), RgbColor(0, 128, 0),   RgbColor(0, 0, 255), RgbColor(128, 0, 128),
                                RgbColor(255, 0, 0),   RgbColor(0, 255, 255), RgbColor(128, 0, 0), RgbColor(192, 192, 192)};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(PixelAt(view.Bitmaps()[i], 20, 20), middles[i]) << "bitmap " << i;
    }
    // Black at the top-left corner and white at the bottom-right is what makes the empty cell look
    // sunken.
    EXPECT_EQ(PixelAt(view.Bitmaps()[7], 0, 0), 0x000000u);
    EXPECT_EQ(PixelAt(view.Bitmaps()[7], 31, 31), 0xFFFFFFu);
}

}  // namespace
}  // namespace quinzola
