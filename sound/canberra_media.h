// The media commands on libcanberra, the desktop's library for event sounds: each cue is uploaded once
// to the sound server's sample cache and played from there, so the server starts it at once (no stream
// to set up, no buffer to fill) and plays it on its own, whatever this process is doing. A cue the cache
// refuses is streamed from its file instead. Nothing is held while idle but the connection: no stream,
// and the server may suspend its output.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cue_player.h"
#include "media_layer.h"

struct ca_context;

namespace quinzola {

struct CanberraLibrary;

class CanberraBackend final : public CueBackend {
public:
    CanberraBackend() = default;
    ~CanberraBackend() override;
    CanberraBackend(const CanberraBackend&) = delete;
    CanberraBackend& operator=(const CanberraBackend&) = delete;

    // A desktop's sound server only: libcanberra's ALSA driver would hold the card and play every cue late.
    bool Connect() override;
    void Load(const std::string& path) override;
    bool Start(int slot, const std::string& path) override;
    void Halt(int slot) override;
    bool Sounding(int slot) override;

private:
    struct Cue {
        std::string sample;   // its name in the server's cache
        bool cached = false;  // false: the cache refused it, and it is streamed
    };
    const Cue& Loaded(const std::string& path);

    const CanberraLibrary* canberra_ = nullptr;
    ca_context* context_ = nullptr;
    std::map<std::string, Cue> cues_;
    std::array<std::uint32_t, CueAliasCount> plays_{};  // per slot, the sound started last; 0 before the first
    std::uint32_t lastPlay_ = 0;
    std::chrono::steady_clock::time_point lastHalt_{};
};

class CanberraMedia final : public MediaLayer {
public:
    explicit CanberraMedia(std::vector<std::string> dataFolders)
        : MediaLayer(std::move(dataFolders), std::make_unique<CanberraBackend>())
    {
    }
};

}  // namespace quinzola
