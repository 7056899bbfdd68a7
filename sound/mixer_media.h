// The media commands on SDL2_mixer: one mixer channel per slot, decoded cues kept per file.
// The audio device is open only while cues play: it opens for a cue and closes after a short silence, so
// an idle game holds no sound stream and the sound server can suspend its output.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "media_layer.h"

struct Mix_Chunk;

namespace quinzola {

struct MixerLibrary;

// How long the device stays open after the last cue ended: long enough that moves a few seconds apart
// find it open (a sound server may take long to wake a suspended output), short enough to let it sleep.
constexpr std::chrono::milliseconds DefaultIdleClose{4000};

class MixerBackend final : public CueBackend {
public:
    explicit MixerBackend(std::chrono::milliseconds idleClose) : idleClose_(idleClose) {}
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    // Opens the device now, as a cue would; false when there is none and the game stays silent.
    bool Connect() override;
    void Load(const std::string& path) override;
    bool Start(int slot, const std::string& path) override;
    void Halt(int slot) override;
    bool Sounding(int slot) override;
    // Whether the device is open at this moment.
    bool DeviceOpen() const;

private:
    using Clock = std::chrono::steady_clock;

    // These run with mutex_ held.
    bool OpenDevice();
    void CloseDevice();
    Mix_Chunk* Decoded(const std::string& path);
    void KeepOpenFromNow();

    // Waits, without waking, until the device may close, and closes it once nothing plays.
    void CloseWhenSilent();

    std::chrono::milliseconds idleClose_;
    mutable std::mutex mutex_;  // the closer's and the worker's
    std::condition_variable closeChanged_;
    std::optional<Clock::time_point> closeAt_;
    bool ending_ = false;
    std::thread closer_;
    const MixerLibrary* mixer_ = nullptr;
    bool open_ = false;
    bool unavailable_ = false;  // no library or no device, for the rest of the run
    // Decoded for the device as it is open now; freed when it closes.
    std::map<std::string, Mix_Chunk*> decoded_;
};

class MixerMedia final : public MediaLayer {
public:
    explicit MixerMedia(std::vector<std::string> dataFolders, std::chrono::milliseconds idleClose = DefaultIdleClose)
        : MixerMedia(std::move(dataFolders), new MixerBackend(idleClose))
    {
    }
    bool DeviceOpen() const { return backend_->DeviceOpen(); }

private:
    // The layer owns the backend, and keeps it as long as itself.
    MixerMedia(std::vector<std::string> dataFolders, MixerBackend* backend)
        : MediaLayer(std::move(dataFolders), std::unique_ptr<CueBackend>(backend)), backend_(backend)
    {
    }
    const MixerBackend* backend_;
};

}  // namespace quinzola
