// The quinzola program.
#include <QApplication>

#include "file_search.h"
#include "mixer_media.h"
#include "program.h"
#include "random_source.h"
#include "startup.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quinzola"));
    QApplication::setDesktopFileName(QStringLiteral("quinzola"));
    // Opens the audio device in the background; the cues live in share/quinzola beside the program's bin folder.
    quinzola::MixerMedia media({quinzola::ProgramDirectory() + "/../share/quinzola"});
    quinzola::ClockSeededRandom random;
    quinzola::Program program(random, media);
    return quinzola::RunGame(program);
}
