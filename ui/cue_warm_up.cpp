/*
 * An event filter on the application waits for a mouse press, key or touch, then hands all the cue
 * files to the media commands in one call. Whether the sound is on is asked at each such event, so
 * a touch made in silence leaves the filter waiting. Events are only observed and go on to their
 * receivers.
 */
#include "cue_warm_up.h"

#include <QEvent>
#include <QObject>

#include "media_commands.h"
#include "turn_events.h"

namespace quinzola {

namespace {

class FirstTouch final : public QObject {
public:
    FirstTouch(QObject& application, MediaCommands& media, std::function<bool()> soundOn)
        : application_(application), media_(media), soundOn_(std::move(soundOn))
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool touched = type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::TouchBegin;
        if (touched && !done_ && soundOn_()) {
            // Set before Prepare(), so that an event arriving while it runs cannot start it again.
            done_ = true;
            media_.Prepare(AllCueFiles());
            application_.removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QObject& application_;
    MediaCommands& media_;
    std::function<bool()> soundOn_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<QObject> WarmUpCuesAtFirstTouch(QObject& application, MediaCommands& media, std::function<bool()> soundOn)
{
    // Destroyed, a filter drops out of the application's list by itself.
    return std::make_unique<FirstTouch>(application, media, std::move(soundOn));
}

}  // namespace quinzola
