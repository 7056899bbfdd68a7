// What a screen reader is given, read in-process through Qt's accessible interfaces: the cells' names and
// the announcement of a turn, in both languages, and the names of the dialogs' fields.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include "board_accessibility.h"
#include "program_fixture.h"
#include "record_dialog.h"
#include "screen_reader.h"
#include "spoken_texts.h"
#include "translations.h"
#include "turn_narration.h"

namespace quinzola {
namespace {

using testing::WhenModal;

class Accessibility : public testing::ProgramFixture {
protected:
    Accessibility() { QAccessible::setActive(true); }
    ~Accessibility() override
    {
        QAccessible::setActive(false);
        RemoveTranslations();
    }
    void UseLanguage(const char* locale)
    {
        RemoveTranslations();
        if (*locale != '\0') {
            ASSERT_EQ(InstallTranslations(QLocale(QString::fromLatin1(locale))), QStringLiteral("en"));
        }
    }
    QAccessibleInterface* Board() { return QAccessible::queryAccessibleInterface(&Client())->child(0); }
    QString CellNameRead(int column, int row)
    {
        return Board()->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
    }
    void PressKey(int key) { Client().Dispatch({MessageKind::KeyDown, static_cast<std::uint32_t>(key)}); }
};

TEST_F(Accessibility, TheBoardIsATableOfCellsNamedInTheInterfaceLanguage)
{
    struct Case {
        const char* locale;
        int column;
        int row;
        bool selected;
        const char* name;
    };
    for (const Case& c : {
             Case{"", 4, 2, false, "piros E3"},
             Case{"", 4, 2, true, "piros E3, kijelölve"},
             Case{"", 0, 8, false, "üres A9"},
             Case{"en_US", 4, 2, false, "red E3"},
             Case{"en_US", 4, 2, true, "red E3, selected"},
             Case{"en_US", 0, 8, false, "empty A9"},
         }) {
        SCOPED_TRACE(c.name);
        UseLanguage(c.locale);
        if (!program.window) {
            StartGameInWindow();
        }
        testing::SetBoard(program.state, ".........\n.........\n....4....\n.........\n.........\n.........\n.........\n"
                                         ".........\n.........");
        program.state.Selection = c.selected ? CellPos{4, 2} : CellPos{};
        // A filler with a table's interface, its cells without a table cell's: Orca reads a "table" row by
        // row, nine cells a step, and names a panel each time the focus comes back through it. Orca 43
        // (with Qt before 6.8) brailles a cell only within a table, a list item alone.
        ASSERT_EQ(Board()->role(), QAccessible::Client);
        ASSERT_EQ(Board()->tableInterface()->rowCount(), 9);
        QAccessibleInterface* cell = Board()->tableInterface()->cellAt(c.row, c.column);
        EXPECT_EQ(cell->role(), SayNeedsCut ? QAccessible::ListItem : QAccessible::Cell);
        EXPECT_EQ(cell->tableCellInterface(), nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(Board()->indexOfChild(cell), c.row * BoardSize + c.column);
    }
}

// A turn is told once, after it has ended: the move, the removal or the new balls, the score.
TEST_F(Accessibility, ATurnIsAnnouncedInTheOrderItHappened)
{
    struct Case {
        const char* name;
        const char* locale;
        std::string_view board;
        CellPos from;
        CellPos to;
        const char* heard;
    };
    constexpr std::string_view LineOfFour =
        ".........\n.........\n0000.....\n.........\n.........\n......0..\n.........\n.........\n.........";
    constexpr std::string_view LoneBall =
        ".........\n.........\n.........\n.........\n.........\n......0..\n.........\n.........\n.........";
    // The first new ball completes the bottom row.
    constexpr std::string_view LoneBallAndLineOfFour =
        ".........\n.........\n.........\n.........\n.........\n......0..\n.........\n.........\n0000.....";
    for (const Case& c : {
             Case{"RemovalHu", "", LineOfFour, {6, 5}, {4, 2},
                  "5 sárga eltűnt, A3–E3, 10 pont. Pontszám: 10."},
             Case{"RemovalEn", "en_US", LineOfFour, {6, 5}, {4, 2},
                  "5 yellow removed, A3 to E3, 10 points. Score: 10."},
             Case{"DropsHu", "", LoneBall, {6, 5}, {6, 0},
                  "Új: kék I9, lila A9, piros I1."},
             Case{"RemovalByADropHu", "", LoneBallAndLineOfFour, {6, 5}, {6, 0},
                  "Új: sárga E9, kék I9, piros I1. 5 sárga eltűnt, A9–E9, 10 pont. Pontszám: 10."},
             Case{"NoRouteEn", "en_US",
                  ".........\n.........\n.........\n.........\n.........\n.....000.\n.....0.0.\n.....000.\n.........",
                  {5, 5}, {6, 6}, "No path leads there."},
         }) {
        SCOPED_TRACE(c.name);
        UseLanguage(c.locale);
        program.window.reset();
        program.view.SetWindow(nullptr);
        StartGameInWindow();
        testing::SetBoard(program.state, c.board);
        program.state.HighScoreTable[HighScoreCount - 1].score = 100000;
        if (c.board == LoneBall) {
            random.Cell(8, 8).Cell(0, 8).Cell(8, 0).Numbers({0, 0, 0});  // the drops, then the new preview
        }
        if (c.board == LoneBallAndLineOfFour) {
            program.state.NextBalls = {0, 2, 4};
            random.Cell(4, 8).Cell(8, 8).Cell(8, 0).Numbers({0, 0, 0});
        }
        ClickCell(c.from.column, c.from.row);
        EXPECT_TRUE(BoardAnnouncement(Client()).startsWith(QStringLiteral("Kiválasztva: sárga.")) ||
                    BoardAnnouncement(Client()).startsWith(QStringLiteral("Selected: yellow.")))
            << BoardAnnouncement(Client()).toStdString();
        EXPECT_TRUE(CellNameRead(c.from.column, c.from.row).endsWith(QStringLiteral(", kijelölve")) ||
                    CellNameRead(c.from.column, c.from.row).endsWith(QStringLiteral(", selected")));
        ClickCell(c.to.column, c.to.row);
        EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), c.heard);
    }
}

TEST_F(Accessibility, AMoveIsToldAtTheClickAndPlaysOutAsTold)
{
    StartGameInWindow();
    testing::SetBoard(program.state,
                      ".........\n.........\n.........\n.........\n.........\n......0..\n.........\n.........\n.........");
    program.state.HighScoreTable[HighScoreCount - 1].score = 100000;
    random.Cell(8, 8).Cell(0, 8).Cell(8, 0).Numbers({0, 0, 0});
    ClickCell(6, 5);
    QStringList toldAtStep;  // what a screen reader has been told as each step of the walk sounds
    media.onCommand = [&](std::string_view command) {
        if (command.rfind("open move.wav", 0) == 0) {
            toldAtStep << BoardAnnouncement(Client());
        }
    };
    ClickCell(6, 0);
    media.onCommand = nullptr;
    const QString heard = QStringLiteral("Új: kék I9, lila A9, piros I1.");
    EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), heard.toStdString());
    // The walk's first step already has the whole turn told.
    ASSERT_FALSE(toldAtStep.isEmpty());
    EXPECT_EQ(toldAtStep.front().toStdString(), heard.toStdString());
    // The real turn drew the numbers the foretold one did: the balls are where it said.
    for (const auto& [column, row] : {std::pair{8, 8}, std::pair{8, 0}, std::pair{0, 8}}) {
        EXPECT_NE(program.state.Board[CellIndex(column, row)], EmptyCell) << column << "," << row;
    }
}

TEST_F(Accessibility, TheGamesEndIsToldWithTheScoreAndTheTable)
{
    struct Case {
        const char* locale;
        bool entersTable;
        const char* ending;
    };
    for (const Case& c : {Case{"", false, "Vége a játéknak, 0 pont. Nem került fel az eredményjelzőre."},
                          Case{"", true, "Vége a játéknak, 0 pont. Felkerült az eredményjelzőre."},
                          Case{"en_US", false, "Game over, 0 points. It did not make the high-score table."},
                          Case{"en_US", true, "Game over, 0 points. It made the high-score table."}}) {
        SCOPED_TRACE(c.ending);
        UseLanguage(c.locale);
        EXPECT_EQ(GameEndText(0, c.entersTable), QString::fromUtf8(c.ending));
    }
    // The whole turn through the window, the last drop filling the board.
    UseLanguage("");
    AddPlayers({"Anna"});
    OpenPlayer(0);
    StartGameInWindow();
    NearlyFullBoard();
    for (HighScoreEntry& entry : program.state.HighScoreTable) {
        entry.score = 100000;
    }
    ClickCell(6, 7);
    QStringList toldAtStep;  // with no record dialog to come, the end is told at the click
    media.onCommand = [&](std::string_view command) {
        if (command.rfind("open move.wav", 0) == 0) {
            toldAtStep << BoardAnnouncement(Client());
        }
    };
    ClickCell(7, 7);
    media.onCommand = nullptr;
    EXPECT_TRUE(BoardAnnouncement(Client()).startsWith(QStringLiteral("Új: ")));
    EXPECT_TRUE(BoardAnnouncement(Client())
                    .endsWith(QStringLiteral(". Vége a játéknak, 0 pont. Nem került fel az eredményjelzőre.")))
        << BoardAnnouncement(Client()).toStdString();
    ASSERT_FALSE(toldAtStep.isEmpty());
    EXPECT_EQ(toldAtStep.front().toStdString(), BoardAnnouncement(Client()).toStdString());
}

TEST_F(Accessibility, TheScoreAndThePreviewAreReadOnDemandAndEveryPaintedPartHasAName)
{
    StartGameInWindow();
    program.state.Score = 42;
    program.state.TopScore = 450;
    PressKey(Qt::Key_S);
    EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), "42, 450: kék lila piros.")
        << "no word the player knows already";
    UseLanguage("en_US");
    PressKey(Qt::Key_S);
    EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), "42, 450: blue purple red.");
    UseLanguage("");

    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(&Client());
    QStringList names;
    for (int i = 1; i < area->childCount(); ++i) {
        names << area->child(i)->text(QAccessible::Name);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("Következő golyók: kék, lila, piros")));
    EXPECT_TRUE(names.contains(QStringLiteral("Pontszám: 42")));
    EXPECT_TRUE(names.contains(QStringLiteral("Lejátszott játékok száma: 0")));
    EXPECT_EQ(area->child(area->childCount() - 1)->role(), QAccessible::StatusBar);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(program.window.get())->role(), QAccessible::Window);
}

// No key on the board goes unanswered and no answer is stale: an empty cell clicked with no ball chosen,
// the board, the cursor's row and column at a glance, a full board's S and Space, a new game's balls, and
// the sound switch with its state.
TEST_F(Accessibility, EveryKeyIsAnsweredWithWhatHoldsNow)
{
    StartGameInWindow();
    EXPECT_EQ(BoardAnnouncement(Client()).toStdString(),
              "Új játék. sárga A1, C1, E1; zöld B1, D1; 76 üres. Következő golyók: kék, lila, piros.")
        << "the first game's balls are told once the board has the focus";
    testing::SetBoard(program.state, ".........\n.........\n.........\n.........\n1...4...2\n.........\n.........\n"
                                     ".........\n....0....");
    struct Case {
        const char* name;
        std::function<void()> action;
        const char* heard;
    };
    for (const Case& c : {
             Case{"EmptyCellNoSelection", [this] { ClickCell(0, 0); }, "Üres mező. Előbb válassz ki egy golyót."},
             Case{"WholeBoard", [this] { PressKey(Qt::Key_B); },
                  "sárga E9; zöld A5; kék I5; piros E5; 77 üres."},
             Case{"RowOfTheCursor", [this] { PressKey(Qt::Key_R); },
                  "5. sor: zöld A5, piros E5, kék I5, 6 üres."},
             Case{"ColumnOfTheCursor", [this] { PressKey(Qt::Key_C); }, "E oszlop: piros E5, sárga E9, 7 üres."},
             Case{"SoundOff", [this] { Command(SoundSwitchCommand); }, "Hang kikapcsolva."},
             Case{"SoundOn", [this] { Command(SoundSwitchCommand); }, "Hang bekapcsolva."},
             Case{"ScoreAfterTheEnd",
                  [this] {
                      program.state.GameOver = 1;
                      program.state.Score = 30;
                      PressKey(Qt::Key_S);
                  },
                  "Vége a játéknak, 30 pont. Új játék: Ctrl+N."},
             Case{"SpaceAfterTheEnd",
                  [this] {
                      PressKey(Qt::Key_B);  // something else first, so the answer is the click's own
                      ClickCell(4, 4);
                  },
                  "Vége a játéknak, 30 pont. Új játék: Ctrl+N."},
             Case{"NewGame",
                  [this] {
                      ScriptNewGame();
                      Command(NewGameCommand);  // the game is over: no question
                  },
                  "Új játék. sárga A1, C1, E1; zöld B1, D1; 76 üres. Következő golyók: kék, lila, piros."},
         }) {
        SCOPED_TRACE(c.name);
        c.action();
        EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), c.heard);
    }
    QMenu* game = program.window->MenuBar()->actions().at(0)->menu();
    const QList<QAction*> items = game->actions();
    const auto sound =
        std::find_if(items.begin(), items.end(), [](QAction* a) { return a->data().toInt() == SoundSwitchCommand; });
    ASSERT_NE(sound, items.end());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(game)->child(static_cast<int>(sound - items.begin()))->text(QAccessible::Name),
              QStringLiteral("Hang ki/be, most be"));
}

// The cursor's cell is the accessible focus, so a screen reader reads it as soon as the cursor moves.
TEST_F(Accessibility, TheCursorsCellIsTheFocus)
{
    StartGameInWindow();
    Client().setFocus();
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(&Client());
    EXPECT_EQ(area->focusChild(), nullptr);
    PressKey(Qt::Key_Right);  // shows the cursor on the centre cell
    PressKey(Qt::Key_Right);
    ASSERT_NE(area->focusChild(), nullptr);
    EXPECT_EQ(area->focusChild()->text(QAccessible::Name), QStringLiteral("üres F5"));
}

// Any cell in three keys at most: a digit for the row, Home and End, Page Up and Page Down, and G with a
// cell's name in either order; a key that is no part of a name ends the asking.
TEST_F(Accessibility, AnyCellIsReachedInAFewKeys)
{
    StartGameInWindow();
    Client().setFocus();
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(&Client());
    const auto focused = [area] { return area->focusChild() ? area->focusChild()->text(QAccessible::Name).toStdString() : ""; };
    struct Case {
        std::vector<int> keys;
        const char* focus;
    };
    for (const Case& c : {Case{{Qt::Key_G, Qt::Key_H, Qt::Key_7}, "üres H7"}, Case{{Qt::Key_2}, "üres H2"},
                          Case{{Qt::Key_Home}, "üres A2"}, Case{{Qt::Key_End}, "üres I2"}, Case{{Qt::Key_PageUp}, "üres I1"},
                          Case{{Qt::Key_PageDown}, "üres I9"}, Case{{Qt::Key_G, Qt::Key_1, Qt::Key_C}, "sárga C1"},
                          Case{{Qt::Key_G, Qt::Key_Escape, Qt::Key_B}, "sárga C1"}}) {
        for (const int key : c.keys) {
            PressKey(key);
        }
        EXPECT_EQ(focused(), c.focus) << "after " << c.keys.size() << " keys";
    }
    EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), "sárga A1, C1, E1; zöld B1, D1; 76 üres.")
        << "B after the asking ended reads the board";
    PressKey(Qt::Key_G);
    EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), "Melyik mező?");
    PressKey(Qt::Key_R);
    EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), "1. sor: sárga A1, zöld B1, sárga C1, zöld D1, sárga E1, 4 üres.")
        << "a key that names no cell is answered as usual";
}

// What a sighted player sees at a glance, on a key each: the runs building (L), and where the selected
// ball can go (M), the shorter way.
TEST_F(Accessibility, TheRunsAndWhereTheBallCanGoAreToldOnTheirKeys)
{
    StartGameInWindow();
    struct Case {
        const char* language;
        const char* board;
        CellPos selected;
        int key;
        const char* heard;
    };
    const char* const runs = "000......\n.........\n..1......\n..1......\n..1......\n.........\n.........\n.........\n.........";
    const char* const walled = "0...2....\n222222222\n.........\n.........\n.........\n.........\n.........\n.........\n.........";
    const char* const corner = "0........\n.........\n.........\n.........\n.........\n.........\n.........\n........2\n.......2.";
    const char* const stuck = "02.......\n2........\n.........\n.........\n.........\n.........\n.........\n.........\n.........";
    for (const Case& c : {Case{"", runs, {-1, -1}, Qt::Key_L, "sárga A1–C1 (szabad: D1); zöld C3–C5 (szabad: C2, C6)."},
                          Case{"en_US", runs, {-1, -1}, Qt::Key_L, "yellow A1 to C1 (free: D1); green C3 to C5 (free: C2, C6)."},
                          Case{"", walled, {-1, -1}, Qt::Key_L, "Nincs három egy sorban."},
                          Case{"", runs, {-1, -1}, Qt::Key_M, "Nincs kijelölt golyó."},
                          Case{"", runs, {0, 0}, Qt::Key_M, "Bárhová léphet."},
                          Case{"", walled, {0, 0}, Qt::Key_M, "Ide léphet: B1–D1."},
                          Case{"en_US", walled, {0, 0}, Qt::Key_M, "It can go to B1 to D1."},
                          Case{"", corner, {0, 0}, Qt::Key_M, "Bárhová, kivéve: I9."},
                          Case{"", stuck, {0, 0}, Qt::Key_M, "Nem léphet sehová."}}) {
        SCOPED_TRACE(std::string(c.board) + " " + c.language);
        UseLanguage(c.language);
        testing::SetBoard(program.state, c.board);
        program.state.Selection = c.selected;
        PressKey(c.key);
        EXPECT_EQ(BoardAnnouncement(Client()).toStdString(), c.heard);
    }
}

// Orca says "checked" for a checked menu item and nothing for one that is off, so an option that is off
// says so in its name; the menu still counts it among its items.
TEST_F(Accessibility, EveryOptionItemSaysWhetherItIsOnAndEachMenuIsNamedByItsFirstItem)
{
    StartGameInWindow();
    QMenu* options = program.window->MenuBar()->actions().at(1)->menu();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(options);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("Beállítások"));
    ASSERT_EQ(menu->childCount(), options->actions().size());
    const auto item = [&](int index) { return menu->child(index); };
    // Qt 6.8's bridge passes on that an item can be checked, and the screen reader says "not checked" itself.
    constexpr bool saidByScreenReader = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    const QString off = saidByScreenReader ? QString() : QStringLiteral(", nincs bejelölve");
    for (int i = 0; i < menu->childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item(i)->role(), QAccessible::MenuItem);
        EXPECT_EQ(menu->indexOfChild(item(i)), i) << "a screen reader drops an item its menu does not count";
        EXPECT_EQ(item(i)->text(QAccessible::Name), options->actions().at(i)->text() + off);
        EXPECT_FALSE(item(i)->state().checked);
        EXPECT_TRUE(item(i)->state().checkable);
    }
    Command(SymbolsOptionCommand);
    EXPECT_EQ(item(0)->text(QAccessible::Name), QStringLiteral("Jelek a golyókon"));
    EXPECT_TRUE(item(0)->state().checked);
    // A plain command reads as its text, with no state.
    QMenu* game = program.window->MenuBar()->actions().at(0)->menu();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(game)->child(0)->text(QAccessible::Name), QStringLiteral("Új"));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(game)->child(0)->state().checkable);
    // Reached from the next or the last menu, a menu opens on its first item, which names it.
    for (QAction* bar : program.window->MenuBar()->actions()) {
        SCOPED_TRACE(bar->text().toStdString());
        QAccessibleInterface* opened = QAccessible::queryAccessibleInterface(bar->menu());
        EXPECT_EQ(opened->child(0)->text(QAccessible::Description).toStdString(),
                  bar->menu()->title().remove(QLatin1Char('&')).toStdString() + " menü");
        for (int i = 1; i < opened->childCount(); ++i) {
            EXPECT_EQ(opened->child(i)->text(QAccessible::Description).toStdString(), "") << i;
        }
    }
    UseLanguage("en_US");
    program.window.reset();
    program.view.SetWindow(nullptr);
    StartGameInWindow();
    options = program.window->MenuBar()->actions().at(1)->menu();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(options)->child(1)->text(QAccessible::Name),
              saidByScreenReader ? QStringLiteral("Fast moves") : QStringLiteral("Fast moves, not checked"));
}

TEST_F(Accessibility, LabelsNameTheFieldsTheyStandBefore)
{
    AddPlayers({"Anna"});
    ProfilesDialog profiles(program.state, [] {}, program.profiles);
    const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    EXPECT_EQ(name(DialogControl(profiles, PlayerListId)), QStringLiteral("Játékosok"));
    EXPECT_EQ(name(DialogControl(profiles, DataBoxId)), QStringLiteral("Adatok"));
    NewProfileDialog newProfile(&profiles, program.profiles);
    EXPECT_EQ(name(DialogControl(newProfile, NameBoxId)), QStringLiteral("Új játékos:"));
    RecordDialog record(program.state, nullptr);
    EXPECT_EQ(name(record.NameBox()), QStringLiteral("Írd be a neved:"));
}

}  // namespace
}  // namespace quinzola
