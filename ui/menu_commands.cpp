// The commands of the "Játék" menu.
#include "menu_commands.h"

#include <QCoreApplication>

#include "ball_placement.h"
#include "board_accessibility.h"
#include "screen_reader.h"
#include "spoken_texts.h"
#include "message_box.h"
#include "profile_dialogs.h"
#include "profile_store.h"
#include "program.h"

namespace quinzola {

namespace {

const char* const NewGameWarning = QT_TRANSLATE_NOOP(
    "MenuCommands",
    "A Quinzola ezen változatában, az újrakezdéskor is, az éppen elért pontszámod bele lesz számolva az eddigi "
    "eredményeidbe, valóban újat kezdessz?");
const char* const ExitWarning = QT_TRANSLATE_NOOP(
    "MenuCommands",
    "A Quinzola ezen változatában, a kilépéskor is, az éppen elért pontszámod bele lesz számolva az eddigi "
    "eredményeidbe, tényleg ki akarsz lépni?");
const char* const PlayerChangeWarning = QT_TRANSLATE_NOOP(
    "MenuCommands",
    "A Quinzola ezen változatában, a játékosváltáskor is, az éppen elért pontszámod bele lesz számolva az eddigi "
    "eredményeidbe, tényleg meg akarod szakítatni ezt a játékot?");
const char* const RulesText = QT_TRANSLATE_NOOP(
    "MenuCommands",
    "Játék célja: minél több pontot összeszedni\n\nJáték adatok: 9X9-es tábla, 7 színű golyók\n\n"
    "A játék elején 5db golyót kapsz. Az egérrel\nválassz ki egyet és tedd át egy üres mezőre.\n"
    "Ez után a gép 3 golyót tesz még be. Pontot\nkapsz, ha kigyűjtesz ötöt, vagy többet, egy\n"
    "sorba, egy színből, vízszintesen, függőlegesen,\nátlósan. Ebben az esetben nem kapsz 3 golyót.\n\n"
    "Golyók által körbezárt területre nem lehet golyót\nvinni!\n\nAddig tart a játék, amíg be nem telik a táb-\nla.");

// Said after the rules while the balls carry their symbols, so the rules stay as they are without them.
const char* const SymbolsText = QT_TRANSLATE_NOOP(
    "MenuCommands",
    "Jelek a golyókon: sárga csillag, zöld gyűrű, kék álló vonal, lila ferde kereszt,\npiros kereszt, "
    "világoskék fekvő vonal, bordó háromszög.");

// Said after the rules (and the symbols) to a player who plays by keyboard or hears a screen reader.
const char* const KeysText = QT_TRANSLATE_NOOP(
    "MenuCommands",
    "Billentyűzettel: a nyilak egy keretet mozgatnak a táblán, a szóköz vagy az Enter\nkattint az alatta lévő "
    "mezőre; egy számjegy a keretet abba a sorba viszi, a Home és az End a sor végeire,\na Page Up és a Page Down "
    "az oszlopéira, a G és egy mező neve (például E5) arra a mezőre.\nAz S bemondja a pontszámot, a legjobb "
    "eredményt és a következő golyókat,\na B a táblát, az R és a C a keret sorát és oszlopát, az L az épülő "
    "sorokat, az M azt, hová léphet a kijelölt golyó.\nF1: szabályok, Ctrl+N: új játék, Ctrl+Q: kilépés, "
    "F10: menü, F11: teljes képernyő.");

QString Translated(const char* text) { return QCoreApplication::translate("MenuCommands", text); }

// The warnings have no owner: the board stays playable while they wait for an answer.
bool PlayerAgrees(const char* warning)
{
    return ShowMessageBox(nullptr, Translated(warning), QCoreApplication::translate("MenuCommands", "FIGYELMEZTETÉS!"),
                          BoxButtons::YesNo, BoxIcon::None) == BoxAnswer::Yes;
}

// GameOver is read again after the answer: the game may have ended through clicks made meanwhile.
bool RecordUnlessRefused(Program& program, const char* warning, GameEnding ending)
{
    if (program.state.GameOver == 0 && !PlayerAgrees(warning)) {
        return false;
    }
    if (program.state.GameOver == 0) {
        program.hooks.RecordGame(ending, ProgramHooks::FailureReport::Box);
    }
    return true;
}

// The old game's last turn is over; the new board is told in one sentence.
void AnnounceOpening(Program& program)
{
    if (program.window) {
        AnnounceOnBoard(program.window->Client(), OpeningText(program.state));
    }
}

// A refusal leaves GameOver as it is: a game that ended and was recorded while the warning was open
// must not be recorded again by the next command.
void NewGame(Program& program)
{
    if (RecordUnlessRefused(program, NewGameWarning, GameEnding::NewGame)) {
        StartNewGame(program.state, program.hooks, program.random);
        program.state.GameOver = 0;
        AnnounceOpening(program);
    }
}

void Exit(Program& program)
{
    if (RecordUnlessRefused(program, ExitWarning, GameEnding::Exit)) {
        QCoreApplication::exit(0);
        program.state.GameOver = 0;
    }
}

void ChangePlayer(Program& program)
{
    if (!RecordUnlessRefused(program, PlayerChangeWarning, GameEnding::PlayerChange)) {
        return;
    }
    ShowProfilesDialog(program.state, program.quitProcess, program.profiles);
    StartNewGame(program.state, program.hooks, program.random);
    AnnounceOpening(program);
}

// The rules as they stand, with the symbols while the balls carry them. A keyboard player also gets the
// keys, after the rules; a screen reader's user gets them first, before the mouse's instructions.
QString RulesFor(const Program& program)
{
    QString rules = Translated(RulesText);
    if (program.options.symbols) {
        rules += QStringLiteral("\n\n") + Translated(SymbolsText);
    }
    if (ScreenReaderListens()) {
        return Translated(KeysText) + QStringLiteral("\n\n") + rules;
    }
    return program.view.KeyboardCursor() ? rules + QStringLiteral("\n\n") + Translated(KeysText) : rules;
}

}  // namespace

void RecordAtSessionEnd(Program& program)
{
    if (program.state.GameOver == 0) {
        program.hooks.RecordGame(GameEnding::SessionEnd, ProgramHooks::FailureReport::StandardError);
        program.state.GameOver = 1;
    }
}

void MenuCommand(Program& program, int id)
{
    GameState& state = program.state;
    switch (id) {
    case NewGameCommand:
        NewGame(program);
        break;
    case ExitCommand:
        Exit(program);
        break;
    case RulesCommand:
        ShowMessageBox(program.window.get(), RulesFor(program), QCoreApplication::translate("MenuCommands", "Játékszabályok"),
                       BoxButtons::Ok, BoxIcon::Information);
        break;
    case HighScoresCommand:
        program.hooks.ShowHighScores();
        break;
    case VersionCommand:
        ShowMessageBox(nullptr, QStringLiteral("Quinzola 2.1"), QCoreApplication::translate("MenuCommands", "Verzió"),
                       BoxButtons::Ok, BoxIcon::Information);
        break;
    case PlayerChangeCommand:
        ChangePlayer(program);
        break;
    case SoundSwitchCommand:
        state.SoundOff = state.SoundOff == 0 ? 1 : 0;
        if (program.window) {
            program.window->ShowSoundState(state.SoundOff == 0);
            AnnounceOnBoard(program.window->Client(), SoundSwitchedText(state.SoundOff == 0));
        }
        break;
    case ScoreDisplaySwitchCommand:
        state.ShowScoreBar = state.ShowScoreBar == 0 ? 1 : 0;
        program.hooks.RepaintAll();
        break;
    default:
        break;
    }
}

}  // namespace quinzola
