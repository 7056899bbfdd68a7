// Playing a cue: on the lowest of sixteen aliases that is not playing, or not at all.
#pragma once

#include "media_commands.h"

namespace quinzola {

constexpr int CueAliasCount = 16;

// Nothing at all while soundOff; dropped silently when all sixteen aliases are playing.
void PlayCue(MediaCommands& media, int soundOff, const char* fileName);

}  // namespace quinzola
