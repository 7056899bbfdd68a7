// The English translation: chosen from the user's languages, complete in the windows and boxes a player
// sees, and without any effect on what the game stores.
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "ball_placement.h"
#include "case_names.h"
#include "main_window.h"
#include "menu_commands.h"
#include "program_fixture.h"
#include "record_dialog.h"
#include "translations.h"
#include "shown_names.h"
#include "spoken_texts.h"
#include "statistics_lines.h"

namespace quinzola {
namespace {

using testing::ClickBoxButton;
using testing::WhenModal;

// Adds to the program fixture a way to read the first menu and a clean end for every test: an
// installed translation belongs to the whole application, not to one Program, and would otherwise
// reach the tests that follow.
class Translations : public testing::ProgramFixture {
protected:
    // Done in the destructor so that it also happens when a failed ASSERT leaves a test early.
    ~Translations() override { RemoveTranslations(); }
    // The first menu's title, followed by its items in menu order. The option and statistics menus
    // are not read.
    QStringList MenuTexts() const
    {
        QStringList texts{program.window->MenuBar()->actions().front()->text()};
        for (QAction* item : program.window->MenuBar()->actions().front()->menu()->actions()) {
            texts << item->text();
        }
        return texts;
    }
};

// Hungarian is the language the texts are written in: it, "C", and languages without a translation
// keep them; English, in any country, gets the translation.
TEST_F(Translations, TheLanguageFollowsTheUsersLocale)
{
    struct Case {
        const char* name;
        const char* locale;
        const char* installed;
    };
    for (const Case& c : {Case{"C", "C", ""}, Case{"Hungarian", "hu_HU", ""}, Case{"AmericanEnglish", "en_US", "en"},
                          Case{"BritishEnglish", "en_GB", "en"}, Case{"German", "de_DE", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstallTranslations(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.installed));
        // translate() gives the source text back when no installed translator knows it, so the
        // Hungarian word is what a locale without a translation must show.
        EXPECT_EQ(QCoreApplication::translate("MainWindow", "Kilépés"),
                  QString::fromUtf8(*c.installed != '\0' ? "Quit" : "Kilépés"));
        // Without this the outcome of a row could depend on the one before: German comes right
        // after British English and could still find "Quit".
        RemoveTranslations();
    }
}

TEST_F(Translations, MenuWarningsRulesAndThePlayerDialogSpeakEnglish)
{
    // This comes before the window is opened because MainWindow translates its menu texts once, in
    // its constructor. The rest of the test is pointless without English, hence ASSERT.
    ASSERT_EQ(InstallTranslations(QLocale(QStringLiteral("en_US"))), QStringLiteral("en"));
    AddPlayers({"Anna"});
    OpenPlayer(0);
    StartGameInWindow();
    // The title comes first, then the items in the order of GameMenuItems, which is not the order
    // of their identifiers: "Change player" (106) stands before "High scores" (104).
    EXPECT_EQ(MenuTexts(), (QStringList{"Game", "New", "Quit", "Rules", "Change player", "High scores", "Version",
                                        "Sound on/off", "Score display on/off"}));

    // The answer is set up before the command is sent, since a modal box holds the command until
    // it is closed. The same order is kept for each box below.
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("WARNING!"));
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("In this version of Quinzola"))) << box->text().toStdString();
        QStringList buttons;
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        EXPECT_EQ(buttons, (QStringList{"Yes", "No"}));
        // The button is found by its English text, so the click depends on the translation too.
        ClickBoxButton(box, QStringLiteral("No"));
    });
    Command(NewGameCommand);

    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Rules of the game"));
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("Goal: score as many points as you can.")));
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("The game ends when the board is full.")));
        ClickBoxButton(box, QStringLiteral("OK"));
    });
    Command(RulesCommand);
    // With the symbols on, the rules end with what they are.
    program.options.symbols = true;
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_TRUE(box->text().endsWith(QStringLiteral("light blue flat bar, burgundy triangle."))) << box->text().toStdString();
        ClickBoxButton(box, QStringLiteral("OK"));
    });
    Command(RulesCommand);
    // Off again, because the next check expects the keys directly after the last rule, with no
    // description of symbols between them.
    program.options.symbols = false;
    // A keyboard player gets the keys after them, in either language.
    program.view.ShowKeyboardCursor({4, 4});
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_TRUE(box->text().contains(QStringLiteral("The game ends when the board is full.\n\nBy keyboard: the arrow keys")))
            << box->text().toStdString();
        ClickBoxButton(box, QStringLiteral("OK"));
    });
    Command(RulesCommand);
    program.view.HideKeyboardCursor();

    // The table's placeholders read as English; the stored bytes stay Hungarian.
    WhenModal<QMessageBox>([](QMessageBox* box) {
        // The spaces belong to the check: the padding has to follow the translated placeholder.
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("<empty>          "))) << box->text().toStdString();
        ClickBoxButton(box, QStringLiteral("OK"));
    });
    program.hooks.ShowHighScores();
    // The name is stored with one byte for the ü, not the two of UTF-8. The escape ends by itself
    // before the "r", which is no hexadecimal digit.
    EXPECT_EQ(std::string(program.state.HighScoreTable[0].name), "<\xFCres>");
    EXPECT_EQ(ShownName("Senki"), QStringLiteral("Nobody"));
    EXPECT_TRUE(StatisticsLines(program.state.ProfileStats)[2].startsWith(QStringLiteral("Average: ")));

    // The dialog is never shown: its texts are read straight after construction, so they must be
    // set by then.
    ProfilesDialog dialog(program.state, [] {}, program.profiles);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Profiles"));
    QStringList buttons;
    for (const int id : {OpenButtonId, DeleteButtonId, QuitButtonId, NewPlayerButtonId}) {
        buttons << qobject_cast<QPushButton*>(DialogControl(dialog, id))->text();
    }
    EXPECT_EQ(buttons, (QStringList{"Open", "Delete", "Quit", "New player"}));
    EXPECT_EQ(qobject_cast<QLabel*>(DialogControl(dialog, DataLabelId))->text(), QStringLiteral("Data:"));
    auto* warning = qobject_cast<QLabel*>(DialogControl(dialog, WarningLabelId));
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("Finish every game you start!")));
    // A longer translation wraps into more lines. heightForWidth() gives the height the text needs
    // at the label's present width, which must not exceed the height the label has.
    EXPECT_LE(warning->heightForWidth(warning->width()), warning->height()) << "the warning fits its box";
}

// The files a whole game leaves are the same bytes whichever language the game speaks.
TEST_F(Translations, AGamesFilesAreTheSameInEveryLanguage)
{
    // Plays one game to its end in the given language, in a folder of its own, and returns the
    // bytes of the profile file and the high score file.
    const auto play = [this](const char* locale, const std::string& folder) {
        InstallTranslations(QLocale(QString::fromLatin1(locale)));
        std::filesystem::create_directory(directory.File(folder));
        // Each run has its own Program and its own script, which stands in for the random numbers,
        // so that the two runs differ in nothing but the language.
        testing::ScriptedRandom script;
        Program game(script, media);
        // Both paths are set before the first player is added, so that this run's data goes to its
        // own folder.
        game.profiles.fixed = directory.File(folder + "/profiles.ini");
        game.highScores = directory.File(folder + "/quinzola.hsc");
        testing::AddPlayers(game.profiles, {"Éva"});
        game.state.CurrentProfile = 0;
        LoadProfileStats(game.state, game.profiles.Find());
        for (int k = 0; k < 5; ++k) {
            script.Ball(k, 0, k % 2);
        }
        script.Numbers({2, 3, 4});
        game.view.LoadCellBitmaps();
        StartNewGame(game.state, game.hooks, script);
        EXPECT_TRUE(OpenMainWindow(game));
        testing::SetBoard(game.state, testing::NearlyFullBoard);
        // The clicks below move the ball from (6, 7) to (7, 7). That leaves (6, 7), (8, 7) and (8,
        // 8) empty, and the three new balls land on just these, which fills the board and ends the
        // game.
        script.Cell(6, 7).Cell(8, 7).Cell(8, 8);
        game.state.Score = 25;
        WhenModal<RecordDialog>([](RecordDialog* record) {
            record->findChild<QPushButton*>(QString::number(RecordOkId))->click();  // the name as offered
            // The high score table opens only after the record dialog has closed, so its answer
            // can still be set up here. Its button is taken by position, as this code runs in both
            // languages.
            WhenModal<QMessageBox>([](QMessageBox* table) { table->buttons().front()->click(); });
        });
        const BoardOriginPoint origin = game.state.BoardOrigin;
        for (const auto& [column, row] : {std::pair{6, 7}, {7, 7}}) {
            // Aims at the middle of a 32-pixel cell: column 6, row 7 gives BoardX + 208, BoardY +
            // 240, and the second click is 32 pixels further right.
            QTest::mouseClick(&game.window->Client(), Qt::LeftButton, {},
                              QPoint(origin.BoardX + 32 * column + 16, origin.BoardY + 32 * row + 16));
        }
        EXPECT_EQ(game.state.GameOver, 1);
        // The view lets go of the window before the window is destroyed, so it is not left with a
        // dangling pointer.
        game.view.SetWindow(nullptr);
        game.window.reset();
        RemoveTranslations();
        return std::pair(testing::ReadBytes(*game.profiles.fixed), testing::ReadBytes(game.highScores));
    };
    const auto hungarian = play("hu_HU", "hu");
    const auto english = play("en_US", "en");
    EXPECT_EQ(hungarian.first, english.first) << "profiles.ini";
    EXPECT_EQ(hungarian.second, english.second) << "quinzola.hsc";
    // The length is given because the string holds a zero byte, where a plain literal would stop
    // after four characters. Checking the Hungarian file is enough, as the line above compares it
    // with the English one.
    EXPECT_EQ(hungarian.second.substr(0, 5), std::string("<Te>\0", 5)) << "the offered name is a name, not a text";
}

// The texts players read in the warnings and beside the fields, exactly, in the game's own language and
// in English.
TEST_F(Translations, WarningsAndLabelsReadExactlyAsWritten)
{
    AddPlayers({"Anna"});
    OpenPlayer(0);
    StartGameInWindow();
    // Sends a command that asks for confirmation and returns the text of its box. The box is
    // answered before Command() returns, so text is filled by then.
    const auto warning = [this](int command) {
        QString text;
        WhenModal<QMessageBox>([&text](QMessageBox* box) {
            text = box->text();
            // The last button is the refusal in both languages, so its own text is used to find
            // it.
            ClickBoxButton(box, box->buttons().back()->text());  // "Nem" / "No"
        });
        // The warnings are about a game in progress, so each command is given one that is not
        // over.
        program.state.GameOver = 0;
        Command(command);
        return text;
    };
    // The cast to QDialog is unchecked: pass nothing but dialogs, and the identifier of a label.
    const auto label = [](QWidget& dialog, int id) { return qobject_cast<QLabel*>(DialogControl(*static_cast<QDialog*>(&dialog), id))->text(); };
    struct Case {
        const char* name;
        // A function rather than a text, so that each pass opens its boxes and builds its dialogs
        // anew in the language then installed.
        std::function<QString()> read;
        const char* hungarian;
        const char* english;
    };
    const std::vector<Case> cases{
        {"NewGameWarning", [&] { return warning(NewGameCommand); },
         "A Quinzola ezen változatában, az újrakezdéskor is, az éppen elért pontszámod bele lesz számolva az eddigi "
         "eredményeidbe, valóban újat kezdessz?",
         "In this version of Quinzola, starting a new game also adds your current score to your results. Start a new "
         "game anyway?"},
        {"ExitWarning", [&] { return warning(ExitCommand); },
         "A Quinzola ezen változatában, a kilépéskor is, az éppen elért pontszámod bele lesz számolva az eddigi "
         "eredményeidbe, tényleg ki akarsz lépni?",
         "In this version of Quinzola, quitting also adds your current score to your results. Quit anyway?"},
        {"PlayerChangeWarning", [&] { return warning(PlayerChangeCommand); },
         "A Quinzola ezen változatában, a játékosváltáskor is, az éppen elért pontszámod bele lesz számolva az eddigi "
         "eredményeidbe, tényleg meg akarod szakítatni ezt a játékot?",
         "In this version of Quinzola, changing player also adds your current score to your results. End this game "
         "anyway?"},
        {"PlayerDialogWarning",
         [&] {
             ProfilesDialog dialog(program.state, [] {}, program.profiles);
             return label(dialog, WarningLabelId);
         },
         "Minden elkezdett játékot játssz végig! Ha egy játék végigjátszása után ki akarsz lépni, akkor a játék menü "
         "kilépés menüpontját válaszd, és ne indíts új játékot. Ha nem így teszel, akkor az addig szerzett pontjaid is "
         "be lesznek számítva eddigi eredményeidbe! (Az elkezdett nullapontos játék is.)",
         "Finish every game you start! To stop after a game, choose Quit from the Game menu instead of starting a new "
         "game. Otherwise the points you have scored so far are added to your results (even a game with no points "
         "counts as played)."},
        {"DataLabel",
         [&] {
             ProfilesDialog dialog(program.state, [] {}, program.profiles);
             return label(dialog, DataLabelId);
         },
         "Adatok:", "Data:"},
        {"NewPlayerLabel",
         [&] {
             NewProfileDialog dialog(nullptr, program.profiles);
             return label(dialog, NameLabelId);
         },
         "Új játékos:", "New player:"},
        {"RecordLabel",
         [&] {
             RecordDialog dialog(program.state, nullptr);
             // Found by type alone, so the prompt has to be the first label findChild() meets in
             // the dialog.
             return dialog.findChild<QLabel*>()->text();
         },
         "Írd be a neved:", "Enter your name:"},
    };
    // Hungarian goes first, with no translation installed. The window stays open through both
    // passes, so the warnings must be translated when they are opened, not when the window is
    // made.
    for (const bool english : {false, true}) {
        RemoveTranslations();
        if (english) {
            ASSERT_EQ(InstallTranslations(QLocale(QStringLiteral("en_US"))), QStringLiteral("en"));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (english ? " in English" : ""));
            // One side is a std::string, so the texts are compared by content, as UTF-8, and not
            // by pointer.
            EXPECT_EQ(c.read().toStdString(), english ? c.english : c.hungarian);
        }
    }
}

}  // namespace
}  // namespace quinzola
