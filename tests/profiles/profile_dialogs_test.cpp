// The player dialogs driven as a player would: create, look at, open, delete, and the ways out.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "code_page_1250.h"
#include "modal_driver.h"
#include "players.h"
#include "profile_dialogs.h"
#include "profile_scramble.h"
#include "profile_store.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

using testing::WhenModal;

// The dialogs run in their own event loops, so a test cannot act after exec has been called. Run
// therefore queues a script that acts from within the loop, and WhenModal queues what is to happen
// in a further dialog opened by that script. The state, the quit counter and a profile file in a
// temporary folder are shared by the dialogs of one test.
class ProfileDialogs : public ::testing::Test {
protected:
    template <typename Control>
    Control* Find(const QDialog& dialog, int id)
    {
        // qobject_cast gives null for a missing control as well as for one of another type, and
        // the failure names the id.
        auto* control = qobject_cast<Control*>(DialogControl(dialog, id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    void Click(const QDialog& dialog, int id) { Find<QPushButton>(dialog, id)->click(); }
    QStringList Names(const QDialog& dialog)
    {
        QStringList names;
        auto* list = Find<QListWidget>(dialog, PlayerListId);
        for (int i = 0; i < list->count(); ++i) {
            names << list->item(i)->text();
        }
        return names;
    }
    void Select(const QDialog& dialog, int row)
    {
        auto* list = Find<QListWidget>(dialog, PlayerListId);
        // Item rectangles are relative to the viewport, so the click has to go there; sent to the
        // list widget itself it would be off by the frame. A real click also moves the focus,
        // which setting the current row would not.
        const QRect item = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }
    QString Data(const QDialog& dialog) { return Find<QPlainTextEdit>(dialog, DataBoxId)->toPlainText(); }
    // Runs the dialog; script acts from inside its loop and must end it.
    int Run(ProfilesDialog& dialog, std::function<void()> script)
    {
        // The delay of zero means as soon as the loop of exec runs. With the dialog as context, a
        // timer still waiting is dropped when the dialog is destroyed, so neither can fire into a
        // dead one.
        QTimer::singleShot(0, &dialog, std::move(script));
        // If the script does not end the dialog, exec would block the whole test run. After 20
        // seconds this records a failure and ends it with -1. It also covers a failed ASSERT in a
        // script, which leaves just the lambda and not the test.
        QTimer::singleShot(20000, &dialog, [&dialog] {
            ADD_FAILURE() << "the dialog did not end";
            dialog.done(-1);
        });
        return dialog.exec();
    }
    void AddPlayers(std::initializer_list<const char*> names) { testing::AddPlayers(location, names); }

    // An action still waiting here means that a dialog expected by the test never opened. It is
    // cancelled so that it cannot act on a dialog of the next test.
    void TearDown() override { EXPECT_EQ(testing::CancelPendingDialogActions(), 0) << "a dialog never came up"; }

    // Declared before the location, which is built from its path; members are initialised in the
    // order of their declaration.
    testing::TempDirectory directory;
    ProfileLocation location{directory.File("profiles.ini")};
    GameState state;
    int quits = 0;
};

TEST_F(ProfileDialogs, FirstStartCreateSelectAndOpen)
{
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    const int result = Run(dialog, [&] {
        EXPECT_TRUE(Names(dialog).isEmpty());
        EXPECT_EQ(dialog.focusWidget(), DialogControl(dialog, OpenButtonId));
        // Registered before the click below, because that click does not return until the name
        // dialog has closed. Registered afterwards, it would come too late.
        WhenModal<NewProfileDialog>([&](NewProfileDialog* newProfile) {
            EXPECT_EQ(newProfile->focusWidget(), DialogControl(*newProfile, NewProfileOkId));
            auto* name = Find<QLineEdit>(*newProfile, NameBoxId);
            // The dialog opens with the focus on "OK", so the name box is given it explicitly
            // before typing.
            name->setFocus();
            testing::TypeText(name, QStringLiteral("Éva Ős"));
            Click(*newProfile, NewProfileOkId);
        });
        Click(dialog, NewPlayerButtonId);
        EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("Éva Ős")});
        Select(dialog, 0);
        EXPECT_TRUE(Data(dialog).startsWith(QStringLiteral("Név: Éva Ős\nPont: 0\nLejátszott játékok: 0\n")));
        // Five line breaks fix the number of lines without spelling out the remaining ones.
        EXPECT_EQ(Data(dialog).count('\n'), 5);
        Click(dialog, OpenButtonId);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(state.CurrentProfile, 0);
    // The game state holds code page 1250 bytes: this name takes 6 of them but 8 in UTF-8, so a
    // plain UTF-8 comparison would fail.
    EXPECT_STREQ(state.ProfileStats.Name, Utf8ToCp1250("Éva Ős").c_str());
    EXPECT_TRUE(std::filesystem::exists(directory.File("profiles.ini")));
    EXPECT_EQ(quits, 0);
}

TEST_F(ProfileDialogs, CancelledNewPlayerLeavesAnEmptyFileAndNoPlayer)
{
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    Run(dialog, [&] {
        WhenModal<NewProfileDialog>([&](NewProfileDialog* newProfile) {
            testing::TypeText(Find<QLineEdit>(*newProfile, NameBoxId), QStringLiteral("Nobody"));
            QTest::keyClick(newProfile, Qt::Key_Escape);
        });
        Click(dialog, NewPlayerButtonId);
        EXPECT_TRUE(Names(dialog).isEmpty());
        // The file exists although nothing was stored: it has been created empty on the way to the
        // name dialog, and cancelling does not remove it.
        EXPECT_EQ(testing::ReadBytes(directory.File("profiles.ini")), "");
        // The script has to end the dialog itself, since no player was opened.
        dialog.done(2);
    });
}

// A screen reader reads a dialog's loose texts whenever the dialog is reached again; the long warning is
// read only the first time.
TEST_F(ProfileDialogs, TheWarningIsReadOnceADialog)
{
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    auto* warning = Find<QLabel>(dialog, WarningLabelId);
    // Asks for the accessible name, the text a screen reader speaks, which may differ from the
    // text the label shows.
    const auto read = [&] { return QAccessible::queryAccessibleInterface(warning)->text(QAccessible::Name); };
    Run(dialog, [&] {
        EXPECT_TRUE(read().startsWith(QStringLiteral("Minden elkezdett játékot játssz végig!")));
        // Opening and leaving the name dialog is the simplest way to have the first dialog reached
        // a second time. After that the short name must stand in for the long text.
        WhenModal<NewProfileDialog>([&](NewProfileDialog* newProfile) { QTest::keyClick(newProfile, Qt::Key_Escape); });
        Click(dialog, NewPlayerButtonId);
        EXPECT_EQ(read(), QStringLiteral("Figyelmeztetés"));
        EXPECT_TRUE(warning->text().startsWith(QStringLiteral("Minden elkezdett"))) << "the dialog shows it as ever";
        dialog.done(2);
    });
    // The shortening belongs to one dialog object: with the first one still alive, a new one must
    // start with the full text.
    ProfilesDialog again(state, [this] { ++quits; }, location);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Find<QLabel>(again, WarningLabelId))
                    ->text(QAccessible::Name).startsWith(QStringLiteral("Minden elkezdett")))
        << "a new opening reads it again";
}

TEST_F(ProfileDialogs, OnlyOpeningASelectedPlayerOrQuittingEndsTheDialog)
{
    AddPlayers({"Anna"});
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    const int result = Run(dialog, [&] {
        // Of the ways out tried here, none may end the dialog: opening without a selection,
        // Escape, the close button of the window and Enter. A dialog that gave in to one would
        // fail the visibility check below.
        Click(dialog, OpenButtonId);  // nothing selected
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        QTest::keyClick(&dialog, Qt::Key_Return);
        // A double-click shows the data but does not open.
        auto* list = Find<QListWidget>(dialog, PlayerListId);
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // A double-click could open the player by a queued call; letting it run first keeps the
        // checks from passing too early.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible());
        // -1 means that no player is open; opening one sets its position in the list, starting at
        // 0.
        EXPECT_EQ(state.CurrentProfile, -1);
        EXPECT_TRUE(Data(dialog).startsWith(QStringLiteral("Név: Anna")));
        // Quitting goes through the callback handed to the constructor. Here it merely counts, so
        // the script ends the dialog with 2, and that is what exec returns.
        Click(dialog, QuitButtonId);
        EXPECT_EQ(quits, 1);
        dialog.done(2);
    });
    EXPECT_EQ(result, 2);
}

TEST_F(ProfileDialogs, DeleteAsksAndKeepsTheShownDataUntilTheNextSelection)
{
    AddPlayers({"Anna", "Bence", "Csaba"});
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    Run(dialog, [&] {
        Select(dialog, 1);
        const QString bence = Data(dialog);
        EXPECT_TRUE(bence.startsWith(QStringLiteral("Név: Bence")));
        // The first answer is no, so the click on delete must change nothing. The texts and the
        // missing icon of the question are checked in this round only.
        WhenModal<QMessageBox>([](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("TÖRLÉS MEGERŐSÍTÉSE"));
            EXPECT_EQ(box->text(), QStringLiteral("Valóban törlöd a játékost és minden eredményét?"));
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            testing::ClickBoxButton(box, QStringLiteral("Nem"));
        });
        Click(dialog, DeleteButtonId);
        EXPECT_EQ(Names(dialog), (QStringList{"Anna", "Bence", "Csaba"}));

        // The row is selected afresh, so the second round does not rely on what the refused
        // deletion left selected.
        Select(dialog, 1);
        WhenModal<QMessageBox>([](QMessageBox* box) { testing::ClickBoxButton(box, QStringLiteral("Igen")); });
        Click(dialog, DeleteButtonId);
        EXPECT_EQ(Names(dialog), (QStringList{"Anna", "Csaba"}));
        // The data box still shows the deleted player; it changes with the next selection, not
        // with the deletion.
        EXPECT_EQ(Data(dialog), bence);
        // Were the next row selected by itself, a second press of delete would aim at a player
        // nobody picked.
        EXPECT_TRUE(Find<QListWidget>(dialog, PlayerListId)->selectedItems().isEmpty());

        // No answer is registered for this click, because no question may come up.
        Click(dialog, DeleteButtonId);  // nothing selected: no question
        EXPECT_EQ(Names(dialog), (QStringList{"Anna", "Csaba"}));
        // The rows have closed up: Csaba was row 2 and is row 1 now. The number in the state below
        // must follow the new order.
        Select(dialog, 1);
        Click(dialog, OpenButtonId);
    });
    EXPECT_EQ(state.CurrentProfile, 1);
    EXPECT_STREQ(state.ProfileStats.Name, "Csaba");
}

TEST_F(ProfileDialogs, EnterAtOnceCreatesAPlayerWithAnEmptyNameThatCanBeOpened)
{
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    const int result = Run(dialog, [&] {
        WhenModal<NewProfileDialog>([](NewProfileDialog* newProfile) {
            // Sent to the focused widget as a real key press would be, so the test also relies on
            // the initial focus being on "OK".
            QTest::keyClick(newProfile->focusWidget(), Qt::Key_Return);  // "OK" has the focus
        });
        Click(dialog, NewPlayerButtonId);
        // A list with one empty name, which is not the same as an empty list: the player exists
        // and can be selected.
        EXPECT_EQ(Names(dialog), QStringList{QString()});
        Select(dialog, 0);
        Click(dialog, OpenButtonId);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(state.CurrentProfile, 0);
    EXPECT_STREQ(state.ProfileStats.Name, "");
}

// No button is a default: Enter in the list does nothing, Enter on a focused button presses that one.
TEST_F(ProfileDialogs, EnterPressesOnlyTheFocusedButton)
{
    AddPlayers({"Anna", "Bence"});
    // A copy of the bytes before any key is pressed, to prove later that Enter in the list did not
    // store anything.
    const std::string file = testing::ReadBytes(directory.File("profiles.ini"));
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    const int result = Run(dialog, [&] {
        // Qt turns autoDefault on for push buttons in a dialog, and such a button can become the
        // one that Enter presses. It has to be switched off for them one by one, so a button added
        // later is caught by this loop.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
        }
        Select(dialog, 1);
        auto* list = Find<QListWidget>(dialog, PlayerListId);
        ASSERT_EQ(dialog.focusWidget(), list);
        // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them
        // separately, so both are tried.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(list, key);
            QApplication::processEvents();
        }
        EXPECT_EQ(testing::ShownDialog<NewProfileDialog>(), nullptr) << "Enter in the list opened a dialog";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(testing::ReadBytes(directory.File("profiles.ini")), file);

        // The tab order is part of what is tested: list, data box, quit button. The data box must
        // hand Tab on and not take it as text.
        QTest::keyClick(list, Qt::Key_Tab);  // the data box
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(dialog.focusWidget(), DialogControl(dialog, QuitButtonId));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(quits, 1);
        // Four steps back from the quit button lead through the data box and the list to the open
        // button. A control added to the tab order changes this count.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(dialog.focusWidget(), DialogControl(dialog, OpenButtonId));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Enter);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(state.CurrentProfile, 1);

    // The name dialog is checked without being run: its title has to be blank but not empty, as a
    // single space would be.
    NewProfileDialog named(nullptr, location);
    EXPECT_FALSE(named.windowTitle().trimmed().size()) << "a caption bar without text";
    EXPECT_FALSE(named.windowTitle().isEmpty()) << "an empty title would show the program's name";
    for (QPushButton* button : named.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
    }
}

TEST_F(ProfileDialogs, NewPlayerNameStopsAtTheBoxWidth)
{
    NewProfileDialog dialog(nullptr, location);
    // Shown without exec, so the test keeps control and can type straight into the box.
    dialog.show();
    auto* name = Find<QLineEdit>(dialog, NameBoxId);
    // W is among the widest letters, so the box fills up long before 100 of them. The exact number
    // depends on the font, hence the loose limits and the comparison with the box width.
    testing::TypeText(name, QString(100, QChar('W')));
    EXPECT_GT(name->text().size(), 3);
    EXPECT_LT(name->text().size(), 100);
    EXPECT_LT(name->fontMetrics().horizontalAdvance(name->text()), name->width());
}

// Where profiles.ini is no file, a new player cannot be stored, and the player is told so.
TEST_F(ProfileDialogs, ANewPlayerThatCannotBeStoredIsTold)
{
    // make puts something that is no regular file at the path of profiles.ini.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    for (const Case& c : {
             Case{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
             Case{"Pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }},
             Case{"Device", [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); }},
         }) {
        SCOPED_TRACE(c.name);
        const std::string path = directory.File("profiles.ini");
        // Clears what the previous round put there. remove_all deletes a symbolic link itself and
        // not its target, so /dev/null is not touched.
        std::filesystem::remove_all(path);
        c.make(path);
        bool told = false;
        NewProfileDialog dialog(nullptr, location);
        // The box appears while the click on "OK" is still being handled, so its answer has to be
        // registered beforehand.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            told = box->text().contains(QStringLiteral("Ez nem közönséges fájl."));
            EXPECT_TRUE(told) << box->text().toStdString();
            testing::ClickBoxButton(box, QStringLiteral("Mégse"));
        });
        // Run takes the main dialog only, so the click is queued by hand here. There is no time
        // limit in this case: exec returns when the name dialog closes after the box has been
        // answered.
        QTimer::singleShot(0, &dialog, [&] { Click(dialog, NewProfileOkId); });
        dialog.exec();
        // The check inside the box runs only if a box appears; this one also fails when there was
        // none.
        EXPECT_TRUE(told);
    }
}

// A file reported unusable at start-up takes no new player: asked for one, the dialog says why.
TEST_F(ProfileDialogs, ANewPlayerInAFileRefusedAtStartIsToldWhy)
{
    // The switch is not tied to a dialog or a location, so it would stay on for later tests. The
    // checks before it is reset use EXPECT, which does not leave the test early.
    RefuseProfileWrites(true);
    bool told = false;
    NewProfileDialog dialog(nullptr, location);
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        // The message has to say both that no player can be created and which file is the reason.
        told = box->text().startsWith(QStringLiteral("Új játékos nem hozható létre")) &&
               box->text().contains(QStringLiteral("profiles.ini"));
        EXPECT_TRUE(told) << box->text().toStdString();
        testing::ClickBoxButton(box, QStringLiteral("OK"));
    });
    QTimer::singleShot(0, &dialog, [&] { Click(dialog, NewProfileOkId); });
    dialog.exec();
    RefuseProfileWrites(false);
    EXPECT_TRUE(told);
    // Read back from the file after the switch is off again: the refused player must not have been
    // stored after all.
    EXPECT_TRUE(ListProfileNames(location.Find()).empty());
}

// From the keyboard alone: an arrow selects in a list where nothing is selected yet, and a name typed
// as soon as the name dialog opens reaches its box although "OK" has the focus.
TEST_F(ProfileDialogs, ArrowsSelectAndANameTypedAtOnceIsKept)
{
    AddPlayers({"Anna"});
    ProfilesDialog dialog(state, [this] { ++quits; }, location);
    const int result = Run(dialog, [&] {
        auto* list = Find<QListWidget>(dialog, PlayerListId);
        // Focus alone selects nothing; the arrow key below has to do it, even from a state without
        // a selected row.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems().front()->text(), QStringLiteral("Anna"));
        EXPECT_TRUE(Data(dialog).startsWith(QStringLiteral("Név: Anna")));

        WhenModal<NewProfileDialog>([](NewProfileDialog* newProfile) {
            ASSERT_EQ(newProfile->focusWidget(), DialogControl(*newProfile, NewProfileOkId));
            // The first letter reaches the "OK" button, which must pass it on to the name box
            // together with the focus. The focused widget is therefore asked for again at each
            // letter, and "Bea" must arrive without losing its B.
            for (const char letter : {'B', 'e', 'a'}) {
                QTest::keyClick(newProfile->focusWidget(), letter);  // wherever the focus is now
            }
            // Enter in the name box stores the player although no button is a default, so the box
            // has to handle the key itself.
            QTest::keyClick(newProfile->focusWidget(), Qt::Key_Return);  // the name box has the focus now
        });
        Click(dialog, NewPlayerButtonId);
        EXPECT_EQ(Names(dialog), (QStringList{"Anna", "Bea"}));
        list->setFocus();
        // End moves to the last row, which is the player just created, so position 1 is expected
        // below.
        QTest::keyClick(list, Qt::Key_End);
        Click(dialog, OpenButtonId);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(state.CurrentProfile, 1);
}

}  // namespace
}  // namespace quinzola
