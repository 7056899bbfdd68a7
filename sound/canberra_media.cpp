// The media commands on libcanberra.
#include "canberra_media.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>

#include "canberra_library.h"
#include "cue_location.h"

namespace quinzola {

namespace {

// A property list for one call, freed after it.
class Properties {
public:
    Properties(const CanberraLibrary& canberra, std::initializer_list<std::pair<const char*, std::string>> values)
        : canberra_(canberra)
    {
        canberra_.CreateProps(&list_);
        for (const auto& [key, value] : values) {
            canberra_.SetProp(list_, key, value.c_str());
        }
    }
    ~Properties() { canberra_.DestroyProps(list_); }
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;
    ca_proplist* get() const { return list_; }

private:
    const CanberraLibrary& canberra_;
    ca_proplist* list_ = nullptr;
};

// The cache is the server's, shared by every program and kept after this one ends: the name says which
// file, and which version of it, a sample was made from. PulseAudio takes only letters, digits, '.', '_'
// and '-' in a name.
std::string SampleName(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    const std::string version = path + '\n' + std::to_string(status.st_size) + '\n' + std::to_string(status.st_mtim.tv_sec) +
                                '.' + std::to_string(status.st_mtim.tv_nsec);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(version));
    std::string name = "quinzola-" + path.substr(path.rfind('/') + 1) + "-" + hash;
    for (char& c : name) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == '-';
        c = allowed ? c : '_';
    }
    return name;
}

}  // namespace

CanberraMedia::~CanberraMedia()
{
    if (context_ != nullptr) {
        canberra_->Destroy(context_);  // also ends the cues still sounding
    }
}

bool CanberraMedia::Connect()
{
    if (context_ != nullptr || unavailable_) {
        return context_ != nullptr;
    }
    canberra_ = LoadCanberraLibrary();
    unavailable_ = true;
    if (canberra_ == nullptr || canberra_->Create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return false;
    }
    // Only a sound server: libcanberra's ALSA driver would hold the card and play every cue late.
    const Properties name(*canberra_, {{CA_PROP_APPLICATION_NAME, "Quinzola"},
                                       {CA_PROP_APPLICATION_ID, "org.quinzola.Quinzola"},
                                       {CA_PROP_APPLICATION_ICON_NAME, "org.quinzola.Quinzola"}});
    if (canberra_->SetDriver(context_, "pulse") != CA_SUCCESS || canberra_->ChangeProps(context_, name.get()) != CA_SUCCESS ||
        canberra_->Open(context_) != CA_SUCCESS) {
        canberra_->Destroy(context_);
        context_ = nullptr;
        return false;
    }
    unavailable_ = false;
    return true;
}

bool CanberraMedia::Ready()
{
    const std::lock_guard lock(mutex_);
    return Connect();
}

void CanberraMedia::Prepare(const std::vector<std::string>& fileNames)
{
    const std::lock_guard lock(mutex_);
    if (!Connect()) {
        return;
    }
    for (const std::string& fileName : fileNames) {
        if (const std::string path = LocateCue(fileName, dataFolders_); !path.empty()) {
            Cache(path, SampleName(path));
        }
    }
}

bool CanberraMedia::Cache(const std::string& path, const std::string& sample)
{
    if (cached_.count(sample) != 0) {
        return true;
    }
    const Properties cue(*canberra_, {{CA_PROP_EVENT_ID, sample},
                                      {CA_PROP_MEDIA_FILENAME, path},
                                      {CA_PROP_CANBERRA_CACHE_CONTROL, "permanent"}});
    if (canberra_->Cache(context_, cue.get()) != CA_SUCCESS) {
        return false;
    }
    cached_.insert(sample);
    return true;
}

int CanberraMedia::Send(std::string_view command, std::string& reply)
{
    reply.clear();
    const ParsedCommand parsed = ParseMediaCommand(command);
    if (parsed.verb == ParsedCommand::Verb::Unknown) {
        return MediaUnknownCommand;
    }
    const std::lock_guard lock(mutex_);
    if (!Connect()) {
        return MediaCannotOpen;
    }
    return Run(parsed, reply);
}

int CanberraMedia::Run(const ParsedCommand& parsed, std::string& reply)
{
    using Verb = ParsedCommand::Verb;
    if (parsed.verb == Verb::Open) {
        // Bare names only: a cue is a file of the game, never a path.
        if (aliases_.count(parsed.alias) != 0 || parsed.file.find('/') != std::string::npos) {
            return MediaCannotOpen;
        }
        const std::string path = LocateCue(parsed.file, dataFolders_);
        const std::string sample = path.empty() ? std::string() : SampleName(path);
        if (path.empty() || !Cache(path, sample)) {
            return MediaCannotOpen;
        }
        aliases_.emplace(parsed.alias, Alias{path, sample});
        return MediaOk;
    }
    const auto found = aliases_.find(parsed.alias);
    if (found == aliases_.end()) {
        return MediaNotOpen;
    }
    Alias& alias = found->second;
    switch (parsed.verb) {
    case Verb::Status: {
        int playing = 0;
        if (alias.play != 0) {
            canberra_->Playing(context_, alias.play, &playing);
        }
        reply = playing != 0 ? "playing" : "stopped";
        break;
    }
    case Verb::Stop:
    case Verb::Close:
        if (alias.play != 0) {
            canberra_->Cancel(context_, alias.play);
        }
        if (parsed.verb == Verb::Close) {
            aliases_.erase(found);
        }
        break;
    case Verb::SetLeftOff:
        break;  // answered; the cue stays centred, as a cue in one ear only would sound like a fault
    case Verb::Play: {
        // PipeWire runs its graph in periods of 1024 frames unless a stream asks for less: a cue waiting
        // for the next period would be heard up to 21 ms later. 256 frames at 48 kHz keep it within 5 ms,
        // while the cue sounds only. PulseAudio ignores the property.
        const Properties cue(*canberra_, {{CA_PROP_EVENT_ID, alias.sample},
                                          {CA_PROP_MEDIA_FILENAME, alias.path},
                                          {CA_PROP_CANBERRA_CACHE_CONTROL, "permanent"},
                                          {"node.latency", "256/48000"}});
        if (alias.play != 0) {
            canberra_->Cancel(context_, alias.play);  // played again from the start, not twice over
        }
        const std::uint32_t play = ++lastPlay_;
        if (canberra_->Play(context_, play, cue.get(), nullptr, nullptr) != CA_SUCCESS) {
            return MediaCannotOpen;
        }
        alias.play = play;
        break;
    }
    default:
        return MediaUnknownCommand;
    }
    return MediaOk;
}

}  // namespace quinzola
