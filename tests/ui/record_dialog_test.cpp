// The record dialog and the table display, alone and at the end of a game played in the real window.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "code_page_1250.h"
#include "high_score_table.h"
#include "program_fixture.h"
#include "record_dialog.h"

namespace quinzola {
namespace {

using testing::ClickBoxButton;
using testing::WhenModal;

// Drives the record dialog through real clicks and key presses, then reads the result back from
// the program state, the table box and the file on disk. The calls that open a dialog return only
// once it is answered, so the tests hand WhenModal the answering code first and check the outcome
// afterwards.
class RecordDialogTest : public testing::ProgramFixture {};

TEST_F(RecordDialogTest, OkAtOnceGivesTeAndAClearedBoxGivesTheEmptyName)
{
    struct Case {
        const char* name;
        std::function<void(RecordDialog*)> act;
        std::string recorded;
    };
    for (const Case& c : {
             Case{"OkAtOnce", [](RecordDialog* d) { d->findChild<QPushButton*>("1")->click(); }, "<Te>"},
             Case{"Cleared",
                  [](RecordDialog* d) {
                      d->NameBox()->clear();
                      QTest::keyClick(d->NameBox(), Qt::Key_Return);
                  },
                  ""},
             Case{"TypedOverTheSelection",
                  [](RecordDialog* d) {
                      // Nothing is cleared first: the whole default name is selected when the
                      // dialog opens, so the first typed letter replaces it.
                      testing::TypeText(d->NameBox(), QStringLiteral("Győző"));
                      QTest::keyClick(d->NameBox(), Qt::Key_Return);
                  },
                  Utf8ToCp1250("Győző")},
             Case{"EscAndCloseDoNothing",
                  [](RecordDialog* d) {
                      // Neither way out may end the dialog, so the click on the button below is
                      // still needed for AskRecordName to return.
                      QTest::keyClick(d, Qt::Key_Escape);
                      d->close();
                      EXPECT_TRUE(d->isVisible());
                      d->findChild<QPushButton*>("1")->click();
                  },
                  "<Te>"},
         }) {
        SCOPED_TRACE(c.name);
        // Old content in the field shows that the empty name of the Cleared case was really
        // written and not just left there.
        CopyText(program.state.RecordName, "stale");
        WhenModal<RecordDialog>([&](RecordDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Felkerültél az erdményjelzőre!"));
            EXPECT_EQ(dialog->NameBox()->selectedText(), QStringLiteral("<Te>"));
            EXPECT_EQ(dialog->focusWidget(), dialog->NameBox());
            c.act(dialog);
        });
        AskRecordName(program.state, nullptr);
        EXPECT_EQ(TextOf(program.state.RecordName), c.recorded);
    }
}

TEST_F(RecordDialogTest, TheNameStopsAtTheBoxWidthAnd49Characters)
{
    RecordDialog dialog(program.state, nullptr);
    dialog.show();
    dialog.NameBox()->clear();
    // Eighty narrow letters are more than the 49 characters allowed, so some typing must be
    // refused.
    testing::TypeText(dialog.NameBox(), QString(80, QChar('i')));
    EXPECT_LE(std::strlen(program.state.RecordName), 49u);
    EXPECT_LT(dialog.NameBox()->fontMetrics().horizontalAdvance(dialog.NameBox()->text()), dialog.NameBox()->width());
}

TEST_F(RecordDialogTest, AQualifyingGameEndsWithTheTableOnDisk)
{
    AddPlayers({"Anna"});
    OpenPlayer(0);
    StartGameInWindow();  // loads the table: the file is created empty, all entries score 10
    NearlyFullBoard();
    // 25 beats the 10 points of the fresh entries, so the game qualifies and takes the first
    // place.
    program.state.Score = 25;

    WhenModal<RecordDialog>([](RecordDialog* dialog) {
        dialog->NameBox()->clear();
        testing::TypeText(dialog->NameBox(), QStringLiteral("Éva"));
        QTest::keyClick(dialog->NameBox(), Qt::Key_Return);
        // Queued from inside the dialog's handler because the table box appears only after the
        // name is accepted.
        WhenModal<QMessageBox>([](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Legjobb eredmények"));
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_TRUE(box->text().startsWith(QStringLiteral("Éva          25\n<üres>          10\n")));
            EXPECT_EQ(box->text().count('\n'), 10);
            // A screen reader gets the placeholder as a word, not as "less than, üres, greater than".
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->accessibleName().startsWith(QStringLiteral("Éva          25\nüres          10\n")));
            ClickBoxButton(box, QStringLiteral("OK"));
        });
    });
    // The first click selects the ball, the second moves it and ends the game, which opens both
    // boxes before ClickCell returns.
    ClickCell(6, 7);
    ClickCell(7, 7);

    EXPECT_EQ(program.state.GameOver, 1);
    EXPECT_EQ(StoredPlayed(0), 1);
    const std::string file = testing::ReadBytes(directory.File("quinzola.hsc"));
    // Ten entries of 54 bytes: 50 for the name with its terminator, then 4 for the score.
    ASSERT_EQ(file.size(), 540u);
    // É takes one byte in code page 1250, so the name and its terminator fill exactly four bytes.
    EXPECT_EQ(file.substr(0, 4), Utf8ToCp1250("Éva") + '\0');
    // 0x19 is 25, lowest byte first; the explicit length keeps the zero bytes, at which a plain
    // literal would end.
    EXPECT_EQ(file.substr(50, 4), std::string("\x19\0\0\0", 4));
    EXPECT_EQ(program.state.TopScore, 100) << "the top follows only at the next game";
}

}  // namespace
}  // namespace quinzola
