// The media commands over any sound library: the words, the aliases and the answers, written once. The
// caller never waits on the library: every answer comes from the layer's own account, and loading,
// starting and halting run in order on a worker of the layer's own. A cue the worker could not start near
// its moment (a stalled or restarting sound server) is dropped, never played late.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cue_backend.h"
#include "media_commands.h"

namespace quinzola {

// A cue later than this behind its request is no longer at its moment: a walk's steps are 50 ms apart.
constexpr std::chrono::milliseconds LateCueLimit{100};

// What became of one cue asked for, for the tests and the bench.
struct CueRecord {
    std::string file;
    std::chrono::steady_clock::time_point asked;
    std::optional<std::chrono::steady_clock::time_point> started;  // none: dropped, late or failed
};

class MediaLayer : public MediaCommands {
public:
    // Bare file names are looked for in the working directory, then in each of dataFolders.
    MediaLayer(std::vector<std::string> dataFolders, std::unique_ptr<CueBackend> backend);
    // Waits for the worker a moment only: a worker stuck on a hung server is left to end with the process.
    ~MediaLayer() override;
    MediaLayer(const MediaLayer&) = delete;
    MediaLayer& operator=(const MediaLayer&) = delete;

    int Send(std::string_view command, std::string& reply) override;
    // Has the worker connect and load these cues, without waiting.
    void Prepare(const std::vector<std::string>& fileNames) override;

    // Connects now and says whether the library answered. Blocks: for tools and tests, not the game.
    bool Ready();
    // From now on every cue asked for is kept in the log (off by default: a game would keep them all).
    void KeepCueLog();
    std::vector<CueRecord> CueLog() const;
    // Blocks until the worker has nothing left to do; for tools and tests.
    void WaitUntilIdle() const;

private:
    struct Shared;
    std::vector<std::string> dataFolders_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace quinzola
