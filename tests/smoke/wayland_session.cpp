// Headless Weston and its timeline.
#include "wayland_session.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace quinzola::testing {

namespace {

// The same name goes into WAYLAND_DISPLAY, Weston's --socket option and the path polled for below;
// if they differed, clients would look for a socket Weston never made.
constexpr char Socket[] = "quinzola-test";

}  // namespace

// Each early return leaves started_ false, which is how the caller learns of the failure through
// Started().
WaylandSession::WaylandSession()
{
    if (!runtime_.isValid()) {
        return;
    }
    // The XDG base directory specification wants the runtime folder open to its owner alone, with
    // mode 0700.
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set before the start, since a child process takes its environment at launch; Qt in this
    // process reads the same variables when the application is built.
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    qputenv("WAYLAND_DISPLAY", Socket);
    qputenv("QT_QPA_PLATFORM", "wayland");
    compositor_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    compositor_.setStandardOutputFile(QProcess::nullDevice());
    compositor_.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                                 QStringLiteral("--socket=") + QString::fromLatin1(Socket),
                                                 QStringLiteral("--idle-time=0"), QStringLiteral("--debug"),
                                                 QStringLiteral("--width=1024"), QStringLiteral("--height=768")});
    if (!compositor_.waitForStarted(5000)) {
        return;
    }
    QElapsedTimer waited;
    waited.start();
    const QString socket = runtime_.filePath(QString::fromLatin1(Socket));
    // A started process is not yet listening, so the socket's appearance is the sign of readiness.
    // The loop also ends when Weston exits, which spares the full 15 seconds.
    while (!QFileInfo::exists(socket) && waited.elapsed() < 15000 && compositor_.state() == QProcess::Running) {
        QThread::msleep(20);
    }
    started_ = QFileInfo::exists(socket);
}

WaylandSession::~WaylandSession()
{
    compositor_.terminate();
    if (!compositor_.waitForFinished(5000)) {
        compositor_.kill();
        compositor_.waitForFinished(5000);
    }
}

Timeline::Timeline()
{
    recorder_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder_.start(QStringLiteral("weston-debug"),
                    {QStringLiteral("-o"), folder_.filePath(QStringLiteral("timeline.json")), QStringLiteral("timeline")});
    recorder_.waitForStarted(5000);
    QThread::msleep(300);  // bound to the stream before anything happens
}

Timeline::~Timeline() { Stop(); }

// Safe to repeat: once the recorder has ended, a second call, such as the destructor's after an
// explicit one, returns at once and keeps lines_.
void Timeline::Stop()
{
    if (recorder_.state() == QProcess::NotRunning) {
        return;
    }
    QThread::msleep(200);  // the last frame's repaint
    recorder_.terminate();
    recorder_.waitForFinished(5000);
    QFile file(folder_.filePath(QStringLiteral("timeline.json")));
    if (file.open(QIODevice::ReadOnly)) {
        lines_ = file.readAll();
    }
}

// One pass over the recording, an object per line. Without a matching surface, or before Stop()
// has filled lines_, the result is empty.
std::vector<double> Timeline::Times(const char* event, const QString& title) const
{
    // Objects are described once, before their first event: { "id":1, "type":"weston_surface",
    // "desc":"top-level window 'Quinzola' of ..." }; events name a surface by its id in "ws", and carry
    // their time as [seconds, nanoseconds] in "T".
    int surface = -1;
    std::vector<double> times;
    for (const QByteArray& line : lines_.split('\n')) {
        // A line that is not a JSON object, such as the empty piece after the last newline, parses
        // to an empty object and matches neither test.
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        // The quotes are part of the search, so a longer title that merely contains this one does
        // not match.
        if (object.value(QStringLiteral("type")) == QStringLiteral("weston_surface") &&
            object.value(QStringLiteral("desc")).toString().contains(QStringLiteral("'") + title + QStringLiteral("'"))) {
            surface = object.value(QStringLiteral("id")).toInt();
        }
        if (surface >= 0 && object.value(QStringLiteral("N")) == QLatin1String(event) &&
            object.value(QStringLiteral("ws")).toInt() == surface) {
            const QJsonArray time = object.value(QStringLiteral("T")).toArray();
            // Seconds and nanoseconds both become milliseconds: [12, 345000000] gives 12000 + 345
            // = 12345.
            times.push_back(time.at(0).toDouble() * 1000.0 + time.at(1).toDouble() / 1e6);
        }
    }
    return times;
}

}  // namespace quinzola::testing
