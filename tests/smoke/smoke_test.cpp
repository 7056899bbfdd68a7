// The real program on a real X server: a player is created and opened through the keyboard, the main
// window comes up with the board where the layout puts it, and "Kilépés" at start-up quits cleanly.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include "x11_session.h"

namespace quinzola {
namespace {

const QString ProgramPath = QStringLiteral(QUINZOLA_PROGRAM_PATH);

class Smoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.Started()) << "Xvfb did not start";
        ASSERT_TRUE(folder.isValid());
        session.Launch(ProgramPath, folder.path());
        ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^Profilok$"))) << "no player dialog";
        EXPECT_FALSE(session.WindowExists(QStringLiteral("^Quinzola$"))) << "the player comes before the window";
    }
    testing::X11Session session;
    QTemporaryDir folder;
};

TEST_F(Smoke, CreateAPlayerOpenItAndSeeTheBoard)
{
    // The name dialog's caption shows no text (a blank title, or Qt would put the program's name there);
    // besides it only the root window is visible without one.
    const QString untitled = QStringLiteral("^ ?$");
    session.Keys({"Tab", "Return"});  // "Megnyit" has the focus; Tab to "Új játékos"
    ASSERT_TRUE(session.WaitForWindowCount(untitled, 2)) << "no name dialog";
    session.Keys({"Tab", "Tab"});     // "OK", "Mégse", then the name box
    session.Type(QStringLiteral("Smoke"));
    session.Keys({"Return"});
    ASSERT_TRUE(session.WaitForWindowCount(untitled, 1)) << "the name dialog stayed";
    session.Keys({"Tab", "space", "shift+Tab", "shift+Tab", "Return"});  // select the player, back to "Megnyit"

    const auto window = session.WaitForWindow(QStringLiteral("^Quinzola$"));
    ASSERT_TRUE(window) << "the main window did not come up";
    // Without a window manager the window has no frame: the client area is the 800 x 600 window less the
    // menu bar. Below the preview (client rows 50 to 82), the light grey of the cells fills exactly the
    // 288 x 288 board, less the cells' black and white borders. The first paint may take a moment.
    int menuBottom = 0;
    QRect grey;
    QImage screen;
    for (int attempt = 0; attempt < 50 && grey.width() != 286; ++attempt) {
        QThread::msleep(100);
        screen = session.Screenshot();
        ASSERT_FALSE(screen.isNull());
        menuBottom = 0;
        while (menuBottom < 100 && screen.pixelColor(790, menuBottom) != QColor(Qt::black)) {
            ++menuBottom;
        }
        grey = testing::BoundsOfColour(screen, QColor(192, 192, 192),
                                       QRect(QPoint(0, menuBottom + 90), QPoint(799, 599)));
    }
    ASSERT_GT(menuBottom, 0);
    ASSERT_LT(menuBottom, 100);
    const int clientHeight = 600 - menuBottom;
    const int boardX = 800 / 2 - 144;
    const int boardY = menuBottom + clientHeight / 2 - 144;
    EXPECT_EQ(grey.left(), boardX + 1);
    EXPECT_EQ(grey.top(), boardY + 1);
    EXPECT_EQ(grey.right(), boardX + 288 - 2);
    EXPECT_EQ(grey.bottom(), boardY + 288 - 2);
    EXPECT_TRUE(QDir(folder.path()).exists(QStringLiteral("profiles.ini")));
    EXPECT_TRUE(QDir(folder.path()).exists(QStringLiteral("quinzola.hsc")));
}

TEST_F(Smoke, QuittingInThePlayerDialogEndsWithCodeZeroAndNoWindow)
{
    session.Keys({"Tab", "Tab", "Tab", "Tab", "Return"});  // to "Kilépés"
    ASSERT_TRUE(session.Program().waitForFinished(10000));
    EXPECT_EQ(session.Program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(session.Program().exitCode(), 0);
    EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("quinzola.hsc"))) << "no game was ever set up";
}

}  // namespace
}  // namespace quinzola
