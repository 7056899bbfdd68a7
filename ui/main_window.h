// The one top-level window: title, icon, the "Játék" menu, and the client area the game paints in.
#pragma once

#include <QKeySequence>
#include <QMargins>
#include <QWidget>

#include "gdi_window.h"

class QMenuBar;

namespace quinzola {

// The menu's items in their order, with the command identifiers they send.
struct MenuItem {
    int id;
    const char* text;
};
constexpr MenuItem GameMenuItems[] = {
    {101, "Új"},     {102, "Kilépés"},           {103, "Szabályok"},  {106, "Játékosváltás"},
    {104, "Legjobb eredmények"}, {105, "Verzió"}, {107, "Hang ki/be"}, {108, "Pontszám megjelenés ki/be"},
};

// Keys for three of the commands, besides F10 for the menu itself.
struct CommandKey {
    const char* sequence;  // in QKeySequence's portable text
    int id;
};
constexpr CommandKey CommandKeys[] = {{"Ctrl+N", 101}, {"Ctrl+Q", 102}, {"F1", 103}};

constexpr int WindowOuterWidth = 800;
constexpr int WindowOuterHeight = 600;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Every message of the client area and every menu command goes to procedure.
    explicit MainWindow(GdiWindow::Procedure procedure);

    GdiWindow& Client() { return *client_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    // Makes the outer size, frame included, 800 x 600 at (0, 0). Runs again by itself whenever the
    // window manager reports another frame, which a reparenting manager does only after the window shows.
    void FitOuterSize();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMargins fittedFrame_;
    bool fitted_ = false;
    GdiWindow* client_;
    QMenuBar* menuBar_;
};

}  // namespace quinzola
