// Message boxes.
#include "message_box.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace quinzola {

// Builds a QMessageBox to match the arguments, blocks until it is answered, and turns the clicked
// button into a BoxAnswer. The affirmative button is kept in yes during setup, and the result
// comes from comparing the clicked button with it. With or without an owner the call returns after
// the box has finished; the way of waiting differs.
BoxAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, BoxButtons buttons,
                         BoxIcon icon, const QString& spokenText)
{
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // The label is found by Qt's internal object name; if there is none, the box still shows but
    // spokenText goes unused.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); label != nullptr && !spokenText.isEmpty()) {
        label->setAccessibleName(spokenText);
    }
    box.setIcon(icon == BoxIcon::Information ? QMessageBox::Information
                : icon == BoxIcon::Error     ? QMessageBox::Critical
                                             : QMessageBox::NoIcon);
    QPushButton* yes = nullptr;
    if (buttons == BoxButtons::YesNo) {
        yes = box.addButton(QCoreApplication::translate("MessageBox", "Igen"), QMessageBox::YesRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(box.addButton(QCoreApplication::translate("MessageBox", "Nem"), QMessageBox::NoRole));
    } else if (buttons == BoxButtons::RetryCancel) {
        yes = box.addButton(QCoreApplication::translate("MessageBox", "Újra"), QMessageBox::AcceptRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(box.addButton(QCoreApplication::translate("MessageBox", "Mégse"), QMessageBox::RejectRole));
    } else {
        box.setDefaultButton(box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole));
    }
    if (owner != nullptr) {
        box.exec();
    } else {
        // exec() would make the box modal, so a local event loop does the waiting instead.
        box.setWindowModality(Qt::NonModal);
        QEventLoop loop;
        QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box.show();
        loop.exec();
    }
    if (buttons == BoxButtons::Ok) {
        return BoxAnswer::Ok;
    }
    // Escape or closing the box counts as the escape button, which gives Cancel or No.
    const bool first = box.clickedButton() == yes;
    if (buttons == BoxButtons::RetryCancel) {
        return first ? BoxAnswer::Retry : BoxAnswer::Cancel;
    }
    return first ? BoxAnswer::Yes : BoxAnswer::No;
}

}  // namespace quinzola
