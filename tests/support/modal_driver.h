// Answering dialogs and boxes from a test: the action runs inside the dialog's own event loop, as soon as
// the dialog is the active modal widget; a dialog that never comes, or never goes, fails the test instead
// of hanging it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace quinzola::testing {

// When a modal widget of type Dialog (other than except) becomes active, runs act on it once.
template <typename Dialog = QDialog>
void WhenModal(std::function<void(Dialog*)> act, QWidget* except = nullptr, int timeoutMs = 5000)
{
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *waited += 5;
        auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (modal != nullptr && modal != except && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no dialog came up";
            if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stuck->done(0);
            }
        }
    });
    timer->start(5);
}

// Clicks the button of a message box whose text is label.
inline void ClickBoxButton(QMessageBox* box, const QString& label)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == label) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << label.toStdString();
    box->done(0);
}

// Types text one character at a time, so letters outside ASCII arrive as they would from a keyboard.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

}  // namespace quinzola::testing
