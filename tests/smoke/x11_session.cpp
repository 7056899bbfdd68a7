// A private X server for the smoke tests.
#include "x11_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

namespace quinzola::testing {

// Unites a one-pixel rectangle for each match, so matches at (3,5) and (7,6) give a rectangle at
// (3,5), 5 wide and 2 high.
QRect BoundsOfColour(const QImage& image, const QColor& colour, const QRect& area)
{
    QRect bounds;
    // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Failure shows only as an empty display_, which makes Started() false. The server comes first
// because the manager needs its display number.
X11Session::X11Session(WindowManager manager)
{
    // -displayfd lets the server pick a free display and tell us its number.
    server_.setProgram(QStringLiteral("Xvfb"));
    // Without -noreset the server would reset whenever its last client left, and each tool started
    // by Run is a short-lived client.
    server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1024x768x24"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    server_.start();
    if (!server_.waitForStarted(5000)) {
        return;
    }
    // This clock also serves the manager's wait below, so its 20 s count from the server's start.
    QElapsedTimer waited;
    waited.start();
    QByteArray number;
    // The number may arrive in pieces; only the newline proves it complete, so "9" followed by
    // "9\n" becomes ":99" and not ":9".
    while (!number.contains('\n') && waited.elapsed() < 10000) {
        server_.waitForReadyRead(200);
        number += server_.readAllStandardOutput();
    }
    if (number.contains('\n')) {
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    if (manager == WindowManager::Openbox && Started()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        manager_.setProcessEnvironment(environment);
        manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // The manager is up once it has announced itself on the root window.
        while (waited.elapsed() < 20000 &&
               !Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"))) {
            QThread::msleep(50);
        }
    }
}

// Clients end before the server they are connected to. The program is killed outright, so it
// cannot hold up the end by asking a question.
X11Session::~X11Session()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(5000);
    }
    if (manager_.state() != QProcess::NotRunning) {
        manager_.terminate();
        manager_.waitForFinished(5000);
    }
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

void X11Session::Launch(const QString& program, const QString& workingDirectory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    // Forces Qt onto this X server even when the tests are run from a Wayland desktop.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    // The texts the tests look for are the game's own, whatever language the machine speaks.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // LANGUAGE is a separate list of preferred languages, which setting LC_ALL does not clear.
    environment.remove(QStringLiteral("LANGUAGE"));
    program_.setProcessEnvironment(environment);
    program_.setWorkingDirectory(workingDirectory);
    program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_.start(program, {});
    program_.waitForStarted(5000);
}

// The result carries no error: a tool that is missing, fails or is killed at the timeout yields
// just what it had printed, often an empty string.
QString X11Session::Run(const QString& tool, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::optional<QString> X11Session::WaitForWindow(const QString& namePattern, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // The limit is checked between searches, so a slow search can overrun it.
    while (waited.elapsed() < timeoutMs) {
        const QString found = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                               QStringLiteral("--name"), namePattern});
        if (!found.isEmpty()) {
            // xdotool prints one id per line.
            return found.split('\n').front();
        }
        QThread::msleep(50);
    }
    return std::nullopt;
}

// Looks once without waiting, so a test that expects no window must first allow time for one to
// appear.
bool X11Session::WindowExists(const QString& namePattern)
{
    return !Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), namePattern})
                .isEmpty();
}

bool X11Session::WaitForWindowCount(const QString& namePattern, int count, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        const QString found = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                               QStringLiteral("--name"), namePattern});
        // Skipping empty parts makes empty output count as 0 windows instead of 1. A count of 0 is
        // met at once if the window has not shown yet.
        if (found.split('\n', Qt::SkipEmptyParts).size() == count) {
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

// The keys go to whatever has the focus, one xdotool run each; an entry may be a combination such
// as "shift+Tab".
void X11Session::Keys(const QStringList& keys)
{
    for (const QString& key : keys) {
        Run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
        QThread::msleep(120);  // let the program handle one key before the next
    }
}

void X11Session::Type(const QString& text)
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    QThread::msleep(150);
}

// Takes the client area from xwininfo and widens it by the frame widths the manager publishes on
// the window.
QRect X11Session::FrameGeometry(const QString& window)
{
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto field = [&info](const QString& label) {
        const int at = info.indexOf(label);
        // A missing label reads as 0, so a window that is gone gives an empty rectangle, which
        // callers can keep polling.
        return at < 0 ? 0 : info.mid(at + label.size()).section('\n', 0, 0).trimmed().toInt();
    };
    QRect client(field(QStringLiteral("Absolute upper-left X:")), field(QStringLiteral("Absolute upper-left Y:")),
                 field(QStringLiteral("Width:")), field(QStringLiteral("Height:")));
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString extents =
        Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList numbers = extents.section('=', 1).split(',', Qt::SkipEmptyParts);
    // The property's order is left, right, top, bottom but adjust takes left, top, right, bottom,
    // hence the indexes 0, 2, 1, 3. A 798x579 client at (1,20) with extents 1, 1, 20, 1 becomes
    // 800x600 at (0,0). Without the property there is no '=' and the client rectangle stays as it
    // is.
    if (numbers.size() == 4) {
        client.adjust(-numbers[0].trimmed().toInt(), -numbers[2].trimmed().toInt(), numbers[1].trimmed().toInt(),
                      numbers[3].trimmed().toInt());
    }
    return client;
}

// The image is loaded before the temporary folder is deleted on return; it is null if no
// screenshot was written.
QImage X11Session::Screenshot()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("screen.png"));
    Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
    return QImage(file);
}

}  // namespace quinzola::testing
