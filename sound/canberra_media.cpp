// The media commands on libcanberra.
#include "canberra_media.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <thread>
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

// Time for a cancel sent last to reach the server before the connection closes.
constexpr std::chrono::milliseconds HaltReachesServer{50};

}  // namespace

CanberraBackend::~CanberraBackend()
{
    if (context_ != nullptr) {
        // A cancel is sent without waiting for the server; closing the connection at once would drop
        // it, and a cue played from the cache would sound to its end.
        std::this_thread::sleep_until(lastHalt_ + HaltReachesServer);
        canberra_->Destroy(context_);
    }
}

bool CanberraBackend::Connect()
{
    if (context_ != nullptr) {
        return true;
    }
    canberra_ = LoadCanberraLibrary();
    if (canberra_ == nullptr || canberra_->Create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return false;
    }
    const Properties name(*canberra_, {{CA_PROP_APPLICATION_NAME, "Quinzola"},
                                       {CA_PROP_APPLICATION_ID, "org.quinzola.Quinzola"},
                                       {CA_PROP_APPLICATION_ICON_NAME, "org.quinzola.Quinzola"}});
    if (canberra_->SetDriver(context_, "pulse") != CA_SUCCESS || canberra_->ChangeProps(context_, name.get()) != CA_SUCCESS ||
        canberra_->Open(context_) != CA_SUCCESS) {
        canberra_->Destroy(context_);
        context_ = nullptr;
        return false;
    }
    return true;
}

const CanberraBackend::Cue& CanberraBackend::Loaded(const std::string& path)
{
    if (const auto found = cues_.find(path); found != cues_.end()) {
        return found->second;
    }
    Cue cue{SampleName(path)};
    const Properties upload(*canberra_, {{CA_PROP_EVENT_ID, cue.sample},
                                         {CA_PROP_MEDIA_FILENAME, path},
                                         {CA_PROP_CANBERRA_CACHE_CONTROL, "permanent"}});
    cue.cached = canberra_->Cache(context_, upload.get()) == CA_SUCCESS;
    return cues_.emplace(path, std::move(cue)).first->second;
}

void CanberraBackend::Load(const std::string& path) { Loaded(path); }

bool CanberraBackend::Start(int slot, const std::string& path)
{
    const Cue& cue = Loaded(path);
    // PipeWire runs its graph in periods of 1024 frames unless a stream asks for less: a cue waiting
    // for the next period would be heard up to 21 ms later. 128 frames at 48 kHz, while the cue sounds
    // only, bring a game's cues to 11-14 ms after their request at the sink (256: about 20 ms).
    // PulseAudio ignores the property.
    const Properties played = cue.cached ? Properties(*canberra_, {{CA_PROP_EVENT_ID, cue.sample},
                                                                    {CA_PROP_MEDIA_FILENAME, path},
                                                                    {CA_PROP_CANBERRA_CACHE_CONTROL, "permanent"},
                                                                    {"node.latency", "128/48000"}})
                                         : Properties(*canberra_, {{CA_PROP_MEDIA_FILENAME, path},
                                                                    {CA_PROP_CANBERRA_CACHE_CONTROL, "never"},
                                                                    {"node.latency", "128/48000"}});
    Halt(slot);
    const std::uint32_t play = ++lastPlay_;
    if (canberra_->Play(context_, play, played.get(), nullptr, nullptr) != CA_SUCCESS) {
        return false;
    }
    plays_[slot] = play;
    return true;
}

void CanberraBackend::Halt(int slot)
{
    if (plays_[slot] != 0) {
        canberra_->Cancel(context_, plays_[slot]);
        plays_[slot] = 0;
        lastHalt_ = std::chrono::steady_clock::now();
    }
}

bool CanberraBackend::Sounding(int slot)
{
    int playing = 0;
    if (plays_[slot] != 0) {
        canberra_->Playing(context_, plays_[slot], &playing);
    }
    return playing != 0;
}

}  // namespace quinzola
