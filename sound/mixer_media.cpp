// The media commands on SDL2_mixer.
#include "mixer_media.h"

#include "cue_player.h"
#include "cue_location.h"
#include "mixer_library.h"

namespace quinzola {

MixerMedia::~MixerMedia()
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

bool MixerMedia::OpenDevice()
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
        closer_ = std::thread(&MixerMedia::CloseWhenSilent, this);
    }
    return true;
}

void MixerMedia::CloseDevice()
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

void MixerMedia::KeepOpenFromNow()
{
    closeAt_ = Clock::now() + idleClose_;
    closeChanged_.notify_all();
}

void MixerMedia::CloseWhenSilent()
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

bool MixerMedia::Ready()
{
    const std::lock_guard lock(mutex_);
    if (!OpenDevice()) {
        return false;
    }
    KeepOpenFromNow();
    return true;
}

bool MixerMedia::DeviceOpen() const
{
    const std::lock_guard lock(mutex_);
    return open_;
}

Mix_Chunk* MixerMedia::Decoded(const std::string& fileName)
{
    if (const auto cached = decoded_.find(fileName); cached != decoded_.end()) {
        return cached->second;
    }
    const std::string path = LocateCue(fileName, dataFolders_);
    Mix_Chunk* chunk = path.empty() ? nullptr : mixer_->LoadWAV(path.c_str());
    if (chunk != nullptr) {
        decoded_.emplace(fileName, chunk);
    }
    return chunk;
}

int MixerMedia::FreeChannel() const
{
    for (int channel = 0; channel < CueAliasCount; ++channel) {
        bool taken = false;
        for (const auto& [name, alias] : aliases_) {
            taken = taken || alias.channel == channel;
        }
        if (!taken) {
            return channel;
        }
    }
    return -1;
}

int MixerMedia::Send(std::string_view command, std::string& reply)
{
    reply.clear();
    const ParsedCommand parsed = ParseMediaCommand(command);
    if (parsed.verb == ParsedCommand::Verb::Unknown) {
        return MediaUnknownCommand;
    }
    const std::lock_guard lock(mutex_);
    if (unavailable_) {
        return MediaCannotOpen;
    }
    return Run(parsed, reply);
}

int MixerMedia::Run(const ParsedCommand& parsed, std::string& reply)
{
    using Verb = ParsedCommand::Verb;
    if (parsed.verb == Verb::Open) {
        // Bare names only: a cue is a file of the game, never a path.
        if (aliases_.count(parsed.alias) != 0 || parsed.file.find('/') != std::string::npos || !OpenDevice()) {
            return MediaCannotOpen;
        }
        const int channel = FreeChannel();
        if (Decoded(parsed.file) == nullptr || channel < 0) {
            return MediaCannotOpen;
        }
        mixer_->SetPanning(channel, 255, 255);
        aliases_.emplace(parsed.alias, Alias{channel, parsed.file});
        KeepOpenFromNow();
        return MediaOk;
    }
    const auto found = aliases_.find(parsed.alias);
    if (found == aliases_.end()) {
        return MediaNotOpen;
    }
    const Alias& alias = found->second;
    // With the device closed nothing sounds: every alias is stopped, and stopping changes nothing.
    switch (parsed.verb) {
    case Verb::Status:
        reply = open_ && mixer_->Playing(alias.channel) != 0 ? "playing" : "stopped";
        break;
    case Verb::Stop:
        if (open_) {
            mixer_->HaltChannel(alias.channel);
        }
        break;
    case Verb::Close:
        if (open_) {
            mixer_->HaltChannel(alias.channel);
        }
        aliases_.erase(found);
        break;
    case Verb::SetLeftOff:
        // Answered, but the cue stays centred: taken literally, every cue would sound in the right ear
        // only, which on headphones sounds like a fault.
        if (open_) {
            mixer_->SetPanning(alias.channel, 255, 255);
        }
        break;
    case Verb::Play: {
        // The device may have closed since the alias was opened; it opens again for the cue.
        Mix_Chunk* chunk = OpenDevice() ? Decoded(alias.file) : nullptr;
        if (chunk == nullptr || mixer_->PlayChannel(alias.channel, chunk, 0) < 0) {
            return MediaCannotOpen;
        }
        KeepOpenFromNow();
        break;
    }
    default:
        return MediaUnknownCommand;
    }
    return MediaOk;
}

}  // namespace quinzola
