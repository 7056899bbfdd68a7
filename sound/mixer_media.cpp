// The media commands on SDL2_mixer.
#include "mixer_media.h"


#include "cue_player.h"
#include "file_search.h"
#include "mixer_library.h"

namespace quinzola {

namespace {

const MixerLibrary* OpenAudio()
{
    const MixerLibrary* mixer = LoadMixerLibrary();
    if (mixer == nullptr) {
        return nullptr;
    }
    // Without this SDL takes over SIGINT and SIGTERM, and the program could not be stopped by them.
    mixer->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mixer->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mixer->Quit();
        return nullptr;
    }
    if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        mixer->Quit();
        return nullptr;
    }
    mixer->AllocateChannels(CueAliasCount);
    return mixer;
}

}  // namespace

void MixerMedia::StartOpening()
{
    if (!opening_.valid() && !opened_) {
        opening_ = std::async(std::launch::async, &OpenAudio);
    }
}

MixerMedia::~MixerMedia()
{
    if (opening_.valid()) {
        mixer_ = opening_.get();  // an opening still under way must finish before SDL can be shut down
    }
    if (mixer_ != nullptr) {
        mixer_->HaltChannel(-1);
        for (const auto& [name, chunk] : decoded_) {
            mixer_->FreeChunk(chunk);
        }
        mixer_->CloseAudio();
        mixer_->Quit();  // SDL is used for nothing else; this also frees what SDL keeps for itself
    }
}

bool MixerMedia::Ready()
{
    StartOpening();
    if (opening_.valid()) {
        mixer_ = opening_.get();
        opened_ = true;
    }
    return mixer_ != nullptr;
}

std::string MixerMedia::Locate(const std::string& fileName) const
{
    if (IsRegularFile(fileName)) {
        return fileName;
    }
    for (const std::string& folder : dataFolders_) {
        const std::string path = folder + "/" + fileName;
        if (IsRegularFile(path)) {
            return path;
        }
    }
    return {};
}

Mix_Chunk* MixerMedia::Decoded(const std::string& fileName)
{
    if (const auto cached = decoded_.find(fileName); cached != decoded_.end()) {
        return cached->second;
    }
    const std::string path = Locate(fileName);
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
    using Verb = ParsedCommand::Verb;
    reply.clear();
    const ParsedCommand parsed = ParseMediaCommand(command);
    if (parsed.verb == Verb::Unknown) {
        return MediaUnknownCommand;
    }
    if (!Ready()) {
        return MediaCannotOpen;
    }
    if (parsed.verb == Verb::Open) {
        // Bare names only: a cue is a file of the game, never a path.
        if (aliases_.count(parsed.alias) != 0 || parsed.file.find('/') != std::string::npos) {
            return MediaCannotOpen;
        }
        Mix_Chunk* chunk = Decoded(parsed.file);
        const int channel = FreeChannel();
        if (chunk == nullptr || channel < 0) {
            return MediaCannotOpen;
        }
        mixer_->SetPanning(channel, 255, 255);
        aliases_.emplace(parsed.alias, Alias{channel, chunk});
        return MediaOk;
    }
    const auto found = aliases_.find(parsed.alias);
    if (found == aliases_.end()) {
        return MediaNotOpen;
    }
    const Alias& alias = found->second;
    switch (parsed.verb) {
    case Verb::Status:
        reply = mixer_->Playing(alias.channel) != 0 ? "playing" : "stopped";
        break;
    case Verb::Stop:
        mixer_->HaltChannel(alias.channel);
        break;
    case Verb::Close:
        mixer_->HaltChannel(alias.channel);
        aliases_.erase(found);
        break;
    case Verb::SetLeftOff:
        // Answered, but the cue stays centred: taken literally, every cue would sound in the right ear
        // only, which on headphones sounds like a fault.
        mixer_->SetPanning(alias.channel, 255, 255);
        break;
    case Verb::Play:
        if (mixer_->PlayChannel(alias.channel, alias.chunk, 0) < 0) {
            return MediaCannotOpen;
        }
        break;
    default:
        return MediaUnknownCommand;
    }
    return MediaOk;
}

}  // namespace quinzola
