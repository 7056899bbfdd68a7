// Start-up and the main window, offscreen: the order of start-up, the window itself, a game played
// with mouse releases on the real widget, and resizing.
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <sys/stat.h>

#include "atomic_file.h"
#include "high_score_table.h"
#include "profile_scramble.h"
#include "program_fixture.h"

namespace quinzola {
namespace {

using testing::WhenModal;

// Runs the program's start-up and then the game in its window, with the random numbers scripted
// and the dialogs answered by callbacks. RunGame blocks, so what a test wants done during it is
// registered beforehand, and a callback registers the next box before the click that opens it. The
// outcome is then read from the shared program state, the window, the recorded sounds and the
// files in the test's folder. The tests of play and resizing skip start-up and begin with
// StartGameInWindow, and the menu test builds a bare window with its own message handler.
class MainWindowTest : public testing::ProgramFixture {
protected:
    // Selects the first player and opens it, from inside the player dialog.
    static void OpenFirstPlayer(ProfilesDialog* dialog)
    {
        // The list must hold at least one player, since item(0) is null on an empty list. The
        // tests that call this add Anna first.
        auto* list = qobject_cast<QListWidget*>(DialogControl(*dialog, PlayerListId));
        list->item(0)->setSelected(true);
        qobject_cast<QPushButton*>(DialogControl(*dialog, OpenButtonId))->click();
    }
};

TEST_F(MainWindowTest, StartupChoosesThePlayerBeforeAnyWindowExists)
{
    AddPlayers({"Anna"});
    // The first game is set up inside RunGame, so its random numbers have to be queued before that
    // call.
    ScriptNewGame();
    bool dialogSeen = false;
    WhenModal<ProfilesDialog>([&](ProfilesDialog* dialog) {
        dialogSeen = true;
        EXPECT_EQ(program.window, nullptr);
        OpenFirstPlayer(dialog);
    });
    WhenWindowIsUp([&] {
        MainWindow& window = *program.window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quinzola"));
        EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(window.frameGeometry().size(), QSize(800, 600)) << "no window manager: no frame";
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(window.windowIcon().isNull());
        const QList<QAction*> menus = window.MenuBar()->actions();
        ASSERT_EQ(menus.size(), 3);
        EXPECT_EQ(menus[0]->text(), QStringLiteral("Játék"));
        EXPECT_EQ(menus[1]->text(), QStringLiteral("Beállítások"));
        EXPECT_EQ(menus[2]->text(), QStringLiteral("Statisztika"));
        QStringList items;
        for (QAction* item : menus[0]->menu()->actions()) {
            // The three conditions are joined by "or" and expected false, so an item that meets
            // one of them fails. The empty shortcut also means that Ctrl+N and its like do not
            // work through a shortcut set on these items.
            EXPECT_FALSE(item->isSeparator() || item->isCheckable() || !item->shortcut().isEmpty());
            items << item->text();
        }
        EXPECT_EQ(items, (QStringList{"Új", "Kilépés", "Szabályok", "Játékosváltás", "Legjobb eredmények", "Verzió",
                                      "Hang ki/be", "Pontszám megjelenés ki/be"}));
        // Already showing the new game: five balls and the preview.
        EXPECT_EQ(testing::BallCount(program.state), 5);
        // The opening puts balls in columns 0 to 4 of the top row, with the colours 0, 1, 0, 1, 0.
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(CellShows(k, 0, static_cast<CellCode>(k % 2))) << k;
        }
        EXPECT_EQ(testing::PixelAt(Picture(), 5, Picture().height() - 5), 0x000000u) << "black class background";
    });
    EXPECT_EQ(RunGame(program), 0);
    // The checks in the callback run only if the dialog opens. This flag makes a start-up without
    // the dialog fail instead of passing unchecked.
    EXPECT_TRUE(dialogSeen);
    EXPECT_STREQ(program.state.ProfileStats.Name, "Anna");
}

TEST_F(MainWindowTest, UnreadableResourcesEndStartupWithAnErrorBoxAfterThePlayerIsChosen)
{
    AddPlayers({"Anna"});
    ScriptNewGame();
    bool boxSeen = false;
    WhenModal<ProfilesDialog>([&](ProfilesDialog* dialog) {
        // The error box comes up after the dialog has closed, while RunGame still blocks, so its
        // handler is registered here, before the player is opened.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            boxSeen = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Quinzola"));
            EXPECT_EQ(box->text(), QStringLiteral("Hiba történt egy bitkép betöltésekor!"));
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(program.window, nullptr);
            testing::ClickBoxButton(box, QStringLiteral("OK"));
        });
        OpenFirstPlayer(dialog);
    });
    // The extra argument makes loading a bitmap fail. No WhenWindowIsUp is registered, because
    // start-up ends before a window is made, and RunGame still returns 0.
    EXPECT_EQ(RunGame(program, {QStringLiteral("nincs-ilyen-bitkép")}), 0);
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(program.window, nullptr);
    EXPECT_EQ(random.Remaining(), 0u) << "the first game was set up before the box";
}

// A profiles.ini the player may still recover is reported before the player dialog, and nothing in the
// dialog writes over it.
TEST_F(MainWindowTest, AnUnusableProfileFileIsReportedFirstAndNeverWritten)
{
    // XOR with the same key twice gives the byte back, so these bytes unscramble to 300000 line
    // ends and no player.
    const std::string damaged(300000, static_cast<char>('\n' ^ ProfileScrambleKey));
    testing::WriteBytes(directory.File("profiles.ini"), damaged);
    ScriptNewGame();
    bool boxSeen = false;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        boxSeen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Quinzola"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("A(z) "))) << box->text().toStdString();
        EXPECT_TRUE(box->text().contains(QStringLiteral("profiles.ini fájl nem olvasható!")));
        // The boxes open from one another: error box, player dialog, name dialog, refusal. Each
        // handler is registered in the one before it, ahead of the click that opens its box.
        WhenModal<ProfilesDialog>([&](ProfilesDialog* dialog) {
            EXPECT_EQ(qobject_cast<QListWidget*>(DialogControl(*dialog, PlayerListId))->count(), 0);
            WhenModal<NewProfileDialog>([](NewProfileDialog* named) {
                testing::TypeText(named->findChild<QLineEdit*>(QString::number(NameBoxId)), QStringLiteral("Éva"));
                // The player is not made, and the dialog says why.
                WhenModal<QMessageBox>([](QMessageBox* why) {
                    EXPECT_TRUE(why->text().startsWith(QStringLiteral("Új játékos nem hozható létre"))) << why->text().toStdString();
                    testing::ClickBoxButton(why, QStringLiteral("OK"));
                }, named);
                // This click returns after the refusal box has been answered, so that handler has
                // to be in place by now.
                qobject_cast<QPushButton*>(DialogControl(*named, NewProfileOkId))->click();
            }, dialog);
            qobject_cast<QPushButton*>(DialogControl(*dialog, NewPlayerButtonId))->click();
            qobject_cast<QPushButton*>(DialogControl(*dialog, QuitButtonId))->click();
            dialog->done(1);  // the test's quit does not end the process
        });
        testing::ClickBoxButton(box, QStringLiteral("OK"));
    });
    WhenWindowIsUp([] {});
    EXPECT_EQ(RunGame(program), 0);
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(quits, 1);
    // Comparing all the bytes shows that neither start-up nor the attempt to add a player touched
    // the file.
    EXPECT_EQ(testing::ReadBytes(directory.File("profiles.ini")), damaged);
    // Start-up turned these refusals on. They are lifted here so that they do not carry over into
    // later tests.
    RefuseProfileWrites(false);
    RefuseHighScoreWrites(false);
}

// A profiles.ini that can be read but not written, or that is no file at all, is reported before the
// player dialog: the read-only one shows its players and stays writable later, the other is refused.
TEST_F(MainWindowTest, AProfileFileThatTakesNoSaveIsReportedFirst)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* said;
        int players;
        bool refused;
        bool searched = false;  // found along the search path (here: the current folder), not given
    };
    // A folder and a pipe both exist under the right name but are not regular files. The pipe
    // matters on its own: a plain open for reading waits until somebody opens it for writing, so
    // start-up has to look at the kind of file before it reads. The last case repeats the folder,
    // found by searching instead of by a given path.
    for (const Case& c : {
             Case{"ReadOnly",
                  [this](const std::string& path) {
                      // The player is written before the mode changes, as the file takes no more
                      // writing afterwards. AddPlayers is not handed the path; it relies on
                      // program.profiles pointing to the same file.
                      AddPlayers({"Anna"});
                      ::chmod(path.c_str(), 0444);
                  },
                  "profiles.ini fájl csak olvasható!", 1, false},
             Case{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                  "Ez nem közönséges fájl.", 0, true},
             Case{"Pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }, "Ez nem közönséges fájl.", 0,
                  true},
             Case{"FolderInTheCurrentFolder", [](const std::string& path) { std::filesystem::create_directory(path); },
                  "Ez nem közönséges fájl.", 0, true, true},
         }) {
        SCOPED_TRACE(c.name);
        const std::string path = directory.File("profiles.ini");
        const std::filesystem::path startFolder = std::filesystem::current_path();
        if (c.searched) {
            // Without a fixed path the program has to search for the file, and the current folder
            // is moved to where the file will be, so that the search can find it.
            program.profiles.fixed.reset();
            std::filesystem::current_path(directory.Path());
        }
        // The case before may have left a file, a folder or a pipe under this name. remove_all
        // takes them all and does not mind when nothing is there.
        std::filesystem::remove_all(path);
        c.make(path);
        // RunGame has to start without a window, as a fresh program does. The view is cleared as
        // well, so that it does not keep pointing to the window destroyed here.
        program.window.reset();
        program.view.SetWindow(nullptr);
        ScriptNewGame();
        bool boxSeen = false;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            boxSeen = true;
            EXPECT_TRUE(box->text().contains(QString::fromUtf8(c.said))) << box->text().toStdString();
            WhenModal<ProfilesDialog>([&](ProfilesDialog* dialog) {
                EXPECT_EQ(qobject_cast<QListWidget*>(DialogControl(*dialog, PlayerListId))->count(), c.players);
                // Closes the dialog without opening a player; the start-up still goes on to the
                // window.
                dialog->done(1);
            });
            testing::ClickBoxButton(box, QStringLiteral("OK"));
        });
        WhenWindowIsUp([] {});
        EXPECT_EQ(RunGame(program), 0);
        EXPECT_TRUE(boxSeen);
        // Compares two truth values: whether CreateProfile was turned down by the refusal, and
        // whether the case expects that. For the read-only file another error would also satisfy
        // it, as long as it is not WritesRefused.
        EXPECT_EQ(CreateProfile(program.profiles.Find().value_or(path), "Dani") == MakeError(FileProblem::WritesRefused),
                  c.refused);
        // Lifted after the CreateProfile check, which depends on the refusal, and before the next
        // case, which must start without it.
        RefuseProfileWrites(false);
        RefuseHighScoreWrites(false);
        ::chmod(path.c_str(), 0644);
        // The current folder belongs to the whole process, so it is put back before another case
        // or test runs.
        std::filesystem::current_path(startFolder);
        program.profiles.fixed = path;
    }
}

// A read-only table is reported before the player dialog, as a read-only profiles.ini is, and shows what it
// holds rather than the default table.
TEST_F(MainWindowTest, AReadOnlyTableIsReportedAndShownAsItIs)
{
    // This state serves only to encode a table for the file; the program's own state is not
    // touched. Since the contents are a proper table, the file's mode is all that start-up has to
    // report.
    GameState table;
    table.HighScoreTable[0].score = 500;
    CopyText(table.HighScoreTable[0].name, "Anna");
    const std::string path = directory.File("quinzola.hsc");
    testing::WriteBytes(path, EncodeHighScores(table));
    ::chmod(path.c_str(), 0444);
    ScriptNewGame();
    bool boxSeen = false;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        boxSeen = true;
        EXPECT_TRUE(box->text().contains(QStringLiteral("quinzola.hsc fájl csak olvasható!"))) << box->text().toStdString();
        WhenModal<ProfilesDialog>([&](ProfilesDialog* dialog) { dialog->done(1); });
        testing::ClickBoxButton(box, QStringLiteral("OK"));
    });
    WhenWindowIsUp([] {});
    EXPECT_EQ(RunGame(program), 0);
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(program.state.TopScore, 500);
    EXPECT_STREQ(program.state.TopName, "Anna");
    ::chmod(path.c_str(), 0644);
}

// Each item, chosen as the player chooses it, sends its own command to the window procedure.
TEST(MainWindowMenu, EveryItemSendsItsOwnCommand)
{
    // Declared before the window, so it is destroyed after it and the handler's reference stays
    // valid for the window's whole life.
    std::vector<std::uint32_t> sent;
    MainWindow window([&sent](const WindowMessage& message) {
        // A window passes on other kinds of message too, which would spoil the list of commands.
        if (message.kind == MessageKind::Command) {
            sent.push_back(message.wParam);
        }
    });
    QStringList texts;
    for (QAction* menu : window.MenuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            texts << item->text();
            item->trigger();
        }
    }
    EXPECT_EQ(texts, (QStringList{"Új", "Kilépés", "Szabályok", "Játékosváltás", "Legjobb eredmények", "Verzió",
                                  "Hang ki/be", "Pontszám megjelenés ki/be", "Jelek a golyókon", "Gyors mozgás",
                                  "Elérhető mezők", "Nagyítás az ablakkal", "Mezők nevei a tábla szélén", "Teljes képernyő",
                                  "Fejlődésem"}));
    // The ids follow the order of the items, not of the numbers: the fourth item, "Játékosváltás",
    // sends 106, and the thirteenth sends 206 ahead of 205. Moving an item in the menu changes
    // both lists.
    EXPECT_EQ(sent,
              (std::vector<std::uint32_t>{101, 102, 103, 106, 104, 105, 107, 108, 201, 202, 203, 204, 206, 205, 301}));
}

TEST_F(MainWindowTest, AGamePlayedWithMouseReleases)
{
    StartGameInWindow();
    testing::SetBoard(program.state,
                      ".........\n.........\n0000.....\n.........\n.........\n......0..\n.........\n.........\n........1");
    // With 100000 in first place, the 10 points of this game cannot pass it.
    program.state.HighScoreTable[0].score = 100000;
    Client().InvalidateAll(true);
    Client().UpdateWindow();

    struct Frame {
        std::uint32_t milliseconds;
        bool ballUnderCross;
    };
    std::vector<Frame> frames;
    program.view.SetPause([&](std::uint32_t milliseconds) {
        // The yellow ball stands on the selected cell, with the cross drawn over it.
        const CellPos at = program.state.Selection;
        // A negative column means that nothing is selected. The conditions below then stop at
        // their first part, so no pixel is looked up for a cell that does not exist.
        const QPoint centre = at.column >= 0 ? CellCentre(at.column, at.row) : QPoint();
        const bool onCell = at.column >= 0 && testing::PixelAt(Picture(), centre.x() + 6, centre.y() + 6) == 0x00FFFFu &&
                            testing::PixelAt(Picture(), centre.x(), centre.y() + 8) == 0x000000u;
        frames.push_back({milliseconds, onCell});
    });

    ClickCell(6, 5);
    EXPECT_EQ(media.Plays("select.wav"), 1u);
    ClickCell(4, 2);  // completes the row
    const std::size_t steps = media.Plays("move.wav");
    // From (6, 5) to (4, 2) is 2 columns and 3 rows, so no walk is shorter than 5 steps. Stopping
    // here on fewer also keeps the unsigned steps - 1 below from wrapping round at 0.
    ASSERT_GE(steps, 5u);
    const auto walkFrames = std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return f.milliseconds == 50; });
    EXPECT_EQ(static_cast<std::size_t>(walkFrames), steps - 1) << "a repaint and a pause between steps, none after the last";
    // Takes the first walkFrames entries as the walk, which holds because the walk's pauses come
    // before the effect's.
    EXPECT_TRUE(std::all_of(frames.begin(), frames.begin() + walkFrames, [](const Frame& f) { return f.ballUnderCross; }));
    // The pause length tells the two kinds of frame apart: 50 for the walk, 20 for the removal.
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return f.milliseconds == 20; }), 15);
    EXPECT_EQ(program.state.Score, 10);
    EXPECT_EQ(media.Plays("pickup.wav"), 1u);
    Settle();
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(CellShows(c, 2, EmptyCell)) << c;
    }

    // A move that removes nothing: the three preview balls drop.
    random.Cell(0, 8).Cell(1, 8).Cell(2, 8).Numbers({0, 0, 0});
    ClickCell(8, 8);
    ClickCell(8, 7);
    Settle();
    EXPECT_TRUE(CellShows(8, 7, 1));
    // The numbers scripted for this move are all 0, so the colours 2, 3 and 4 come from the
    // preview that was already there. The zeros are drawn for the preview after it.
    EXPECT_TRUE(CellShows(0, 8, 2));
    EXPECT_TRUE(CellShows(1, 8, 3));
    EXPECT_TRUE(CellShows(2, 8, 4));
    EXPECT_EQ(media.Plays("Next.wav"), 3u);
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(MainWindowTest, ResizingRecentresTheBoardAndRepaintsEverything)
{
    StartGameInWindow();
    Settle();  // the window has taken its outer size
    const BoardOriginPoint before = program.state.BoardOrigin;
    program.window->resize(1000, 760);
    Settle();
    const QSize client = Client().ClientSize();
    // The board is 9 cells of 32 pixels, 288 in all, so half of it is 144. A client width of 1000
    // would give 500 - 144 = 356. The size is read from the client area, since the window's own
    // height also includes the menu bar.
    EXPECT_EQ(program.state.BoardOrigin.BoardX, client.width() / 2 - 144);
    EXPECT_EQ(program.state.BoardOrigin.BoardY, client.height() / 2 - 144);
    EXPECT_NE(program.state.BoardOrigin.BoardX, before.BoardX);
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(CellShows(k, 0, static_cast<CellCode>(k % 2))) << k;
    }
    // This point lies just inside the old board's left edge. The wider window moves the board to
    // the right, so the point is now background and must have been erased.
    EXPECT_EQ(testing::PixelAt(Picture(), before.BoardX + 1, before.BoardY + 100), 0x000000u) << "the old board is erased";
    EXPECT_EQ(program.view.BoardRectStored(), BoardRectAt(program.state.BoardOrigin));
}

}  // namespace
}  // namespace quinzola
