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
        : QObject(&application), media_(media), soundOn_(std::move(soundOn))
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool touched = type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::TouchBegin;
        if (touched && !done_ && soundOn_()) {
            done_ = true;
            media_.Prepare(AllCueFiles());
            parent()->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MediaCommands& media_;
    std::function<bool()> soundOn_;
    bool done_ = false;
};

}  // namespace

void WarmUpCuesAtFirstTouch(QObject& application, MediaCommands& media, std::function<bool()> soundOn)
{
    new FirstTouch(application, media, std::move(soundOn));  // owned by the application
}

}  // namespace quinzola
