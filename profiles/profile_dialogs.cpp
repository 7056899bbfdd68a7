// The PROFILES and NEWPROFILE dialogs.
#include "profile_dialogs.h"


#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "atomic_file.h"
#include "cp1250_text.h"
#include "dialog_units.h"
#include "file_error_box.h"
#include "message_box.h"
#include "game_history.h"
#include "profile_store.h"
#include "push_button.h"
#include "screen_reader.h"

namespace quinzola {

namespace {

QPushButton* AddButton(QDialog& dialog, const DialogUnits& units, int id, const QString& text, QRect du)
{
    // No default button: Enter presses only the button that has the focus.
    auto* button = new PushButton(text, &dialog);
    button->setGeometry(units.ToPixels(du.x(), du.y(), du.width(), du.height()));
    button->setObjectName(QString::number(id));
    return button;
}

template <typename Control>
Control* AddControl(QDialog& dialog, const DialogUnits& units, int id, QRect du)
{
    auto* control = new Control(&dialog);
    control->setGeometry(units.ToPixels(du.x(), du.y(), du.width(), du.height()));
    control->setObjectName(QString::number(id));
    return control;
}

void SetUpFrame(QDialog& dialog, const DialogUnits& units, int width, int height)
{
    dialog.setFont(DialogFont());
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint | Qt::CustomizeWindowHint);
    dialog.setFixedSize(units.Horizontal(width), units.Vertical(height));
}

const char* const WarningText = QT_TRANSLATE_NOOP(
    "ProfilesDialog",
    "Minden elkezdett játékot játssz végig! Ha egy játék végigjátszása után ki akarsz lépni, akkor a játék menü "
    "kilépés menüpontját válaszd, és ne indíts új játékot. Ha nem így teszel, akkor az addig szerzett pontjaid is be "
    "lesznek számítva eddigi eredményeidbe! (Az elkezdett nullapontos játék is.)");

}  // namespace

QWidget* DialogControl(const QDialog& dialog, int id)
{
    return dialog.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

NewProfileDialog::NewProfileDialog(QWidget* owner, const ProfileLocation& location)
    : QDialog(owner), location_(location)
{
    const DialogUnits units(DialogFont());
    SetUpFrame(*this, units, 125, 62);
    // A caption bar without text: Qt would fill an empty title with the program's name. A screen reader
    // still hears what the dialog is for.
    setWindowTitle(QStringLiteral(" "));
    setAccessibleName(QCoreApplication::translate("NewProfileDialog", "Új játékos"));
    if (owner != nullptr) {
        move(owner->geometry().topLeft());
    }
    QPushButton* ok = AddButton(*this, units, NewProfileOkId, QCoreApplication::translate("NewProfileDialog", "OK"), QRect(8, 36, 50, 14));
    QPushButton* cancel = AddButton(*this, units, NewProfileCancelId, QCoreApplication::translate("NewProfileDialog", "Mégse"),
                                      QRect(64, 36, 50, 14));
    name_ = AddControl<QLineEdit>(*this, units, NameBoxId, QRect(12, 20, 84, 12));
    name_->setMaxLength(255);
    name_->setValidator(new FitsWidthValidator(name_));
    auto* label = AddControl<QLabel>(*this, units, NameLabelId, QRect(16, 9, 60, 8));
    label->setText(QCoreApplication::translate("NewProfileDialog", "Új játékos:"));
    label->setBuddy(name_);  // the label names the box for a screen reader

    setTabOrder(ok, cancel);
    setTabOrder(cancel, name_);
    connect(ok, &QPushButton::clicked, this, &NewProfileDialog::Ok);
    connect(name_, &QLineEdit::returnPressed, this, &NewProfileDialog::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A screen reader announces the field the typing goes to; without one, "OK" has the focus, so Enter
    // at once makes a player with an empty name.
    if (ScreenReaderListens()) {
        name_->setFocus();
    } else {
        ok->setFocus();
    }
    setAttribute(Qt::WA_KeyboardFocusChange);  // the focus shows from the start, not only after a Tab
}

void NewProfileDialog::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty() && event->text().front().isPrint() && focusWidget() != name_) {
        name_->setFocus();
        QCoreApplication::sendEvent(name_, event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewProfileDialog::Ok()
{
    // With no usable file found, the player goes where the file was to be made, and the box tells why
    // it is not there (a folder in its place, a folder the player may not write).
    const std::string path = location_.Find().value_or(location_.CreatePath());
    const std::string name = ToCp1250(name_->text().left(255));
    if (ProfileWritesRefused()) {
        // Told at start-up, but the player asks now: the player is not made, and why.
        ShowMessageBox(this,
                       QCoreApplication::translate("NewProfileDialog",
                                                   "Új játékos nem hozható létre: a(z) %1 fájlt a játék induláskor nem "
                                                   "tudta használni, ezért amíg fut, nem ír bele.")
                           .arg(QString::fromStdString(path)),
                       QStringLiteral("Quinzola"), BoxButtons::Ok, BoxIcon::Error);
    } else {
        SaveOrTell(this, QString::fromStdString(path), [&] { return CreateProfile(path, name); });
    }
    accept();
}

ProfilesDialog::ProfilesDialog(GameState& state, std::function<void()> quit, ProfileLocation& location)
    : state_(state), quit_(std::move(quit)), location_(location)
{
    const DialogUnits units(DialogFont());
    SetUpFrame(*this, units, 331, 132);
    setWindowTitle(QCoreApplication::translate("ProfilesDialog", "Profilok"));
    move(0, 0);

    QPushButton* open = AddButton(*this, units, OpenButtonId, QCoreApplication::translate("ProfilesDialog", "Megnyit"),
                                   QRect(20, 104, 50, 14));
    QPushButton* newPlayer = AddButton(*this, units, NewPlayerButtonId,
                                        QCoreApplication::translate("ProfilesDialog", "Új játékos"), QRect(240, 104, 50, 14));
    // A classic list box shows whole rows only and so ends above the warning; this one is cut to the same.
    list_ = AddControl<QListWidget>(*this, units, PlayerListId, QRect(16, 9, 200, 64));
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* dataLabel = AddControl<QLabel>(*this, units, DataLabelId, QRect(220, 0, 60, 8));
    dataLabel->setText(QCoreApplication::translate("ProfilesDialog", "Adatok:"));
    data_ = AddControl<QPlainTextEdit>(*this, units, DataBoxId, QRect(220, 8, 100, 61));
    dataLabel->setBuddy(data_);
    list_->setAccessibleName(QCoreApplication::translate("ProfilesDialog", "Játékosok"));
    data_->setAccessibleName(QCoreApplication::translate("ProfilesDialog", "Adatok"));
    list_->installEventFilter(this);
    data_->setReadOnly(true);
    data_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    data_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPushButton* quitButton = AddButton(*this, units, QuitButtonId, QCoreApplication::translate("ProfilesDialog", "Kilépés"),
                                         QRect(168, 104, 50, 14));
    QPushButton* remove = AddButton(*this, units, DeleteButtonId, QCoreApplication::translate("ProfilesDialog", "Törlés"),
                                     QRect(92, 104, 50, 14));
    warning_ = AddControl<QLabel>(*this, units, WarningLabelId, QRect(12, 73, 308, 31));
    warning_->setText(QCoreApplication::translate("ProfilesDialog", WarningText));
    warning_->setWordWrap(true);
    QFont smaller = DialogFont();
    smaller.setPixelSize(10);  // the long warning fits its box only a little smaller than the dialog font
    warning_->setFont(smaller);

    setTabOrder(open, newPlayer);
    setTabOrder(newPlayer, list_);
    setTabOrder(list_, data_);
    setTabOrder(data_, quitButton);
    setTabOrder(quitButton, remove);

    connect(open, &QPushButton::clicked, this, &ProfilesDialog::OpenPlayer);
    connect(newPlayer, &QPushButton::clicked, this, &ProfilesDialog::NewPlayer);
    connect(quitButton, &QPushButton::clicked, this, [this] { quit_(); });
    connect(remove, &QPushButton::clicked, this, &ProfilesDialog::DeletePlayer);
    connect(list_, &QListWidget::itemSelectionChanged, this, &ProfilesDialog::ShowSelectedData);

    RefreshPlayerList();
    open->setFocus();
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void ProfilesDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

void ProfilesDialog::changeEvent(QEvent* event)
{
    // A screen reader reads a dialog's loose texts each time the dialog is reached again, the name dialog
    // or a box closed; the warning is read once a dialog: after the first time the dialog goes to the
    // background, it is named by a word, which Orca does not read as the dialog's text.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && warning_->accessibleName().isEmpty()) {
        warning_->setAccessibleName(QCoreApplication::translate("ProfilesDialog", "Figyelmeztetés"));
    }
    QDialog::changeEvent(event);
}

bool ProfilesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::FocusIn) {
        // After the list has passed the focus to its entry and back, which Qt does on the way in.
        QTimer::singleShot(FocusSettleMilliseconds, this, &ProfilesDialog::TellCurrentPlayer);
    }
    if (watched == list_ && event->type() == QEvent::KeyPress && list_->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End) {
            QTimer::singleShot(0, this, [this, before = list_->currentRow()] {
                if (list_->currentRow() == before) {
                    TellCurrentPlayer();
                }
            });
        }
    }
    // The list takes an entry as current without selecting it when the focus arrives; the arrow would
    // then move past it, and with one player select nothing at all.
    if (watched == list_ && event->type() == QEvent::KeyPress && list_->count() > 0 && SelectedPosition() == -1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End) {
            const int current = list_->currentRow();
            const int row = key == Qt::Key_End ? list_->count() - 1 : key == Qt::Key_Home || current < 0 ? 0 : current;
            list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ProfilesDialog::TellCurrentPlayer()
{
    QListWidgetItem* current = list_->currentItem();
    if (current == nullptr || !list_->hasFocus()) {
        return;
    }
    // Orca speaks it for whichever of the two it holds as the focus.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_);
    Say(current->text(), list, list != nullptr ? list->child(list_->currentRow()) : nullptr);
}

void ProfilesDialog::RefreshPlayerList()
{
    refreshing_ = true;
    list_->clear();
    for (const std::string& name : ListProfileNames(location_.Find())) {
        list_->addItem(FromCp1250(name));
    }
    list_->setCurrentRow(-1);
    list_->clearSelection();
    refreshing_ = false;
}

int ProfilesDialog::SelectedPosition() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void ProfilesDialog::OpenPlayer()
{
    state_.CurrentProfile = SelectedPosition();
    if (state_.CurrentProfile == -1) {
        return;
    }
    location_.opened = location_.Find();
    LoadProfileStats(state_, location_.opened);
    done(1);
}

void ProfilesDialog::NewPlayer()
{
    CreateFileIfMissing(location_.CreatePath());
    NewProfileDialog(this, location_).exec();
    activateWindow();  // keyboard input comes back here, also on a desktop without a window manager
    RefreshPlayerList();
}

void ProfilesDialog::DeletePlayer()
{
    // The question bars this dialog, so the list cannot change under the number taken here.
    const std::optional<std::string> path = location_.Find();
    const int number = SelectedPosition();
    bool confirmed = false;
    const auto ask = [this, &confirmed] {
        confirmed = confirmed ||
                    ShowMessageBox(this,
                                   QCoreApplication::translate("ProfilesDialog",
                                                               "Valóban törlöd a játékost és minden eredményét?"),
                                   QCoreApplication::translate("ProfilesDialog", "TÖRLÉS MEGERŐSÍTÉSE"),
                                   BoxButtons::YesNo, BoxIcon::None) == BoxAnswer::Yes;
        return confirmed;
    };
    const std::vector<std::string> names = ListProfileNames(path);
    // A retry after a failed save does not ask again.
    const bool deleted = SaveOrTell(this, QString::fromStdString(path.value_or(std::string(ProfileFileName))),
                                    [&] { return DeleteProfile(path, number, ask); });
    // A deleted player keeps no history.
    if (deleted && confirmed && path && number >= 0 && static_cast<std::size_t>(number) < names.size()) {
        const std::string history = HistoryPathBeside(*path);
        const std::string name = Cp1250ToUtf8(names[static_cast<std::size_t>(number)]);
        SaveOrTell(this, QString::fromStdString(history), [&] { return ForgetPlayer(history, name); });
    }
    RefreshPlayerList();
}

void ProfilesDialog::ShowSelectedData()
{
    if (refreshing_) {
        return;
    }
    DataLabels labels;
    labels.name = ToCp1250(QCoreApplication::translate("ProfilesDialog", "Név: "));
    labels.points = ToCp1250(QCoreApplication::translate("ProfilesDialog", "Pont: "));
    labels.played = ToCp1250(QCoreApplication::translate("ProfilesDialog", "Lejátszott játékok: "));
    labels.record = ToCp1250(QCoreApplication::translate("ProfilesDialog", "Egyéni rekord: "));
    labels.average = ToCp1250(QCoreApplication::translate("ProfilesDialog", "Átlag: "));
    QString text = FromCp1250(ProfileDataText(location_.Find(), SelectedPosition(), labels));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    data_->setPlainText(text);
}

void ShowProfilesDialog(GameState& state, const std::function<void()>& quit, ProfileLocation& location)
{
    ProfilesDialog dialog(state, quit, location);
    dialog.exec();
}

}  // namespace quinzola
