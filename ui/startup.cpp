// Start-up and the message loop.
#include "startup.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include "ball_placement.h"
#include "cue_warm_up.h"
#include "board_accessibility.h"
#include "file_error_box.h"
#include "high_score_table.h"
#include "menu_commands.h"
#include "option_commands.h"
#include "progress.h"
#include "message_box.h"
#include "profile_dialogs.h"
#include "profile_store.h"
#include "resource_lookup.h"
#include "screen_reader.h"
#include "spoken_texts.h"
#include "window_procedure.h"

namespace quinzola {

namespace {

int FailStartup(const QString& text)
{
    ShowMessageBox(nullptr, text, QStringLiteral("Quinzola"), BoxButtons::Ok, BoxIcon::Error);
    return 0;
}

// A file that is there but cannot be read may still be recovered by its owner: say so, and never
// write over it in this run.
void RefuseUnreadableFiles(const Program& program)
{
    // The search passes over what is not a regular file; one standing where the file is made is reported.
    std::optional<std::string> profiles = program.profiles.Find();
    if (!profiles) {
        profiles = program.profiles.CreatePath();
    }
    if (ProfileFileReadOnly(profiles)) {
        TellReadOnly(nullptr, QString::fromStdString(*profiles));
    }
    if (const std::error_code problem = ProfileFileProblem(profiles)) {
        RefuseProfileWrites(true);
        TellUnreadable(nullptr, QString::fromStdString(*profiles), problem,
                       QCoreApplication::translate("Startup",
                                                   "A játékosok listája üres lesz, és amíg a játék fut, nem ír ebbe a "
                                                   "fájlba: nem hoz létre, nem töröl játékost, és nem ment eredményt."));
    }
    if (HighScoreFileReadOnly(program.highScores)) {
        TellTableReadOnly(nullptr, QString::fromStdString(program.highScores));
    }
    if (const std::error_code problem = HighScoreFileProblem(program.highScores)) {
        RefuseHighScoreWrites(true);
        TellUnreadable(nullptr, QString::fromStdString(program.highScores), problem,
                       QCoreApplication::translate("Startup", "A játék az alapértelmezett eredményjelzőt mutatja, és "
                                                              "amíg fut, nem írja felül ezt a fájlt."));
    }
}

}  // namespace

int RunGame(Program& program, const StartupOptions& options)
{
    const bool resourcesReadable = !LoadBitmapResource(options.testBitmapName).isNull();
    RefuseUnreadableFiles(program);
    program.cueWarmUp =
        WarmUpCuesAtFirstTouch(*qApp, program.media, [&state = program.state] { return state.SoundOff == 0; });
    ShowProfilesDialog(program.state, program.quitProcess, program.profiles);
    program.view.LoadCellBitmaps();
    // No window yet: the new game's drawing requests do nothing.
    StartNewGame(program.state, program.hooks, program.random);
    if (!resourcesReadable) {
        return FailStartup(QCoreApplication::translate("Startup", "Hiba történt egy bitkép betöltésekor!"));
    }

    program.options = LoadOptions(program.optionsFile);
    if (!OpenMainWindow(program)) {
        return FailStartup(QCoreApplication::translate("Startup", "Hiba történt az 'ablak' inicializálásakor!"));
    }
    QApplication::exec();
    return 0;
}

bool OpenMainWindow(Program& program)
{
    // Before the window exists: Qt 6.8 makes the window's accessible interface as the window is created.
    InstallAccessibleFactory();
    program.window = std::make_unique<MainWindow>([&program](const WindowMessage& message) {
        MainWindowProc(program, message);
        program.view.StoreBoardRect();
        if (program.window) {
            ReportBoardChanges(program.window->Client());
        }
    });
    program.window->winId();
    if (program.window->windowHandle() == nullptr) {
        program.window.reset();
        return false;
    }
    program.view.SetWindow(&program.window->Client());
    MakeBoardAccessible(program.window->Client(), program.state, program.view);
    program.hooks.SetHistoryChanged([&program] { RefreshProgress(program); });
    ApplyOptions(program);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, program.window.get(),
                     [&program](QSessionManager&) { RecordAtSessionEnd(program); });
    program.window->ShowSoundState(program.state.SoundOff == 0);
    program.window->show();
    program.window->Client().setFocus();
    // Told once the board has the focus: where the opening balls stand.
    AnnounceOnBoard(program.window->Client(), OpeningText(program.state));
    // The first paint runs before the message loop does.
    program.window->Client().UpdateWindow();
    QTimer::singleShot(0, program.window.get(), [&program] { program.window->FitOuterSize(); });
    AskWhetherAScreenReaderRuns(program.window.get(), [&program](bool runs) {
        program.screenReaderNames = runs;
        ApplyOptions(program);
    });
    return true;
}

}  // namespace quinzola
