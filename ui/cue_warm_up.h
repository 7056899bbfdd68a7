// Readies the sound when the player's hand first moves: a press or a key anywhere in the program comes
// a good tenth of a second before the click or key that asks for the first cue, time enough to connect
// to the sound server and upload the cues, so the first cue is heard as soon as any other.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace quinzola {

class MediaCommands;

// Watches the whole application until the first press or key while soundOn() holds, then prepares the
// media once and stops watching. With the sound off nothing is loaded or opened. The watcher reaches media
// and whatever soundOn reads: its owner keeps it no longer than those (a run may end before any touch,
// and the application outlives the program).
std::unique_ptr<QObject> WarmUpCuesAtFirstTouch(QObject& application, MediaCommands& media, std::function<bool()> soundOn);

}  // namespace quinzola
