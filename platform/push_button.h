// A push button as classic dialogs have it: Enter presses it while it has the focus, and it never
// becomes the dialog's default, so Enter elsewhere in the dialog presses nothing.
#pragma once

#include <QPushButton>

namespace quinzola {

class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quinzola
