// Times a program from its start until its first window has painted: polls a root-window pixel inside
// where the window appears (top-left corner, no window manager) until it is no longer black.
// Usage: first_paint PROGRAM [X Y]; prints the milliseconds.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_paint PROGRAM [X Y]\n");
        return 2;
    }
    const int x = argc > 3 ? std::atoi(argv[2]) : 60;
    const int y = argc > 3 ? std::atoi(argv[3]) : 60;
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto painted = [&] { return screen->grabWindow(0, x, y, 1, 1).toImage().pixelColor(0, 0) != Qt::black; };
    if (painted()) {
        std::fprintf(stderr, "the probe pixel is not black before the start\n");
        return 2;
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    program.start(QString::fromLocal8Bit(argv[1]), {});
    while (!painted()) {
        if (clock.elapsed() > 20000) {
            std::fprintf(stderr, "no paint within 20 s\n");
            return 1;
        }
        QThread::usleep(500);
    }
    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    program.kill();
    program.waitForFinished();
    return 0;
}
