// The media commands as the game plays them: on the desktop's sound server through streams of its own, or
// on SDL2_mixer where there is no sound server (a bare ALSA system) or no libpulse. Chosen once, on the
// media layer's worker at the first cue or preparation, so "Hang ki/be" off loads and opens nothing and
// the game never waits for the choice.
#pragma once

#include <string>
#include <vector>

#include "mixer_media.h"
#include "stream_media.h"

namespace quinzola {

class DesktopBackend final : public CueBackend {
public:
    bool Connect() override;
    void Load(const std::string& path) override { chosen_->Load(path); }
    bool Start(int slot, const std::string& path) override { return chosen_->Start(slot, path); }
    void Halt(int slot) override { chosen_->Halt(slot); }
    bool Sounding(int slot) override { return chosen_->Sounding(slot); }

private:
    StreamBackend streams_;
    MixerBackend mixer_{DefaultIdleClose};
    CueBackend* chosen_ = nullptr;
};

class DesktopMedia : public MediaLayer {
public:
    explicit DesktopMedia(std::vector<std::string> dataFolders)
        : MediaLayer(std::move(dataFolders), std::make_unique<DesktopBackend>())
    {
    }
};

}  // namespace quinzola
