// The real program under a real, reparenting window manager (openbox), which frames windows after they
// show and offers a close button and Alt+F4 whatever the window asks for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "x11_session.h"

namespace quinzola {
namespace {

const QString ProgramPath = QStringLiteral(QUINZOLA_PROGRAM_PATH);
// The name dialog's blank caption (the manager's frames have no name at all).
const QString BlankCaption = QStringLiteral("^ $");

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the game under openbox and makes a player through the keyboard; "Új játékos" has the focus again.
class SmokeUnderOpenbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Started()) << "Xvfb did not start";
        session.Launch(ProgramPath, folder.path());
        ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^Profilok$"))) << "no player dialog";
        QThread::msleep(300);  // the manager gives the new dialog the focus
        session.Keys({"Tab", "Return"});  // "Új játékos"
        ASSERT_TRUE(session.WaitForWindowCount(BlankCaption, 1)) << "no name dialog";
        session.Keys({"Tab", "Tab"});
        session.Type(QStringLiteral("Openbox"));
        session.Keys({"Return"});
        ASSERT_TRUE(session.WaitForWindowCount(BlankCaption, 0)) << "the name dialog stayed";
    }
    QByteArray Profiles() const { return FileBytes(QDir(folder.path()).filePath(QStringLiteral("profiles.ini"))); }

    QTemporaryDir folder;  // outlives the session, which ends the program
    testing::X11Session session{testing::WindowManager::Openbox};
};

TEST_F(SmokeUnderOpenbox, EnterInTheListOpensNothingTheFrameFitsAndClosingWarnsAndRecords)
{
    const QByteArray created = Profiles();
    ASSERT_FALSE(created.isEmpty());

    // The list has the focus and a player is selected: Enter presses no button.
    session.Keys({"Tab", "space", "Return"});
    QThread::msleep(800);
    EXPECT_FALSE(session.WindowExists(BlankCaption)) << "Enter in the list opened the name dialog";
    EXPECT_TRUE(session.WindowExists(QStringLiteral("^Profilok$")));
    EXPECT_FALSE(session.WindowExists(QStringLiteral("^Quinzola$")));

    session.Keys({"shift+Tab", "shift+Tab", "Return"});  // "Megnyit"
    const auto window = session.WaitForWindow(QStringLiteral("^Quinzola$"));
    ASSERT_TRUE(window) << "the main window did not come up";
    QRect outer;
    for (int attempt = 0; attempt < 100 && outer != QRect(0, 0, 800, 600); ++attempt) {
        QThread::msleep(50);
        outer = session.FrameGeometry(*window);
    }
    EXPECT_EQ(outer, QRect(0, 0, 800, 600)) << "the outer size includes the manager's frame";

    // F11 fills the screen, and again puts the window back, frame and all, where it was.
    session.Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", *window});
    const auto waitFor = [&](const QRect& wanted) {
        for (int attempt = 0; attempt < 100 && outer != wanted; ++attempt) {
            QThread::msleep(50);
            outer = session.FrameGeometry(*window);
        }
        return outer;
    };
    session.Keys({"F11"});
    EXPECT_EQ(waitFor(QRect(0, 0, 1024, 768)), QRect(0, 0, 1024, 768)) << "full screen";
    session.Keys({"F11"});
    EXPECT_EQ(waitFor(QRect(0, 0, 800, 600)), QRect(0, 0, 800, 600)) << "back from full screen";

    // Alt+F4 asks the window to close: the warning of "Kilépés", and "Nem" keeps the game.
    session.Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", *window});
    session.Keys({"alt+F4"});
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^FIGYELMEZTETÉS!$"), 5000)) << "no warning";
    session.Keys({"Escape"});
    QThread::msleep(500);
    EXPECT_FALSE(session.WindowExists(QStringLiteral("^FIGYELMEZTETÉS!$")));
    EXPECT_TRUE(session.WindowExists(QStringLiteral("^Quinzola$")));
    EXPECT_EQ(session.Program().state(), QProcess::Running);
    EXPECT_EQ(Profiles(), created);

    // Again, and "Igen": the game is recorded and the program ends with code 0.
    session.Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", *window});
    session.Keys({"alt+F4"});
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^FIGYELMEZTETÉS!$"), 5000)) << "no warning the second time";
    session.Keys({"Return"});
    ASSERT_TRUE(session.Program().waitForFinished(10000));
    EXPECT_EQ(session.Program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(session.Program().exitCode(), 0);
    EXPECT_NE(Profiles(), created)
        << "the game was recorded";
}

// A whole session without the mouse: a player chosen, a move played with the keyboard cursor, the table
// opened from the menu with F10, and Ctrl+Q.
TEST_F(SmokeUnderOpenbox, AWholeSessionWithoutTheMouse)
{
    session.Keys({"Tab", "space", "shift+Tab", "shift+Tab", "Return"});
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^Quinzola$"))) << "the main window did not come up";

    // The board is where the light grey of the cells is; each cell's centre shows its ball or grey.
    const QColor grey(192, 192, 192);
    QRect board;
    QImage screen;
    for (int attempt = 0; attempt < 50 && board.width() != 288; ++attempt) {
        QThread::msleep(100);
        screen = session.Screenshot();
        // Below the preview, above the manager's grey frame.
        board = testing::BoundsOfColour(screen, grey, QRect(QPoint(50, 150), QPoint(749, 559))).adjusted(-1, -1, 1, 1);
    }
    ASSERT_EQ(board.size(), QSize(288, 288)) << "no board on screen";
    const auto centre = [&board](int column, int row) {
        return QPoint(board.left() + 32 * column + 16, board.top() + 32 * row + 16);
    };
    // A ball with an empty cell to its right or left.
    int ballColumn = -1, ballRow = -1, step = 0;
    for (int c = 0; c < 9 && ballColumn < 0; ++c) {
        for (int r = 0; r < 9 && ballColumn < 0; ++r) {
            if (screen.pixelColor(centre(c, r)) == grey) {
                continue;
            }
            if (c < 8 && screen.pixelColor(centre(c + 1, r)) == grey) {
                ballColumn = c, ballRow = r, step = 1;
            } else if (c > 0 && screen.pixelColor(centre(c - 1, r)) == grey) {
                ballColumn = c, ballRow = r, step = -1;
            }
        }
    }
    ASSERT_GE(ballColumn, 0) << "no movable ball";
    const QColor ball = screen.pixelColor(centre(ballColumn, ballRow));

    QStringList keys{"Right"};  // shows the cursor on the centre cell
    for (int c = 4; c != ballColumn; c += ballColumn > 4 ? 1 : -1) {
        keys << (ballColumn > 4 ? "Right" : "Left");
    }
    for (int r = 4; r != ballRow; r += ballRow > 4 ? 1 : -1) {
        keys << (ballRow > 4 ? "Down" : "Up");
    }
    keys << "space" << (step > 0 ? "Right" : "Left") << "Return";
    session.Keys(keys);
    QThread::msleep(1000);  // the walk and the three drops
    EXPECT_EQ(session.Screenshot().pixelColor(centre(ballColumn + step, ballRow)), ball) << "the ball moved";

    session.Keys({"F10", "Down", "Down", "Down", "Down", "Down", "Return"});  // "Legjobb eredmények"
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^Legjobb eredmények$"), 5000)) << "no table";
    session.Keys({"Return"});
    ASSERT_TRUE(session.WaitForWindowCount(QStringLiteral("^Legjobb eredmények$"), 0, 5000));

    session.Keys({"ctrl+q"});
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^FIGYELMEZTETÉS!$"), 5000)) << "no warning";
    session.Keys({"Return"});
    ASSERT_TRUE(session.Program().waitForFinished(10000));
    EXPECT_EQ(session.Program().exitCode(), 0);
}

}  // namespace
}  // namespace quinzola
