// Readies the sound when the player's hand first moves: a press or a key anywhere in the program comes
// a good tenth of a second before the click or key that asks for the first cue, time enough to connect
// to the sound server and upload the cues, so the first cue is heard as soon as any other.
#pragma once

#include <functional>

class QObject;

namespace quinzola {

class MediaCommands;

// Watches the whole application until the first press or key while soundOn() holds, then prepares the
// media once and stops watching. With the sound off nothing is loaded or opened.
void WarmUpCuesAtFirstTouch(QObject& application, MediaCommands& media, std::function<bool()> soundOn);

}  // namespace quinzola
