// The menu commands with their boxes answered by the test: warnings, recording, quitting, player change,
// the switches.
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "menu_commands.h"
#include "program_fixture.h"

namespace quinzola {
namespace {

using testing::ClickBoxButton;
using testing::WhenModal;

class MenuCommands : public testing::ProgramFixture {
protected:
    void SetUp() override
    {
        AddPlayers({"Anna", "Bence"});
        OpenPlayer(0);
        StartGameInWindow();
    }
    void AnswerWarning(const char* answer, std::function<void()> meanwhile = {})
    {
        WhenModal<QMessageBox>([answer, meanwhile](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("FIGYELMEZTETÉS!"));
            EXPECT_EQ(box->parentWidget(), nullptr) << "a warning has no owner";
            if (meanwhile) {
                meanwhile();
            }
            ClickBoxButton(box, QString::fromUtf8(answer));
        });
    }
    // Runs a command inside the message loop and returns the loop's exit code, or -1 when it did not quit.
    int CommandInLoop(int id)
    {
        // Timers that die with this call, so nothing of this loop fires in a later one.
        QTimer start;
        QTimer stop;
        start.setSingleShot(true);
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        QObject::connect(&start, &QTimer::timeout, [this, id, &stop] {
            Command(id);
            stop.start(0);
        });
        start.start(0);
        return QApplication::exec();
    }
    // Ends with a score of 0, which does not make the table.
    void NearlyFullBoard()
    {
        testing::ProgramFixture::NearlyFullBoard();
        program.state.HighScoreTable[9].score = 10;
        program.state.Score = 0;
    }
};

TEST_F(MenuCommands, NewGameAnsweredNoChangesNothing)
{
    const std::string board = testing::BoardText(program.state);
    AnswerWarning("Nem");
    Command(NewGameCommand);
    EXPECT_EQ(testing::BoardText(program.state), board);
    EXPECT_EQ(StoredPlayed(0), 0);
    EXPECT_EQ(program.state.GameOver, 0);
}

TEST_F(MenuCommands, NewGameOnAFinishedGameNeitherWarnsNorRecords)
{
    program.state.GameOver = 1;
    ScriptNewGame();
    Command(NewGameCommand);  // a warning would wait here, and fail the test when nobody answers
    EXPECT_EQ(StoredPlayed(0), 0);
    EXPECT_EQ(program.state.GameOver, 0);
    EXPECT_EQ(random.Remaining(), 0u) << "a new game started";
}

TEST_F(MenuCommands, ExitAnsweredYesRecordsAZeroPointGameAndQuits)
{
    AnswerWarning("Igen");
    EXPECT_EQ(CommandInLoop(ExitCommand), 0);
    EXPECT_EQ(StoredPlayed(0), 1);
    EXPECT_EQ(program.state.GameOver, 0);
}

TEST_F(MenuCommands, PlayerChangeRecordsForTheOldPlayerAndStartsTheNewPlayersGame)
{
    program.state.Score = 33;
    AnswerWarning("Igen");
    WhenModal<ProfilesDialog>([this](ProfilesDialog* dialog) {
        EXPECT_EQ(StoredPlayed(0), 1) << "recorded before the dialog opens";
        EXPECT_FALSE(program.window->isEnabled() && QApplication::activeModalWidget() != dialog)
            << "the main window takes no input while the dialog is open";
        auto* list = qobject_cast<QListWidget*>(DialogControl(*dialog, PlayerListId));
        list->item(1)->setSelected(true);
        qobject_cast<QPushButton*>(DialogControl(*dialog, OpenButtonId))->click();
    });
    ScriptNewGame();
    Command(PlayerChangeCommand);
    EXPECT_EQ(program.state.CurrentProfile, 1);
    EXPECT_STREQ(program.state.ProfileStats.Name, "Bence");
    EXPECT_EQ(program.state.Score, 0);
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(MenuCommands, PlayerChangeOnAFinishedGameThenNewGameRecordsNothing)
{
    program.state.GameOver = 1;
    WhenModal<ProfilesDialog>([](ProfilesDialog* dialog) {
        auto* list = qobject_cast<QListWidget*>(DialogControl(*dialog, PlayerListId));
        list->item(1)->setSelected(true);
        qobject_cast<QPushButton*>(DialogControl(*dialog, OpenButtonId))->click();
    });
    ScriptNewGame();
    Command(PlayerChangeCommand);
    EXPECT_EQ(program.state.GameOver, 1) << "a player change leaves it";
    ScriptNewGame();
    Command(NewGameCommand);
    EXPECT_EQ(StoredPlayed(0), 0);
    EXPECT_EQ(StoredPlayed(1), 0);
    EXPECT_EQ(program.state.GameOver, 0);
}

TEST_F(MenuCommands, AGameFinishedWhileTheWarningIsOpenIsRecordedOnce)
{
    NearlyFullBoard();
    AnswerWarning("Igen", [this] {
        ClickCell(6, 7);
        ClickCell(7, 7);  // the move's drop fills the board: game over, recorded
        EXPECT_EQ(program.state.GameOver, 1);
        EXPECT_EQ(StoredPlayed(0), 1);
    });
    ScriptNewGame();
    Command(NewGameCommand);
    EXPECT_EQ(StoredPlayed(0), 1);
    EXPECT_EQ(program.state.GameOver, 0);
}

// Clicks that reach the board through the top-level window, as the player's do, while a warning without
// an owner waits: the board fills, the game is recorded; a refusal then must not record it again.
TEST_F(MenuCommands, AGameFinishedWhileAWarningIsOpenAndRefusedIsNotRecordedAgain)
{
    for (const MenuCommandId command : {NewGameCommand, ExitCommand}) {
        SCOPED_TRACE(command);
        const std::int32_t played = StoredPlayed(0);
        ScriptNewGame();
        program.state.GameOver = 0;
        StartNewGame(program.state, program.hooks, program.random);
        NearlyFullBoard();
        AnswerWarning("Nem", [this, played] {
            ClickCellThroughWindow(6, 7);
            ClickCellThroughWindow(7, 7);
            EXPECT_EQ(program.state.GameOver, 1);
            EXPECT_EQ(StoredPlayed(0), played + 1);
        });
        Command(command);
        EXPECT_EQ(program.state.GameOver, 1) << "the refusal leaves the finished game finished";
        ScriptNewGame();
        if (command == NewGameCommand) {
            Command(NewGameCommand);  // no warning now: a warning would wait here unanswered and fail the test
            EXPECT_EQ(random.Remaining(), 0u) << "a new game started";
        } else {
            EXPECT_EQ(CommandInLoop(ExitCommand), 0) << "quits without a warning";
        }
        EXPECT_EQ(StoredPlayed(0), played + 1);
    }
}

// The window manager's close button, Alt+F4 and the desktop's own close go the way of "Kilépés".
TEST_F(MenuCommands, ACloseRequestFromOutsideWarnsRecordsAndQuitsLikeExit)
{
    program.state.Score = 12;
    AnswerWarning("Nem");
    EXPECT_FALSE(program.window->close());
    EXPECT_TRUE(program.window->isVisible());
    EXPECT_EQ(StoredPlayed(0), 0);

    AnswerWarning("Igen");
    QTimer::singleShot(0, [this] { program.window->close(); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(-1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(StoredPlayed(0), 1);

    program.state.GameOver = 1;  // a finished game ends at once, without a question
    QTimer::singleShot(0, [this] { program.window->close(); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(-1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(StoredPlayed(0), 1);
}

TEST_F(MenuCommands, TheSessionEndingRecordsTheRunningGameOnceWithoutAQuestion)
{
    program.state.Score = 40;
    RecordAtSessionEnd(program);
    EXPECT_EQ(StoredPlayed(0), 1);
    EXPECT_EQ(program.state.GameOver, 1);
    RecordAtSessionEnd(program);
    EXPECT_EQ(StoredPlayed(0), 1);
}

// Every ending goes the one recording path: with no player open (the dialog closed without one), the
// session's end adds the game to no file. Before, it went its own way and wrote a nameless history line.
TEST_F(MenuCommands, TheSessionEndingWithNoPlayerOpenRecordsNothing)
{
    program.state.CurrentProfile = -1;
    program.state.Score = 40;
    RecordAtSessionEnd(program);
    EXPECT_EQ(StoredPlayed(0), 0);
    EXPECT_FALSE(std::filesystem::exists(directory.File("quinzola-history.tsv")));
    EXPECT_EQ(program.state.GameOver, 1);
}

// The five statistics lines show the recorded game as soon as the game ends.
TEST_F(MenuCommands, TheStatisticsFollowTheRecordedGame)
{
    NearlyFullBoard();
    Settle();
    const QSize client = Client().ClientSize();
    const Rect band = StatisticsBand(client.width(), client.height());
    const QImage before = Picture().copy(band.left, band.top, band.right - band.left, band.bottom - band.top);
    ClickCell(6, 7);
    ClickCell(7, 7);
    ASSERT_EQ(program.state.GameOver, 1);
    Settle();
    const QImage after = Picture().copy(band.left, band.top, band.right - band.left, band.bottom - band.top);
    EXPECT_NE(after, before) << "Lejátszott játékok száma: 1 is on screen";
    program.hooks.RepaintAll();
    Settle();
    EXPECT_EQ(Picture().copy(band.left, band.top, band.right - band.left, band.bottom - band.top), after)
        << "what shows is what a full repaint shows";
}

TEST_F(MenuCommands, SoundSwitchSilencesCuesAndRedrawsNothing)
{
    Settle();
    Command(SoundSwitchCommand);
    EXPECT_TRUE(Client().InvalidRegion().isEmpty());
    media.commands.clear();
    ClickCell(0, 0);
    EXPECT_TRUE(media.commands.empty());
    Command(SoundSwitchCommand);
    ClickCell(0, 0);
    EXPECT_EQ(media.Plays("select.wav"), 1u);
}

TEST_F(MenuCommands, ScoreDisplaySwitchedTwiceRestoresThePicture)
{
    Settle();
    const QImage before = Picture().copy();
    Command(ScoreDisplaySwitchCommand);
    Settle();
    EXPECT_NE(Picture(), before);
    Command(ScoreDisplaySwitchCommand);
    Settle();
    EXPECT_EQ(Picture(), before);
}

TEST_F(MenuCommands, RulesAndVersionBoxes)
{
    WhenModal<QMessageBox>([this](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Játékszabályok"));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->parentWidget(), program.window.get());
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("amíg be nem telik a táb-\nla.")));
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("Játék célja: minél több pontot összeszedni\n\n")));
        ClickBoxButton(box, QStringLiteral("OK"));
    });
    Command(RulesCommand);
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Verzió"));
        EXPECT_EQ(box->text(), QStringLiteral("Quinzola 2.1"));
        EXPECT_EQ(box->parentWidget(), nullptr);
        ClickBoxButton(box, QStringLiteral("OK"));
    });
    Command(VersionCommand);
    Command(99);  // not a menu command: nothing
}

}  // namespace
}  // namespace quinzola
