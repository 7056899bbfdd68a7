// The media commands run on SDL2_mixer: one mixer channel per open alias, decoded cues kept per file name.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media_commands.h"

struct Mix_Chunk;

namespace quinzola {

class MixerMedia final : public MediaCommands {
public:
    // Starts opening the audio device on a worker thread, so the program need not wait for it.
    // Bare file names are looked for in the working directory, then in each of dataFolders.
    explicit MixerMedia(std::vector<std::string> dataFolders);
    ~MixerMedia() override;
    MixerMedia(const MixerMedia&) = delete;
    MixerMedia& operator=(const MixerMedia&) = delete;

    int Send(std::string_view command, std::string& reply) override;

    // Waits for the device; false when there is none and the game stays silent.
    bool Ready();

private:
    struct Alias {
        int channel;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* Decoded(const std::string& fileName);
    std::string Locate(const std::string& fileName) const;
    int FreeChannel() const;

    std::vector<std::string> dataFolders_;
    std::future<bool> opening_;
    std::optional<bool> ready_;
    std::map<std::string, Alias> aliases_;
    std::map<std::string, Mix_Chunk*> decoded_;
};

}  // namespace quinzola
