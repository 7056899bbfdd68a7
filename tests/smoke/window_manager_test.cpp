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

TEST(SmokeUnderOpenbox, EnterInTheListOpensNothingTheFrameFitsAndClosingWarnsAndRecords)
{
    testing::X11Session session(testing::WindowManager::Openbox);
    ASSERT_TRUE(session.Started()) << "Xvfb did not start";
    QTemporaryDir folder;
    session.Launch(ProgramPath, folder.path());
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^Profilok$"))) << "no player dialog";
    QThread::msleep(300);  // the manager gives the new dialog the focus

    session.Keys({"Tab", "Return"});  // "Új játékos"
    ASSERT_TRUE(session.WaitForWindowCount(BlankCaption, 1)) << "no name dialog";
    session.Keys({"Tab", "Tab"});
    session.Type(QStringLiteral("Openbox"));
    session.Keys({"Return"});
    ASSERT_TRUE(session.WaitForWindowCount(BlankCaption, 0)) << "the name dialog stayed";
    const QByteArray created = FileBytes(QDir(folder.path()).filePath(QStringLiteral("profiles.ini")));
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

    // Alt+F4 asks the window to close: the warning of "Kilépés", and "Nem" keeps the game.
    session.Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", *window});
    session.Keys({"alt+F4"});
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^FIGYELMEZTETÉS!$"), 5000)) << "no warning";
    session.Keys({"Escape"});
    QThread::msleep(500);
    EXPECT_FALSE(session.WindowExists(QStringLiteral("^FIGYELMEZTETÉS!$")));
    EXPECT_TRUE(session.WindowExists(QStringLiteral("^Quinzola$")));
    EXPECT_EQ(session.Program().state(), QProcess::Running);
    EXPECT_EQ(FileBytes(QDir(folder.path()).filePath(QStringLiteral("profiles.ini"))), created);

    // Again, and "Igen": the game is recorded and the program ends with code 0.
    session.Run(QStringLiteral("xdotool"), {"windowactivate", "--sync", *window});
    session.Keys({"alt+F4"});
    ASSERT_TRUE(session.WaitForWindow(QStringLiteral("^FIGYELMEZTETÉS!$"), 5000)) << "no warning the second time";
    session.Keys({"Return"});
    ASSERT_TRUE(session.Program().waitForFinished(10000));
    EXPECT_EQ(session.Program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(session.Program().exitCode(), 0);
    EXPECT_NE(FileBytes(QDir(folder.path()).filePath(QStringLiteral("profiles.ini"))), created)
        << "the game was recorded";
}

}  // namespace
}  // namespace quinzola
