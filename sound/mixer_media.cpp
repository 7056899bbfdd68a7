// The cues on SDL2_mixer.
#include "mixer_media.h"

#include "cue_player.h"
#include "mixer_library.h"

namespace quinzola {

MixerBackend::~MixerBackend()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    closeChanged_.notify_all();
    if (closer_.joinable()) {
        closer_.join();
    }
    const std::lock_guard lock(mutex_);
    CloseDevice();
}

bool MixerBackend::OpenDevice()
{
    if (open_ || unavailable_) {
        return open_;
    }
    mixer_ = mixer_ != nullptr ? mixer_ : LoadMixerLibrary();
    if (mixer_ == nullptr) {
        unavailable_ = true;
        return false;
    }
    // Without this SDL takes over SIGINT and SIGTERM, and the program could not be stopped by them.
    // SDL forgets its hints when it quits, so it is given again at every opening.
    mixer_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mixer_->InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        mixer_->Quit();
        unavailable_ = true;
        return false;
    }
    mixer_->AllocateChannels(CueAliasCount);
    open_ = true;
    if (!closer_.joinable()) {
        closer_ = std::thread(&MixerBackend::CloseWhenSilent, this);
    }
    return true;
}

void MixerBackend::CloseDevice()
{
    if (!open_) {
        return;
    }
    mixer_->HaltChannel(-1);
    for (const auto& [name, chunk] : decoded_) {
        mixer_->FreeChunk(chunk);
    }
    decoded_.clear();
    mixer_->CloseAudio();
    // SDL is used for nothing else; quitting also ends its connection to the sound server.
    mixer_->Quit();
    open_ = false;
}

void MixerBackend::KeepOpenFromNow()
{
    closeAt_ = Clock::now() + idleClose_;
    closeChanged_.notify_all();
}

void MixerBackend::CloseWhenSilent()
{
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (!closeAt_) {
            closeChanged_.wait(lock, [this] { return ending_ || closeAt_.has_value(); });
        } else if (Clock::now() < *closeAt_) {
            closeChanged_.wait_until(lock, *closeAt_);
        } else if (open_ && mixer_->Playing(-1) > 0) {
            closeAt_ = Clock::now() + idleClose_;  // a long cue is still sounding
        } else {
            closeAt_.reset();
            CloseDevice();
        }
    }
}

bool MixerBackend::DeviceOpen() const
{
    const std::lock_guard lock(mutex_);
    return open_;
}

Mix_Chunk* MixerBackend::Decoded(const std::string& path)
{
    if (const auto cached = decoded_.find(path); cached != decoded_.end()) {
        return cached->second;
    }
    Mix_Chunk* chunk = mixer_->LoadWAV(path.c_str());
    if (chunk != nullptr) {
        decoded_.emplace(path, chunk);
    }
    return chunk;
}

bool MixerBackend::Connect()
{
    const std::lock_guard lock(mutex_);
    if (!OpenDevice()) {
        return false;
    }
    KeepOpenFromNow();
    return true;
}

void MixerBackend::Load(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    if (OpenDevice()) {
        Decoded(path);
        KeepOpenFromNow();
    }
}

bool MixerBackend::Start(int slot, const std::string& path)
{
    const std::lock_guard lock(mutex_);
    // The device may have closed since the last cue; it opens again for this one.
    Mix_Chunk* chunk = OpenDevice() ? Decoded(path) : nullptr;
    if (chunk == nullptr) {
        return false;
    }
    // The cue stays centred whatever the commands said: taken literally, every cue would sound in the
    // right ear only, which on headphones sounds like a fault.
    mixer_->SetPanning(slot, 255, 255);
    if (mixer_->PlayChannel(slot, chunk, 0) < 0) {
        return false;
    }
    KeepOpenFromNow();
    return true;
}

// With the device closed nothing sounds: every slot is silent, and halting changes nothing.
void MixerBackend::Halt(int slot)
{
    const std::lock_guard lock(mutex_);
    if (open_) {
        mixer_->HaltChannel(slot);
    }
}

bool MixerBackend::Sounding(int slot)
{
    const std::lock_guard lock(mutex_);
    return open_ && mixer_->Playing(slot) != 0;
}

}  // namespace quinzola
