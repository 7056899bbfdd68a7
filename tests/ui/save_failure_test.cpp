// A game that ends while its files cannot be written: the player is told, in a box owned by the main
// window, and "Újra" saves once the cause is gone while "Mégse" gives the save up.
#include <sys/stat.h>

#include <filesystem>

#include <QLineEdit>
#include <QMessageBox>

#include "code_page_1250.h"
#include "high_score_table.h"
#include "menu_commands.h"
#include "program_fixture.h"
#include "record_dialog.h"

namespace quinzola {
namespace {

using testing::ClickBoxButton;
using testing::WhenModal;

class SaveFailureTest : public testing::ProgramFixture {};

void ExpectFailureBox(QMessageBox* box, QWidget* owner, const char* file)
{
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quinzola"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->parentWidget(), owner);
    EXPECT_TRUE(box->text().contains(QString::fromUtf8(file))) << box->text().toStdString();
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Hiba történt a(z) "))) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(QStringLiteral("Nincs jogod"))) << box->text().toStdString();
    QStringList labels;
    for (QAbstractButton* button : box->buttons()) {
        labels << button->text();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Újra"), QStringLiteral("Mégse")}));
}

TEST_F(SaveFailureTest, RetryRecordsTheGameOnceTheFileIsWritableAndCancelGivesTheTableUp)
{
    AddPlayers({"Anna"});
    OpenPlayer(0);
    StartGameInWindow();
    const std::string table = testing::ReadBytes(directory.File("quinzola.hsc"));
    ::chmod(directory.File("profiles.ini").c_str(), 0444);
    ::chmod(directory.File("quinzola.hsc").c_str(), 0444);
    NearlyFullBoard();
    program.state.Score = 25;

    QWidget* owner = program.window.get();
    int boxes = 0;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        ++boxes;
        ExpectFailureBox(box, owner, "profiles.ini");
        ::chmod(directory.File("profiles.ini").c_str(), 0644);
        ClickBoxButton(box, QStringLiteral("Újra"));
        WhenModal<RecordDialog>([&](RecordDialog* dialog) {
            QTest::keyClick(dialog->NameBox(), Qt::Key_Return);
            WhenModal<QMessageBox>([&](QMessageBox* shown) {
                ClickBoxButton(shown, QStringLiteral("OK"));  // the table display
                WhenModal<QMessageBox>([&](QMessageBox* failed) {
                    ++boxes;
                    ExpectFailureBox(failed, owner, "quinzola.hsc");
                    ClickBoxButton(failed, QStringLiteral("Mégse"));
                });
            });
        });
    });
    ClickCell(6, 7);
    ClickCell(7, 7);

    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(program.state.GameOver, 1);
    EXPECT_EQ(StoredPlayed(0), 1) << "recorded once, by the retry";
    EXPECT_EQ(program.state.ProfileStats.Played, 1);
    EXPECT_EQ(testing::ReadBytes(directory.File("quinzola.hsc")), table) << "given up: the read-only table is left alone";
}

// The file the player was opened from is removed while the game runs: the end of the game says it could
// not be saved, "Újra" records it once the file is back; at the end of the desktop session, where no box
// can be answered, the reason goes to the session's log.
TEST_F(SaveFailureTest, AProfileFileRemovedDuringTheGameIsToldAndRetriedOnceItIsBack)
{
    AddPlayers({"Anna"});
    OpenPlayer(0);
    StartGameInWindow();
    const std::string path = directory.File("profiles.ini");
    const std::string file = testing::ReadBytes(path);
    std::filesystem::remove(path);
    NearlyFullBoard();
    for (HighScoreEntry& entry : program.state.HighScoreTable) {
        entry.score = 100000;
    }
    int boxes = 0;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        ++boxes;
        EXPECT_TRUE(box->text().contains(QStringLiteral("profiles.ini"))) << box->text().toStdString();
        EXPECT_TRUE(box->text().contains(QStringLiteral("A fájl vagy a mappája nem létezik."))) << box->text().toStdString();
        testing::WriteBytes(path, file);  // the player puts it back
        ClickBoxButton(box, QStringLiteral("Újra"));
    });
    ClickCell(6, 7);
    ClickCell(7, 7);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(StoredPlayed(0), 1);

    program.state.GameOver = 0;  // another game, ended by the session
    std::filesystem::remove(path);
    ::testing::internal::CaptureStderr();
    RecordAtSessionEnd(program);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("profiles.ini"), std::string::npos) << logged;
    EXPECT_EQ(program.state.GameOver, 1);
}

// A folder that takes no new file keeps the player's statistics (the file is there) but cannot have the
// history made: the first game says so once, with the game counted; later games say nothing.
TEST_F(SaveFailureTest, AHistoryTheFolderCannotTakeIsToldOnceAndTheGamesStillCount)
{
    AddPlayers({"Anna"});
    OpenPlayer(0);
    // As on a folder the player may not write: the history's place cannot take a file, also for root.
    std::filesystem::create_symlink(directory.File("no-such-folder/quinzola-history.tsv"),
                                    directory.File("quinzola-history.tsv"));
    int boxes = 0;
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        StartGameInWindow();
        NearlyFullBoard();
        for (HighScoreEntry& entry : program.state.HighScoreTable) {
            entry.score = 100000;
        }
        if (game == 1) {
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                ++boxes;
                EXPECT_EQ(box->icon(), QMessageBox::Information);
                EXPECT_TRUE(box->text().startsWith(QStringLiteral("A játék bekerült az eredményeid közé"))) << box->text().toStdString();
                EXPECT_TRUE(box->text().contains(QStringLiteral("quinzola-history.tsv"))) << box->text().toStdString();
                EXPECT_EQ(box->buttons().size(), 1) << "nothing to retry";
                ClickBoxButton(box, QStringLiteral("OK"));
            });
        }
        ClickCell(6, 7);
        ClickCell(7, 7);
        EXPECT_EQ(program.state.GameOver, 1);
        EXPECT_EQ(StoredPlayed(0), game);
    }
    EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace quinzola
