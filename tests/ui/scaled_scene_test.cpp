// The scene grown with the window: clicks and the screen reader's cells land where the cells are drawn at
// any scale, the cells come from the art nearest the scale, and F11 goes to full screen and back.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>

#include "program_fixture.h"
#include "resource_lookup.h"
#include "surface.h"

namespace quinzola {
namespace {

class ScaledSceneTest : public testing::ProgramFixture {
protected:
    // The game in a window whose client area is the classic one times scale and wider by extra, grown with it.
    void StartScaled(qreal scale, int extra = 0)
    {
        StartGameInWindow();
        Command(ScaleWithWindowOptionCommand);
        ResizeClient(QSize(static_cast<int>(std::lround(ClassicClientSize.width() * scale)) + extra,
                           static_cast<int>(std::lround(ClassicClientSize.height() * scale))));
    }
    void ResizeClient(const QSize& client)
    {
        Settle();  // the window's own first fit to 800 x 600 comes first
        program.window->resize(program.window->size() - Client().size() + client);
        Settle();
        ASSERT_EQ(Client().size(), client);
    }
    // Where a point of the scene shows in the widget, worked out from the window's size alone: the scene
    // fills the widget at the scale, centred.
    QPointF Shown(QPointF scene, qreal scale)
    {
        const QSizeF drawn = QSizeF(Client().ClientSize()) * scale;
        return QPointF((Client().width() - drawn.width()) / 2, (Client().height() - drawn.height()) / 2) + scene * scale;
    }
    std::pair<int, int> Selected() const { return {program.state.Selection.column, program.state.Selection.row}; }
    void ClickAt(QPointF widgetPoint) { QTest::mouseClick(&Client(), Qt::LeftButton, {}, widgetPoint.toPoint()); }
};

TEST_F(ScaledSceneTest, ClicksSelectAndMoveTheCellUnderThePointer)
{
    for (const qreal scale : {1.7, 2.4}) {
        SCOPED_TRACE(scale);
        // A window wider than the classic one's shape: the height sets the scale, the scene is wider.
        StartScaled(scale, 101);
        ASSERT_NEAR(Client().SceneScale(), scale, 0.01);
        EXPECT_EQ(Client().ClientSize(), QSize(static_cast<int>(Client().width() / Client().SceneScale()),
                                               ClassicClientSize.height()));
        EXPECT_EQ(Client().Ratio(), Client().devicePixelRatioF() * Client().SceneScale());
        Client().InvalidateAll(true);
        Client().UpdateWindow();
        const QImage screen = Client().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const BoardOriginPoint origin = program.state.BoardOrigin;
        const auto cell = [&](int column, int row, qreal x, qreal y) {
            return Shown(QPointF(origin.BoardX + CellPixels * (column + x), origin.BoardY + CellPixels * (row + y)), scale);
        };
        // The ball at (2, 0) as the screen shows it: the picture's pixel at that cell's centre.
        const QPoint ballOnScreen = (cell(2, 0, 0.5, 0.5) * Client().devicePixelRatioF()).toPoint();
        const QRect ballInPicture = ToDevice(QRect(CellTopLeft(origin, 2, 0).x, CellTopLeft(origin, 2, 0).y, 32, 32),
                                             Client().Ratio());
        EXPECT_EQ(screen.pixel(ballOnScreen), Picture().pixel(ballInPicture.center()));

        // Near the cell's edges, a tenth of a cell inside, where a wrong scale or offset would miss it.
        ClickAt(cell(2, 0, 0.1, 0.9));
        EXPECT_EQ(Selected(), (std::pair{2, 0}));
        random.Cell(8, 8).Cell(8, 7).Cell(8, 6).Numbers({0, 1, 2});  // the drops, then the new preview
        ClickAt(cell(6, 3, 0.9, 0.1));
        EXPECT_EQ(program.state.Board[CellIndex(6, 3)], 0) << "the ball moved to the cell under the pointer";
        EXPECT_EQ(program.state.Board[CellIndex(2, 0)], EmptyCell);

        // A screen magnifier follows the focused cell: its extent is where the cell is drawn.
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&Client())->child(0);
        const QRect extent = board->tableInterface()->cellAt(3, 6)->rect();
        const QRectF drawn(cell(6, 3, 0, 0), cell(6, 3, 1, 1));
        // Whole pixels that cover the drawn cell, centred on whole pixels: within two pixels.
        EXPECT_NEAR(Client().mapFromGlobal(extent.topLeft()).x(), drawn.left(), 2.0);
        EXPECT_NEAR(Client().mapFromGlobal(extent.topLeft()).y(), drawn.top(), 2.0);
        EXPECT_NEAR(extent.width(), drawn.width(), 2.0);

        // The keyboard plays the same cells: its cursor is drawn around the cell it stands on, and Space
        // selects that cell. The cursor starts in the middle; four cells up is the ball at (4, 0).
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}) {
            QTest::keyClick(&Client(), key);
        }
        Client().UpdateWindow();
        const Point framed = CellTopLeft(origin, 4, 0);
        const QRect frame = ToDevice(QRect(framed.x, framed.y, CellPixels, CellPixels), Client().Ratio());
        const testing::PixelSet cursor = testing::PixelsOf(Picture(), Picture().rect(), KeyboardCursorColor);
        ASSERT_FALSE(cursor.empty());
        EXPECT_TRUE(std::all_of(cursor.begin(), cursor.end(), [&](const auto& p) {
            return frame.adjusted(-4, -4, 4, 4).contains(p.first, p.second);
        })) << "the cursor's frame is around its cell";
        QTest::keyClick(&Client(), Qt::Key_Space);
        EXPECT_EQ(Selected(), (std::pair{4, 0}));
        program.window.reset();
        program.view.SetWindow(nullptr);
        program.options = Options();
    }
}

TEST_F(ScaledSceneTest, TheGrownCellsAreDrawnFromTheArtForTheirScale)
{
    StartScaled(2.4);
    Client().InvalidateAll(true);
    Client().UpdateWindow();
    const qreal ratio = Client().Ratio();
    const int side = ToDevice(CellPixels, ratio);
    const Point at = CellTopLeft(program.state.BoardOrigin, 1, 0);
    const QImage shown = Picture().copy(ToDevice(QRect(at.x, at.y, CellPixels, CellPixels), ratio));
    ASSERT_NEAR(shown.width(), side, 1);
    ASSERT_NEAR(shown.height(), side, 1);
    // The ball at (1, 0) is colour 1, the green one. Its cell lies on whole device pixels, a pixel more or
    // less than the art's side at this scale: compared to the art scaled to the cell, nearly every pixel
    // agrees, where the classic cell's pixels made larger do not.
    const auto agreeing = [&shown](const QImage& art) {
        const QImage fitted = art.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        int near = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = fitted.pixelColor(x, y);
                near += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 48;
            }
        }
        return static_cast<double>(near) / (shown.width() * shown.height());
    };
    const QImage art = LoadScaledBitmapResource(QStringLiteral("zöld"), 3);
    ASSERT_FALSE(art.isNull());
    EXPECT_GT(agreeing(art), 0.97);
    const QImage classic = program.view.Bitmaps()[1];
    const QImage doubled = classic.scaled(classic.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_LT(agreeing(doubled), agreeing(art) - 0.02) << "not the classic cell's pixels made larger";
}

TEST_F(ScaledSceneTest, OffTheWindowShowsTheSceneAtItsOwnSizeAsEver)
{
    StartGameInWindow();
    ResizeClient(QSize(1024, 768));
    Client().InvalidateAll(true);
    Client().UpdateWindow();
    const QImage classic = Picture().copy();
    Command(ScaleWithWindowOptionCommand);
    Client().UpdateWindow();
    EXPECT_GT(Client().SceneScale(), 1.0);
    EXPECT_NE(Picture(), classic);
    Command(ScaleWithWindowOptionCommand);
    Client().UpdateWindow();
    EXPECT_EQ(Client().ClientSize(), QSize(1024, 768));
    EXPECT_EQ(Picture(), classic);
    // Smaller than the classic area the scene never shrinks: it is the classic one at any setting.
    Command(ScaleWithWindowOptionCommand);
    ResizeClient(QSize(640, 480));
    EXPECT_EQ(Client().SceneScale(), 1.0);
    EXPECT_EQ(Client().ClientSize(), QSize(640, 480));
}

TEST_F(ScaledSceneTest, F11GoesToFullScreenAndBackToTheSizeBefore)
{
    StartGameInWindow();
    program.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program.window.get()));
    const QRect before = program.window->geometry();
    QAction* item = nullptr;
    for (QAction* action : program.window->MenuBar()->actions().at(1)->menu()->actions()) {
        if (action->data().toInt() == FullScreenCommand) {
            item = action;
        }
    }
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    QTest::keyClick(program.window.get(), Qt::Key_F11);
    Settle();
    EXPECT_TRUE(program.window->isFullScreen());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(program.window->geometry(), program.window->screen()->geometry());
    QTest::keyClick(program.window.get(), Qt::Key_F11);
    Settle();
    EXPECT_FALSE(program.window->isFullScreen());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(program.window->geometry(), before);
    item->trigger();
    Settle();
    EXPECT_TRUE(program.window->isFullScreen()) << "the item does what F11 does";
}

}  // namespace
}  // namespace quinzola
