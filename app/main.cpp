// The quinzola program.
#include <QApplication>
#include <ctime>

#include "command_line.h"
#include "file_search.h"
#include "desktop_media.h"
#include "program.h"
#include "random_source.h"
#include "startup.h"
#include "translations.h"

int main(int argc, char** argv)
{
    if (const int answered = quinzola::AnswerCommandLine(argc, argv); answered >= 0) {
        return answered;
    }
    // Qt 6.4 joins the desktop's accessibility bus only if a screen reader was on when the program
    // started, and never notices one turned on later. GTK programs stay on that bus whenever the desktop
    // has one; so does the game, and a screen reader started or restarted at any time finds it. Without
    // a listening screen reader nothing is sent.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quinzola"));
    QApplication::setDesktopFileName(QStringLiteral("org.quinzola.Quinzola"));
    quinzola::InstallTranslations();  // before the player dialog, the first text the player sees
    // The cues live in share/quinzola beside the program's bin folder. Nothing of the sound libraries is
    // loaded before the player's first press or key, and no sound stream is held while no cue sounds.
    quinzola::DesktopMedia media({quinzola::ProgramDirectory() + "/../share/quinzola"});
    quinzola::ClockSeededRandom random([] { return static_cast<std::int64_t>(std::time(nullptr)); });
    quinzola::Program program(random, media);
    return quinzola::RunGame(program);
}
