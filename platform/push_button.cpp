// Push buttons without a default.
#include "push_button.h"

#include <QKeyEvent>

namespace quinzola {

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // Qt makes every button of a dialog "auto default": the one last focused would take Enter from a list.
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace quinzola
