// The media commands on libcanberra, the desktop's library for event sounds: each cue is uploaded once
// to the sound server's sample cache and played from there, so the server starts it at once (no stream
// to set up, no buffer to fill) and plays it on its own, whatever this process is doing. Nothing is held
// while idle but the connection: no stream, and the server may suspend its output.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "media_commands.h"

struct ca_context;

namespace quinzola {

struct CanberraLibrary;

class CanberraMedia final : public MediaCommands {
public:
    // Bare file names are looked for in the working directory, then in each of dataFolders.
    explicit CanberraMedia(std::vector<std::string> dataFolders) : dataFolders_(std::move(dataFolders)) {}
    ~CanberraMedia() override;
    CanberraMedia(const CanberraMedia&) = delete;
    CanberraMedia& operator=(const CanberraMedia&) = delete;

    int Send(std::string_view command, std::string& reply) override;

    // Connects to the desktop's sound server now, as the first command would; false when there is none,
    // or no libcanberra, and then for the rest of the run.
    bool Ready();
    // Connects and uploads the cues now, so the first of them starts as soon as any other. Blocks.
    void Prepare(const std::vector<std::string>& fileNames) override;

private:
    struct Alias {
        std::string path;
        std::string sample;       // its name in the server's cache
        std::uint32_t play = 0;   // the sound started last, 0 before the first
    };

    // These run with mutex_ held.
    bool Connect();
    int Run(const ParsedCommand& parsed, std::string& reply);
    bool Cache(const std::string& path, const std::string& sample);

    std::vector<std::string> dataFolders_;
    std::mutex mutex_;
    const CanberraLibrary* canberra_ = nullptr;
    ca_context* context_ = nullptr;
    bool unavailable_ = false;
    std::map<std::string, Alias> aliases_;
    std::set<std::string> cached_;
    std::uint32_t lastPlay_ = 0;
};

}  // namespace quinzola
