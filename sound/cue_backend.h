// What a sound library does for the media commands: connect, make a cue ready, start it on a slot, halt
// it, tell whether it still sounds. The words, the aliases, the answers and the worker that keeps the
// caller from waiting are the media layer's (media_layer.h), written once for every library.
#pragma once

#include <string>

namespace quinzola {

// Called on the media layer's worker, one call at a time; any of them may wait on a sound server.
class CueBackend {
public:
    virtual ~CueBackend() = default;
    // False when the library or its device or server is missing; asked again only after a success.
    virtual bool Connect() = 0;
    // Makes the cue at path ready to start at once (uploaded, decoded), ahead of its first play.
    virtual void Load(const std::string& path) = 0;
    // Starts the cue at path on slot (0 to CueAliasCount - 1), ending what the slot played before.
    virtual bool Start(int slot, const std::string& path) = 0;
    virtual void Halt(int slot) = 0;
    virtual bool Sounding(int slot) = 0;
};

}  // namespace quinzola
