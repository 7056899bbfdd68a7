// Playing a cue on the alias pool.
#include "cue_player.h"

#include <string>

namespace quinzola {

void PlayCue(MediaCommands& media, int soundOff, const char* fileName)
{
    if (soundOff != 0) {
        return;
    }
    std::string reply;
    for (int n = 0; n < CueAliasCount; ++n) {
        const std::string alias = "DEV" + std::to_string(n);
        reply.clear();
        media.Send("status " + alias + " mode", reply);
        if (reply == "playing") {
            continue;  // a busy alias is skipped, never interrupted
        }
        media.Send("stop " + alias, reply);
        media.Send("close " + alias, reply);
        media.Send("open " + std::string(fileName) + " alias " + alias, reply);
        media.Send("set " + alias + " audio left off", reply);
        media.Send("play " + alias + " from 0", reply);
        return;
    }
}

}  // namespace quinzola
