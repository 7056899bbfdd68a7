// The media commands on the desktop's sound server (PulseAudio, or PipeWire's server for it), through
// playback streams of the game's own. A few are made when the first cue is prepared and stay linked to
// the output, corked (paused) between cues; a cue is written into a free one and uncorked. Nothing is made
// or linked at a cue's moment, so it is heard within a period or two of the server's graph, and cues asked
// together are heard together. Corked streams keep neither the server's graph running nor its output awake.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media_layer.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_sample_spec;

namespace quinzola {

struct PulseLibrary;
struct WaveLibrary;

class StreamBackend final : public CueBackend {
public:
    StreamBackend();
    ~StreamBackend() override;
    StreamBackend(const StreamBackend&) = delete;
    StreamBackend& operator=(const StreamBackend&) = delete;

    // A running server only: never one started for the game.
    bool Connect() override;
    void Load(const std::string& path) override;
    bool Start(int slot, const std::string& path) override;
    void Halt(int slot) override;
    bool Sounding(int slot) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Cue;
    struct Lane;

    const Cue* Decoded(const std::string& path);
    bool Reachable();
    void Disconnect();
    // These run with the main loop locked.
    Lane* FreeLane(const pa_sample_spec& layout);
    Lane* NewLane(const pa_sample_spec& layout);
    void Release(pa_stream* stream);
    void Feed(Lane& lane, std::size_t bytes);
    void TopUp(Lane& lane, Clock::time_point now);
    void Park(Lane& lane);
    Lane* Playing(int slot);
    template <typename Done>
    bool WaitUntil(Done done, Clock::duration limit);

    static void Wake(void* self);
    static void OnWritable(pa_stream* stream, std::size_t bytes, void* lane);

    const PulseLibrary* pulse_ = nullptr;
    const WaveLibrary* wave_ = nullptr;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    std::map<std::string, std::unique_ptr<const Cue>> cues_;  // null: no cue the server can play
    std::vector<std::unique_ptr<Lane>> lanes_;
};

class StreamMedia final : public MediaLayer {
public:
    explicit StreamMedia(std::vector<std::string> dataFolders)
        : MediaLayer(std::move(dataFolders), std::make_unique<StreamBackend>())
    {
    }
};

}  // namespace quinzola
