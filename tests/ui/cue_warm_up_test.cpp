// The sound is readied at the player's first press or key, once, and not at all while it is off.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "cue_warm_up.h"
#include "recording_media.h"
#include "turn_events.h"

namespace quinzola {
namespace {

TEST(CueWarmUp, TheFirstKeyWithTheSoundOnReadiesEveryCueOnce)
{
    testing::RecordingMedia media;
    bool soundOn = false;
    WarmUpCuesAtFirstTouch(*qApp, media, [&] { return soundOn; });
    QWidget widget;
    const auto press = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(&widget, &key);
    };
    press();
    EXPECT_TRUE(media.prepared.empty()) << "nothing is loaded or opened with the sound off";
    soundOn = true;
    press();
    press();
    ASSERT_EQ(media.prepared.size(), 1u);
    EXPECT_EQ(media.prepared.front(), AllCueFiles());
    EXPECT_TRUE(media.commands.empty()) << "readying plays nothing";
}

}  // namespace
}  // namespace quinzola
