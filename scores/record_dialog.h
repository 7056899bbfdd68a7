// The REKORD dialog that asks a record holder's name, and the table shown in a message box.
#pragma once

#include <QDialog>

#include "game_state.h"

class QLineEdit;

namespace quinzola {

enum RecordControl { RecordOkId = 1, RecordNameBoxId = 101 };

class RecordDialog : public QDialog {
    Q_OBJECT

public:
    // Owned by the window of ownerClient and placed relative to that client area's top-left corner.
    RecordDialog(GameState& state, QWidget* ownerClient);
    QLineEdit* NameBox() const { return name_; }

    void reject() override {}  // Esc and the close box do nothing: a record is always entered

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CopyName();

    GameState& state_;
    QLineEdit* name_;
};

// Modal, owned by the window of ownerClient; leaves the name in RecordName.
void AskRecordName(GameState& state, QWidget* ownerClient);
// The ten entries in a message box owned by owner.
void ShowHighScores(const GameState& state, QWidget* owner);

}  // namespace quinzola
