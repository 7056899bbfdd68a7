// A private X server for a test, the program started on it, and the tools that drive and photograph it.
#pragma once

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace quinzola::testing {

enum class WindowManager { None, Openbox };

// The smallest rectangle holding every pixel of colour inside area; empty when there is none.
QRect BoundsOfColour(const QImage& image, const QColor& colour, const QRect& area);

class X11Session {
public:
    explicit X11Session(WindowManager manager = WindowManager::None);
    ~X11Session();
    bool Started() const { return !display_.isEmpty(); }

    // Starts program in workingDirectory on this display.
    void Launch(const QString& program, const QString& workingDirectory);
    QProcess& Program() { return program_; }

    // The id of the first visible window whose name matches the regular expression, within timeoutMs.
    std::optional<QString> WaitForWindow(const QString& namePattern, int timeoutMs = 15000);
    bool WindowExists(const QString& namePattern);
    // Waits until exactly count visible windows have a name matching the pattern.
    bool WaitForWindowCount(const QString& namePattern, int count, int timeoutMs = 15000);
    void Keys(const QStringList& keys);
    void Type(const QString& text);
    QImage Screenshot();
    // The outer rectangle of a window, its frame included (the client's when there is no frame).
    QRect FrameGeometry(const QString& window);
    // Runs an X tool on this display and returns what it printed.
    QString Run(const QString& tool, const QStringList& arguments, int timeoutMs = 10000);

private:
    QProcess manager_;
    QProcess server_;
    QProcess program_;
    QString display_;
};

}  // namespace quinzola::testing
