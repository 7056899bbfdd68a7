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

struct MixerLibrary;

class MixerMedia final : public MediaCommands {
public:
    // Bare file names are looked for in the working directory, then in each of dataFolders.
    explicit MixerMedia(std::vector<std::string> dataFolders) : dataFolders_(std::move(dataFolders)) {}
    ~MixerMedia() override;
    MixerMedia(const MixerMedia&) = delete;
    MixerMedia& operator=(const MixerMedia&) = delete;

    int Send(std::string_view command, std::string& reply) override;

    // Starts loading SDL2_mixer and opening the audio device on a worker thread; without this call the
    // first command opens it.
    void StartOpening();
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
    std::future<const MixerLibrary*> opening_;
    const MixerLibrary* mixer_ = nullptr;
    bool opened_ = false;
    std::map<std::string, Alias> aliases_;
    std::map<std::string, Mix_Chunk*> decoded_;
};

}  // namespace quinzola
