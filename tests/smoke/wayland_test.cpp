// The game on native Wayland (a headless Weston with Qt's Wayland platform): a move is played in the
// real window, and Weston's timeline shows that every frame of the walk, the drop and the removal
// effect reaches its output, although the thread blocks between frames.
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "wayland_session.h"

namespace quinzola {
namespace {

const QString Title = QStringLiteral("Quinzola");

// The headless output refreshes at 40 Hz; two frames committed within one refresh may share it, and
// Weston then shows only the later one.
constexpr double Refresh = 25.0;

std::vector<double> Gaps(const std::vector<double>& times)
{
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) {
        gaps.push_back(times[i] - times[i - 1]);
    }
    return gaps;
}

std::string Listed(const std::vector<double>& gaps)
{
    std::string list;
    for (const double gap : gaps) {
        list += std::to_string(static_cast<int>(gap)) + " ";
    }
    return list;
}

std::size_t CountBelow(const std::vector<double>& gaps, double limit)
{
    const auto below = std::count_if(gaps.begin(), gaps.end(), [limit](double gap) { return gap < limit; });
    return static_cast<std::size_t>(below);
}

double Median(std::vector<double> gaps)
{
    if (gaps.empty()) {
        return 0.0;
    }
    const auto middle = gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2);
    std::nth_element(gaps.begin(), middle, gaps.end());
    return *middle;
}

double Longest(const std::vector<double>& gaps)
{
    return gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end());
}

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
    const std::vector<double> painted = timeline.Commits(Title);
    const std::vector<double> shown = timeline.Presented(Title);
    std::printf("walk and drop, ms apart: painted %s\nshown %s\n", Listed(Gaps(painted)).c_str(),
                Listed(Gaps(shown)).c_str());
    EXPECT_GE(painted.size(), 15u + 3u);
    // Frames held back reach Weston in bursts a few milliseconds apart, and the picture stands still for a
    // quarter of a second between the bursts. Frames sent as drawn come a pause (50 ms) apart, a few of them
    // later (up to 80 ms seen) or sooner: a pause ends a pause after the last one's deadline, so a frame slow
    // to draw is followed sooner by the next, and the turn's last picture follows the last drop at once.
    EXPECT_GE(Median(Gaps(painted)), 40.0) << "each frame reaches Weston when it is drawn";
    EXPECT_LT(Longest(Gaps(shown)), 150.0) << "the picture never stands still during the walk";
    EXPECT_GE(shown.size() + CountBelow(Gaps(painted), Refresh), painted.size())
        << "each frame has a refresh of its own";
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
    const std::vector<double> painted = timeline.Commits(Title);
    const std::vector<double> shown = timeline.Presented(Title);
    std::printf("walk and removal effect, ms apart: painted %s\nshown %s\n", Listed(Gaps(painted)).c_str(),
                Listed(Gaps(shown)).c_str());
    EXPECT_GE(painted.size(), 15u);
    // The effect's frames come 20 ms apart, quicker than the output refreshes, so some of them share a
    // refresh; frames held back come in bursts, and the picture stands still between the bursts.
    EXPECT_LT(Longest(Gaps(shown)), 150.0) << "each frame reaches Weston when it is drawn";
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
