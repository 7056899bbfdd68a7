// The main window.
#include "main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "menu_item_accessible.h"
#include "resource_lookup.h"
#include "spoken_texts.h"

namespace quinzola {

MainWindow::MainWindow(GdiWindow::Procedure procedure)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      client_(new GdiWindow(this)),
      menuBar_(new QMenuBar(this))
{
    setWindowTitle(QStringLiteral("Quinzola"));
    setWindowIcon(LoadIconResource(QStringLiteral("golyo")));
    client_->SetBackground(0x000000);
    client_->SetProcedure(procedure);

    QMenu* game = AddMenu(QT_TRANSLATE_NOOP("MainWindow", "Játék"), GameMenuItems);
    options_ = AddMenu(QT_TRANSLATE_NOOP("MainWindow", "Beállítások"), OptionMenuItems);
    fullScreen_ = options_->addAction(QCoreApplication::translate("MainWindow", FullScreenItem.text));
    fullScreen_->setData(static_cast<int>(FullScreenItem.id));
    connect(fullScreen_, &QAction::triggered, client_,
            [this] { client_->Dispatch({MessageKind::Command, static_cast<std::uint32_t>(FullScreenItem.id)}); });
    for (QAction* action : options_->actions()) {
        action->setCheckable(true);
    }
    AddMenu(QT_TRANSLATE_NOOP("MainWindow", "Statisztika"), StatisticsMenuItems);
    // The conventional keys, as shortcuts of the window rather than of the items, so the menu's texts
    // stay as they are.
    for (const CommandKey& key : CommandKeys) {
        connect(new QShortcut(QKeySequence(QString::fromLatin1(key.sequence)), this), &QShortcut::activated, client_,
                [this, id = key.id] { client_->Dispatch({MessageKind::Command, static_cast<std::uint32_t>(id)}); });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, menuBar_,
            [this, game] { menuBar_->setActiveAction(game->menuAction()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client_);
    setFocusProxy(client_);  // keys go to the board unless the menu has them
    move(0, 0);
    resize(WindowOuterWidth, WindowOuterHeight);
}

template <typename Item, std::size_t N>
QMenu* MainWindow::AddMenu(const char* title, const Item (&items)[N])
{
    QMenu* menu = menuBar_->addMenu(QCoreApplication::translate("MainWindow", title));
    // An open menu's accessible name is its window title, which a popup never shows.
    menu->setWindowTitle(menu->title());
    for (const Item& item : items) {
        QAction* action = menu->addAction(QCoreApplication::translate("MainWindow", item.text));
        action->setData(static_cast<int>(item.id));
        connect(action, &QAction::triggered, client_,
                [this, id = item.id] { client_->Dispatch({MessageKind::Command, static_cast<std::uint32_t>(id)}); });
    }
    return menu;
}

void MainWindow::CheckOptions(const Options& options)
{
    const QList<QAction*> actions = options_->actions();
    for (std::size_t i = 0; i < std::size(OptionMenuItems); ++i) {
        actions[static_cast<int>(i)]->setChecked(options.*OptionMenuItems[i].option);
    }
}

void MainWindow::ShowSoundState(bool on)
{
    for (QAction* action : menuBar_->actions().front()->menu()->actions()) {
        if (action->data().toInt() == SoundSwitchCommand) {
            action->setProperty(SpokenStateProperty, SoundStateText(on));
        }
    }
}

void MainWindow::SwitchFullScreen()
{
    // The manager (or the platform) keeps the size and place to go back to.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        fullScreen_->setChecked(isFullScreen());  // F11 and the manager's own controls alike
        // Full screen or maximised, the player has taken the size in hand: the manager puts the frame
        // back as it was afterwards, and refitting to the frames it passes through on the way would not.
        if (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) {
            fitted_ = false;
        }
    }
    QWidget::changeEvent(event);
}

void MainWindow::FitOuterSize()
{
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    fittedFrame_ = frame;
    fitted_ = true;
    resize(WindowOuterWidth - frame.left() - frame.right(), WindowOuterHeight - frame.top() - frame.bottom());
    move(0, 0);
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The frame becomes known when the manager moves the framed window; a size the player gives the
    // window later is left alone, as long as the frame stays the same.
    if (fitted_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && windowHandle() != nullptr &&
        windowHandle()->frameMargins() != fittedFrame_) {
        FitOuterSize();
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closed from outside (the manager's close button, Alt+F4): the procedure decides, as for "Kilépés";
    // the window stays unless the program ends.
    event->ignore();
    client_->Dispatch({MessageKind::Close});
}

}  // namespace quinzola
