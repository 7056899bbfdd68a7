// Playing from the keyboard, through key events on the real window: the cursor, a whole move, the
// refusal, the mouse taking over, the command keys and the menu key.
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "program_fixture.h"

namespace quinzola {
namespace {

using testing::ClickBoxButton;
using testing::WhenModal;

// Plays the game by sending key events to the shown window, then reads the outcome from the game
// state, the recorded sounds and the pixels on screen. SetUp leaves a running game with the window
// active. An arrow pressed while no cursor shows makes it appear without moving it, so the tests
// spend one press on that before they count steps. Where a test needs a known position, it writes
// the board into the state and repaints before the first key.
class KeyboardPlay : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        // Activate dereferences program.window, so it has to follow StartGameInWindow. Player 0 is
        // opened first, so that StoredPlayed(0) in the command key test looks at the player whose
        // game is running.
        AddPlayers({"Anna"});
        OpenPlayer(0);
        StartGameInWindow();
        Activate();
        Settle();
    }
    // The offscreen platform has no window manager to give the focus back after a box has gone.
    void Activate()
    {
        program.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.window.get()));
    }
    void Key(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (int i = 0; i < times; ++i) {
            // The event goes to the QWindow and not to a chosen widget, so Qt passes it on to
            // whatever has the focus. That is why the window must be active before any key is
            // sent.
            QTest::keyClick(program.window->windowHandle(), key, modifiers);
        }
    }
    std::optional<std::pair<int, int>> Cursor() const
    {
        // A hidden cursor gives an empty optional, which equals no pair, so EXPECT_EQ(Cursor(),
        // At(...)) also fails when the cursor is not shown.
        const std::optional<CellPos> at = program.view.KeyboardCursor();
        return at ? std::optional(std::pair<int, int>(at->column, at->row)) : std::nullopt;
    }
    static std::pair<int, int> At(int column, int row) { return {column, row}; }
};

TEST_F(KeyboardPlay, AWholeMoveByKeysWalksAndSweepsAsAClickDoes)
{
    testing::SetBoard(program.state, "........0\n.........\n.........\n.........\n.........\n.........\n.........\n"
                                     ".........\n0000.....");
    program.hooks.RepaintAll();
    Settle();
    int pauses = 0;
    program.view.SetPause([&](std::uint32_t) { ++pauses; });

    Key(Qt::Key_Right);
    EXPECT_EQ(Cursor(), At(4, 4)) << "the first arrow shows the cursor on the centre cell";
    Key(Qt::Key_Right, 4);
    Key(Qt::Key_Up, 4);
    ASSERT_EQ(Cursor(), At(8, 0));
    Key(Qt::Key_Space);
    EXPECT_EQ(program.state.Selection.column, 8);
    EXPECT_EQ(program.state.Selection.row, 0);
    EXPECT_EQ(media.Plays("select.wav"), 1u);

    Key(Qt::Key_Left, 4);
    Key(Qt::Key_Down, 8);
    ASSERT_EQ(Cursor(), At(4, 8));
    Key(Qt::Key_Return);
    EXPECT_EQ(testing::BallCount(program.state), 0) << "walked to (4, 8) and swept the row of five";
    EXPECT_EQ(program.state.Score, 10);
    // From (8, 0) to (4, 8) is 4 columns and 8 rows: 12 steps, with a sound for each. The pauses
    // fall between the steps, which makes 11 before those of the effect.
    EXPECT_EQ(media.Plays("move.wav"), 12u);
    EXPECT_EQ(media.Plays("pickup.wav"), 1u);
    EXPECT_EQ(pauses, 11 + RemovalFrames) << "the walk's frames, then the effect's";
    EXPECT_EQ(Cursor(), At(4, 8)) << "the cursor stays where the player put it";
}

TEST_F(KeyboardPlay, TheCursorStopsAtTheEdgesAndStartsOnTheSelectedBall)
{
    ClickCell(1, 0);  // a ball of the opening
    ASSERT_EQ(program.state.Selection.column, 1);
    // This press shows the cursor on the selected ball instead of the centre. If it moved the
    // cursor as well, the row would be 1.
    Key(Qt::Key_Down);
    EXPECT_EQ(Cursor(), At(1, 0));
    Key(Qt::Key_Left, 5);
    EXPECT_EQ(Cursor(), At(0, 0));
    Key(Qt::Key_Up, 3);
    EXPECT_EQ(Cursor(), At(0, 0));
    Key(Qt::Key_Right, 20);
    Key(Qt::Key_Down, 20);
    EXPECT_EQ(Cursor(), At(8, 8));
}

TEST_F(KeyboardPlay, AMouseClickHidesTheCursor)
{
    Key(Qt::Key_Up);
    // Without a visible cursor here, the last check would pass even if the click hid nothing.
    ASSERT_TRUE(Cursor());
    ClickCellThroughWindow(6, 6);
    EXPECT_FALSE(Cursor());
}

TEST_F(KeyboardPlay, SpaceOnACellTheBallCannotReachIsRefused)
{
    // The balls at (8, 7) and (7, 8) close off the corner (8, 8). The empty diagonal neighbour (7,
    // 7) is no way in.
    testing::SetBoard(program.state, "0........\n.........\n.........\n.........\n.........\n.........\n.........\n"
                                     "........1\n.......1.");
    program.hooks.RepaintAll();
    Settle();
    Key(Qt::Key_Left);
    Key(Qt::Key_Left, 4);
    Key(Qt::Key_Up, 4);
    Key(Qt::Key_Space);  // selects (0, 0)
    Key(Qt::Key_Right, 8);
    Key(Qt::Key_Down, 8);
    Key(Qt::Key_Space);  // (8, 8) is walled in
    EXPECT_EQ(media.Plays("boing.wav"), 1u);
    EXPECT_EQ(program.state.Selection.column, 0);
    EXPECT_EQ(program.state.Board[CellIndex(0, 0)], 0);
}

// The frame is drawn with the scene, two lines thick on the cell's edge, and goes with the cursor.
TEST_F(KeyboardPlay, TheCursorIsAMagentaFrameAroundItsCell)
{
    Key(Qt::Key_Left);
    Key(Qt::Key_Left, 2);
    Key(Qt::Key_Up);
    Settle();
    ASSERT_EQ(Cursor(), At(2, 3));
    const QPoint topLeft = CellCentre(2, 3) - QPoint(16, 16);
    const testing::PixelSet frame = testing::PixelsOf(Picture(), QRect(topLeft, QSize(32, 32)), KeyboardCursorColor);
    // A ring one pixel thick around a square of side n has 4 * (n - 1) pixels: 124 for the outer
    // side of 32 and 116 for the side of 30 within it, 240 together.
    EXPECT_EQ(frame.size(), static_cast<std::size_t>(4 * 31 + 4 * 29));
    EXPECT_TRUE(frame.count({topLeft.x(), topLeft.y()}) && frame.count({topLeft.x() + 1, topLeft.y() + 1}) &&
                frame.count({topLeft.x() + 31, topLeft.y() + 31}));
    EXPECT_FALSE(frame.count({topLeft.x() + 2, topLeft.y() + 2}));
    EXPECT_TRUE(testing::PixelsOf(Picture(), QRect(QPoint(0, 0), Client().ClientSize()), KeyboardCursorColor).size() ==
                frame.size())
        << "nowhere else";
    Key(Qt::Key_Right);
    Settle();
    EXPECT_TRUE(testing::PixelsOf(Picture(), QRect(topLeft, QSize(32, 32)), KeyboardCursorColor).empty());
}

// Ctrl+N, Ctrl+Q and F1 are the menu's commands, with their warnings; F10 opens the menu.
TEST_F(KeyboardPlay, CommandKeysAndTheMenuKey)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* caption;
        const char* textStart;
        const char* answer;
    };
    for (const Case& c : {Case{Qt::Key_N, Qt::ControlModifier, "FIGYELMEZTETÉS!", "A Quinzola ezen változatában, az újrakezdéskor",
                               "Nem"},
                          Case{Qt::Key_Q, Qt::ControlModifier, "FIGYELMEZTETÉS!", "A Quinzola ezen változatában, a kilépéskor",
                               "Nem"},
                          Case{Qt::Key_F1, Qt::NoModifier, "Játékszabályok", "Játék célja:", "OK"}}) {
        SCOPED_TRACE(c.caption);
        bool seen = false;
        // The handler is set before the key is sent, because the box holds up Key until it is
        // answered.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            seen = true;
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_TRUE(box->text().startsWith(QString::fromUtf8(c.textStart))) << box->text().toStdString();
            ClickBoxButton(box, QString::fromUtf8(c.answer));
        });
        Activate();
        Key(c.key, 1, c.modifiers);
        EXPECT_TRUE(seen);
        EXPECT_EQ(StoredPlayed(0), 0) << "refused: nothing recorded";
    }

    Activate();
    Key(Qt::Key_F10);
    // A popup menu does not block as a modal box does, so it can be looked at right after the key.
    // With no popup open the cast gives null.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "F10 opens the menu";
    EXPECT_EQ(menu->title(), QStringLiteral("Játék"));
    QTest::keyClick(menu, Qt::Key_Escape);
}

}  // namespace
}  // namespace quinzola
