// The sound is readied at the player's first press or key, once, and not at all while it is off.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "cue_warm_up.h"
#include "recording_media.h"
#include "turn_events.h"

namespace quinzola {
namespace {

TEST(CueWarmUp, TheFirstKeyWithTheSoundOnReadiesEveryCueOnce)
{
    testing::RecordingMedia media;
    bool soundOn = false;
    const std::unique_ptr<QObject> warmUp = WarmUpCuesAtFirstTouch(*qApp, media, [&] { return soundOn; });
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

// A run that ends before any touch takes its watcher with it: the next key of the process (another program
// in the same process, as tests run) reaches neither the media nor the state of the one before.
TEST(CueWarmUp, EndsWithItsOwner)
{
    auto media = std::make_unique<testing::RecordingMedia>();
    auto soundOn = std::make_unique<bool>(true);
    std::unique_ptr<QObject> warmUp = WarmUpCuesAtFirstTouch(*qApp, *media, [on = soundOn.get()] { return *on; });
    warmUp.reset();
    media.reset();
    soundOn.reset();
    QWidget widget;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&widget, &key);  // under AddressSanitizer, a use after free if it were still there
    SUCCEED();
}

}  // namespace
}  // namespace quinzola
