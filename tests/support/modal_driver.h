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

// The dialog of type Dialog that is up: the active modal one, or else any visible top-level one
// (boxes without an owner are not modal).
template <typename Dialog>
Dialog* ShownDialog(QWidget* except = nullptr)
{
    auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (modal != nullptr && modal != except && modal->isVisible()) {
        return modal;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<Dialog*>(widget);
        if (dialog != nullptr && dialog != except && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// When a dialog of type Dialog (other than except) is up, runs act on it once.
template <typename Dialog = QDialog>
void WhenModal(std::function<void(Dialog*)> act, QWidget* except = nullptr, int timeoutMs = 5000)
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("WhenModal"));
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        *waited += 5;
        auto* modal = ShownDialog<Dialog>(except);
        if (modal != nullptr) {
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no dialog came up";
            if (auto* stuck = ShownDialog<QDialog>()) {
                stuck->done(0);
            }
        }
    });
    timer->start(5);
}

// Ends every WhenModal still waiting, so none can act in a later test; returns how many there were.
inline int CancelPendingDialogActions()
{
    int pending = 0;
    for (QTimer* timer : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive()) {
            ++pending;
        }
        timer->stop();
        delete timer;
    }
    return pending;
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
