// The game on native Wayland (a headless Weston with Qt's Wayland platform): a move is played in the
// real window, and Weston's timeline shows that every frame of the walk, the drop and the removal
// effect reaches its output, although the thread blocks between frames.
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include <cstdio>

#include "program_fixture.h"
#include "wayland_session.h"

namespace quinzola {
namespace {

const QString Title = QStringLiteral("Quinzola");

class Wayland : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith(QStringLiteral("wayland")));
        AddPlayers({"Anna"});
        OpenPlayer(0);
        StartGameInWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.window.get()));
        Settle();
        QTest::qWait(200);
    }
};

TEST_F(Wayland, EveryFrameOfAWalkAndItsDropReachesTheScreen)
{
    // Balls at (0..4, 0): from (0, 0) to (8, 8) is 16 steps, 15 of them shown on the way, then three drops.
    random.Cell(8, 0).Cell(8, 1).Cell(8, 2).Numbers({5, 6, 5});
    ClickCellThroughWindow(0, 0);
    Settle();
    QTest::qWait(100);
    testing::Timeline timeline;
    ClickCellThroughWindow(8, 8);
    timeline.Stop();
    EXPECT_EQ(program.state.Board[8 * 9 + 8], 0) << "the ball walked";
    EXPECT_EQ(testing::BallCount(program.state), 8) << "and three dropped";
    const int painted = timeline.Commits(Title);
    const int shown = timeline.Presented(Title);
    std::printf("walk and drop: %d of %d frames shown\n", shown, painted);
    EXPECT_GE(painted, 15 + 3);
    EXPECT_GE(timeline.ShortestCommitGap(Title), 10.0) << "each frame reaches Weston when it is drawn";
    EXPECT_EQ(shown, painted);
}

TEST_F(Wayland, EveryFrameOfTheRemovalEffectReachesTheScreen)
{
    testing::SetBoard(program.state, ".......0.\n.........\n.........\n.........\n.........\n.........\n.........\n"
                                     ".........\n0000.....");
    program.hooks.RepaintAll();
    Settle();
    ClickCellThroughWindow(7, 0);
    Settle();
    QTest::qWait(100);
    testing::Timeline timeline;
    ClickCellThroughWindow(4, 8);
    timeline.Stop();
    EXPECT_EQ(testing::BallCount(program.state), 0) << "the five were removed";
    const int painted = timeline.Commits(Title);
    const int shown = timeline.Presented(Title);
    std::printf("walk and removal effect: %d of %d frames shown\n", shown, painted);
    EXPECT_GE(painted, 15);
    EXPECT_GE(timeline.ShortestCommitGap(Title), 10.0) << "each frame reaches Weston when it is drawn";
    // The headless output refreshes at 40 Hz: the effect's 15 frames, 20 ms apart, span 280 ms, in which
    // the output refreshes 11 or 12 times, so up to 4 of them share a refresh with the next.
    EXPECT_GE(shown, painted - 4);
}

// The close button of Qt's own Wayland title bar asks the window to close, as a window manager does: the
// warning of "Kilépés", and "Nem" keeps the game.
TEST_F(Wayland, ACloseRequestWarnsAsExitDoes)
{
    bool warned = false;
    testing::WhenModal<QMessageBox>([&warned](QMessageBox* box) {
        warned = box->windowTitle() == QStringLiteral("FIGYELMEZTETÉS!");
        testing::ClickBoxButton(box, QStringLiteral("Nem"));
    });
    program.window->windowHandle()->close();
    EXPECT_TRUE(warned);
    EXPECT_TRUE(program.window->isVisible());
    EXPECT_EQ(StoredPlayed(0), 0);
}

}  // namespace
}  // namespace quinzola

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();  // listing needs no compositor
    }
    const quinzola::testing::WaylandSession session;  // before the application, which connects to it
    if (!session.Started()) {
        std::fprintf(stderr, "Weston did not start\n");
        return 1;
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
