// The two dialogs that decide who is playing: PROFILES (list, look at, open, create, delete players)
// and NEWPROFILE (the new player's name).
#pragma once

#include <QDialog>
#include <functional>

#include "game_state.h"
#include "profile_store.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace quinzola {

// Control ids of the dialogs, as the templates number them.
enum ProfilesControl { OpenButtonId = 101, NewPlayerButtonId = 102, PlayerListId = 103, DataLabelId = 104,
                       DataBoxId = 105, QuitButtonId = 106, DeleteButtonId = 107, WarningLabelId = 108 };
enum NewProfileControl { NewProfileOkId = 1, NewProfileCancelId = 2, NameBoxId = 101, NameLabelId = 102 };

// The widget of a dialog control, found by its id.
QWidget* DialogControl(const QDialog& dialog, int id);

class NewProfileDialog : public QDialog {
    Q_OBJECT

public:
    NewProfileDialog(QWidget* owner, const ProfileLocation& location);

protected:
    // A name typed while a button has the focus goes into the name box rather than being lost.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Ok();
    const ProfileLocation& location_;
    QLineEdit* name_;
};

class ProfilesDialog : public QDialog {
    Q_OBJECT

public:
    // quit ends the whole process; the game's start-up passes an immediate exit with code 0.
    ProfilesDialog(GameState& state, std::function<void()> quit, ProfileLocation& location);

    void reject() override {}  // Esc and the close box do nothing: leave through "Megnyit" or "Kilépés"

protected:
    void closeEvent(QCloseEvent* event) override;
    // An arrow key in a list with nothing selected selects the entry it stands on.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RefreshPlayerList();
    // Says the current player's name to a screen reader, which hears nothing of a list whose current
    // entry stays where it was (one player, an arrow at the end) or comes back to the list itself.
    void TellCurrentPlayer();
    int SelectedPosition() const;
    void OpenPlayer();
    void NewPlayer();
    void DeletePlayer();
    void ShowSelectedData();

    GameState& state_;
    std::function<void()> quit_;
    ProfileLocation& location_;
    QListWidget* list_;
    QPlainTextEdit* data_;
    QLabel* warning_;
    bool refreshing_ = false;
};

// Shows PROFILES modally, barring every other window; returns once a player has been opened.
// Its "Kilépés" calls quit, which must end the process.
void ShowProfilesDialog(GameState& state, const std::function<void()>& quit, ProfileLocation& location);

}  // namespace quinzola
