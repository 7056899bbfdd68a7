// The media commands as the game plays them: on the desktop's sound server through libcanberra, or on
// SDL2_mixer where there is no sound server (a bare ALSA system) or no libcanberra. Chosen once, at the
// first command or preparation, so "Hang ki/be" off loads and opens nothing.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "canberra_media.h"
#include "mixer_media.h"

namespace quinzola {

class DesktopMedia final : public MediaCommands {
public:
    explicit DesktopMedia(const std::vector<std::string>& dataFolders) : canberra_(dataFolders), mixer_(dataFolders) {}
    ~DesktopMedia() override;
    DesktopMedia(const DesktopMedia&) = delete;
    DesktopMedia& operator=(const DesktopMedia&) = delete;

    int Send(std::string_view command, std::string& reply) override;
    // On a thread of its own: connecting and uploading take a few tens of milliseconds, which the
    // caller's press or key must not wait for. Once per run.
    void Prepare(const std::vector<std::string>& fileNames) override;

private:
    MediaCommands& Chosen();

    CanberraMedia canberra_;
    MixerMedia mixer_;
    std::mutex choosing_;
    MediaCommands* chosen_ = nullptr;
    std::thread preparing_;
};

}  // namespace quinzola
