// The quinzola program.
#include <QApplication>
#include <ctime>

#include "file_search.h"
#include "mixer_media.h"
#include "program.h"
#include "random_source.h"
#include "startup.h"
#include "translations.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quinzola"));
    QApplication::setDesktopFileName(QStringLiteral("org.quinzola.Quinzola"));
    quinzola::InstallTranslations();  // before the player dialog, the first text the player sees
    // The cues live in share/quinzola beside the program's bin folder. Nothing of the sound library is
    // loaded until the first cue, and the device is held only while cues play.
    quinzola::MixerMedia media({quinzola::ProgramDirectory() + "/../share/quinzola"});
    quinzola::ClockSeededRandom random([] { return static_cast<std::int64_t>(std::time(nullptr)); });
    quinzola::Program program(random, media);
    return quinzola::RunGame(program);
}
