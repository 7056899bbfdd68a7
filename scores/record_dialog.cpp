// The record dialog and the table display.
#include "record_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cp1250_text.h"
#include "dialog_units.h"
#include "high_score_table.h"
#include "message_box.h"
#include "push_button.h"
#include "shown_names.h"

namespace quinzola {

// A null ownerClient is allowed: the dialog then has no parent and is not moved, so Qt picks its
// place.
RecordDialog::RecordDialog(GameState& state, QWidget* ownerClient)
    : QDialog(ownerClient != nullptr ? ownerClient->window() : nullptr), state_(state)
{
    const QFont font = DialogFont();
    const DialogUnits units(font);
    setFont(font);
    setWindowTitle(QCoreApplication::translate("RecordDialog", "Felkerültél az erdményjelzőre!"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(units.Horizontal(114), units.Vertical(72));
    if (ownerClient != nullptr) {
        // A top-level window moves in screen coordinates, so the offset inside the client area is
        // mapped to global first.
        move(ownerClient->mapToGlobal(QPoint(units.Horizontal(156), units.Vertical(91))));
    }

    auto* label = new QLabel(QCoreApplication::translate("RecordDialog", "Írd be a neved:"), this);
    label->setGeometry(units.ToPixels(7, 8, 97, 14));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name_ = new QLineEdit(QStringLiteral("<Te>"), this);  // a name, stored as typed: not translated
    name_->setObjectName(QString::number(RecordNameBoxId));
    name_->setGeometry(units.ToPixels(8, 17, 100, 11));
    name_->setValidator(new FitsWidthValidator(name_));
    label->setBuddy(name_);
    auto* ok = new PushButton(QCoreApplication::translate("RecordDialog", "OK"), this);
    ok->setObjectName(QString::number(RecordOkId));
    ok->setGeometry(units.ToPixels(32, 43, 55, 18));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Return gives the same result as OK, but QLineEdit emits returnPressed only while the
    // validator finds the text acceptable.
    connect(name_, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(name_, &QLineEdit::textChanged, this, &RecordDialog::CopyName);
    name_->setFocus();
    name_->selectAll();
    // "<Te>" was set before textChanged was connected, so without this call pressing OK at once
    // would leave the previous RecordName in the state.
    CopyName();  // the box reports its text as soon as it has the focus
}

// Ignoring the event keeps the dialog open; OK and Return still end it, since accept() does not go
// through here.
void RecordDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

// Runs on every edit, so RecordName is already current when the dialog ends and accept() has
// nothing to copy.
void RecordDialog::CopyName() { CopyText(state_.RecordName, ToCp1250(name_->text())); }

void AskRecordName(GameState& state, QWidget* ownerClient)
{
    RecordDialog dialog(state, ownerClient);
    // The result is not needed: the name went straight into the state while the player typed.
    dialog.exec();
}

void ShowHighScores(const GameState& state, QWidget* owner)
{
    // The table text is built in code page 1250, so each shown name is converted back to it before
    // the whole text is decoded once below.
    const auto shown = [](std::string_view name) { return ToCp1250(ShownName(name)); };
    const QString text = FromCp1250(HighScoresText(state, shown));
    // The placeholders' angle brackets are read out as symbols: a screen reader gets the words alone.
    QString spoken = text;
    // "<Te>" is spoken as "Te"; brackets a player typed into a name are dropped from the speech
    // too, while the visible text keeps them.
    spoken.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    ShowMessageBox(owner, text, QCoreApplication::translate("HighScores", "Legjobb eredmények"), BoxButtons::Ok,
                   BoxIcon::None, spoken);
}

}  // namespace quinzola
