// The media commands run on SDL2_mixer: one mixer channel per open alias, decoded cues kept per file name.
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

#include "media_commands.h"

struct Mix_Chunk;

namespace quinzola {

struct MixerLibrary;

// How long the device stays open after the last cue ended: long enough that moves a few seconds apart
// find it open (a sound server may take long to wake a suspended output), short enough to let it sleep.
constexpr std::chrono::milliseconds DefaultIdleClose{4000};

class MixerMedia final : public MediaCommands {
public:
    // Bare file names are looked for in the working directory, then in each of dataFolders.
    explicit MixerMedia(std::vector<std::string> dataFolders, std::chrono::milliseconds idleClose = DefaultIdleClose)
        : dataFolders_(std::move(dataFolders)), idleClose_(idleClose)
    {
    }
    ~MixerMedia() override;
    MixerMedia(const MixerMedia&) = delete;
    MixerMedia& operator=(const MixerMedia&) = delete;

    int Send(std::string_view command, std::string& reply) override;

    // Opens the device now, as a cue would; false when there is none and the game stays silent.
    bool Ready();
    // Opens the device, which closes again after the usual silence.
    void Prepare(const std::vector<std::string>& /*fileNames*/) override { Ready(); }
    // Whether the device is open at this moment.
    bool DeviceOpen() const;

private:
    struct Alias {
        int channel;
        std::string file;
    };
    using Clock = std::chrono::steady_clock;

    // These run with mutex_ held.
    bool OpenDevice();
    void CloseDevice();
    int Run(const ParsedCommand& parsed, std::string& reply);
    Mix_Chunk* Decoded(const std::string& fileName);
    int FreeChannel() const;
    void KeepOpenFromNow();

    // Waits, without waking, until the device may close, and closes it once nothing plays.
    void CloseWhenSilent();

    std::vector<std::string> dataFolders_;
    std::chrono::milliseconds idleClose_;
    mutable std::mutex mutex_;
    std::condition_variable closeChanged_;
    std::optional<Clock::time_point> closeAt_;
    bool ending_ = false;
    std::thread closer_;
    const MixerLibrary* mixer_ = nullptr;
    bool open_ = false;
    // No library or no device: the game stays silent for the rest of the run, without trying again.
    bool unavailable_ = false;
    std::map<std::string, Alias> aliases_;
    // Decoded for the device as it is open now; freed when it closes.
    std::map<std::string, Mix_Chunk*> decoded_;
};

}  // namespace quinzola
