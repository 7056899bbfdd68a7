// A private headless Weston for a test process, and Weston's timeline of what it put on its output.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace quinzola::testing {

class WaylandSession {
public:
    // Starts Weston on a socket of its own; the process's Qt then connects to it (set it up before
    // the QApplication exists).
    WaylandSession();
    ~WaylandSession();
    bool Started() const { return started_; }

private:
    QTemporaryDir runtime_;
    QProcess compositor_;
    bool started_ = false;
};

// Records Weston's timeline while it lives.
class Timeline {
public:
    Timeline();
    ~Timeline();
    // Stops recording. Then, in milliseconds: when the window titled title committed new content, and
    // when the compositor put new content of it on its output.
    void Stop();
    std::vector<double> Commits(const QString& title) const { return Times("core_commit_damage", title); }
    std::vector<double> Presented(const QString& title) const { return Times("core_flush_damage", title); }

private:
    std::vector<double> Times(const char* event, const QString& title) const;

    QTemporaryDir folder_;
    QProcess recorder_;
    QByteArray lines_;
};

}  // namespace quinzola::testing
