// The one top-level window: title, icon, the "Játék" menu, and the client area the game paints in.
#pragma once

#include <QKeySequence>
#include <QMargins>
#include <QSize>
#include <QWidget>

#include "gdi_window.h"
#include "board_layout.h"
#include "options.h"

class QMenuBar;

namespace quinzola {

// The identifiers the menu's command messages carry.
enum MenuCommandId : int {
    NewGameCommand = 101,
    ExitCommand = 102,
    RulesCommand = 103,
    HighScoresCommand = 104,
    VersionCommand = 105,
    PlayerChangeCommand = 106,
    SoundSwitchCommand = 107,
    ScoreDisplaySwitchCommand = 108,
    // The "Beállítások" menu, beyond the game's own commands.
    SymbolsOptionCommand = 201,
    FastMovesOptionCommand = 202,
    ReachableCellsOptionCommand = 203,
    ScaleWithWindowOptionCommand = 204,
    FullScreenCommand = 205,
    CellNamesOptionCommand = 206,
    // The "Statisztika" menu.
    ProgressCommand = 301,
};

// The menu's items in their order, with the command identifiers they send.
struct MenuItem {
    MenuCommandId id;
    const char* text;
};
// The texts are source texts of the translation context "MainWindow".
constexpr MenuItem GameMenuItems[] = {
    {NewGameCommand, QT_TRANSLATE_NOOP("MainWindow", "Új")},
    {ExitCommand, QT_TRANSLATE_NOOP("MainWindow", "Kilépés")},
    {RulesCommand, QT_TRANSLATE_NOOP("MainWindow", "Szabályok")},
    {PlayerChangeCommand, QT_TRANSLATE_NOOP("MainWindow", "Játékosváltás")},
    {HighScoresCommand, QT_TRANSLATE_NOOP("MainWindow", "Legjobb eredmények")},
    {VersionCommand, QT_TRANSLATE_NOOP("MainWindow", "Verzió")},
    {SoundSwitchCommand, QT_TRANSLATE_NOOP("MainWindow", "Hang ki/be")},
    {ScoreDisplaySwitchCommand, QT_TRANSLATE_NOOP("MainWindow", "Pontszám megjelenés ki/be")},
};

// The options, each a check item, with the option it switches.
struct OptionItem {
    MenuCommandId id;
    const char* text;
    bool Options::*option;
};
constexpr OptionItem OptionMenuItems[] = {
    {SymbolsOptionCommand, QT_TRANSLATE_NOOP("MainWindow", "Jelek a golyókon"), &Options::symbols},
    {FastMovesOptionCommand, QT_TRANSLATE_NOOP("MainWindow", "Gyors mozgás"), &Options::fastMoves},
    {ReachableCellsOptionCommand, QT_TRANSLATE_NOOP("MainWindow", "Elérhető mezők"), &Options::reachable},
    {ScaleWithWindowOptionCommand, QT_TRANSLATE_NOOP("MainWindow", "Nagyítás az ablakkal"), &Options::scaleWithWindow},
    {CellNamesOptionCommand, QT_TRANSLATE_NOOP("MainWindow", "Mezők nevei a tábla szélén"), &Options::cellNames},
};
// After the options, a check item that follows the window's state rather than an option kept in the file.
constexpr MenuItem FullScreenItem = {FullScreenCommand, QT_TRANSLATE_NOOP("MainWindow", "Teljes képernyő")};

constexpr MenuItem StatisticsMenuItems[] = {
    {ProgressCommand, QT_TRANSLATE_NOOP("MainWindow", "Fejlődésem")},
};

// Keys for four of the commands, besides F10 for the menu itself.
struct CommandKey {
    const char* sequence;  // in QKeySequence's portable text
    MenuCommandId id;
};
constexpr CommandKey CommandKeys[] = {
    {"Ctrl+N", NewGameCommand}, {"Ctrl+Q", ExitCommand}, {"F1", RulesCommand}, {"F11", FullScreenCommand}};

constexpr int WindowOuterWidth = 800;
constexpr int WindowOuterHeight = 600;
constexpr QSize ClassicClientSize(ClassicClientWidth, ClassicClientHeight);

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
    // The option items' checks follow options.
    void CheckOptions(const Options& options);
    // "Hang ki/be" says to a screen reader whether the sound is on now.
    void ShowSoundState(bool on);
    // Into full screen, or back to the size and place the window had before.
    void SwitchFullScreen();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A menu whose items send their command identifiers through the window procedure.
    template <typename Item, std::size_t N>
    QMenu* AddMenu(const char* title, const Item (&items)[N]);
    void closeEvent(QCloseEvent* event) override;

private:
    QMargins fittedFrame_;
    bool fitted_ = false;
    GdiWindow* client_;
    QMenuBar* menuBar_;
    QMenu* options_;
    QAction* fullScreen_;
};

}  // namespace quinzola
