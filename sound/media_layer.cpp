// The media commands, answered by the layer and carried out by its worker.
#include "media_layer.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>

#include "cue_location.h"
#include "cue_player.h"

namespace quinzola {

namespace {

using Clock = std::chrono::steady_clock;

// How often a sounding cue is asked whether it ended, so an alias answers "stopped" soon after.
constexpr std::chrono::milliseconds SoundingPoll{10};
// How long quitting waits for a worker busy with the server.
constexpr std::chrono::milliseconds EndingWait{500};

// A file the libraries could not play is refused at its opening, as a library would, without asking one.
bool IsWaveFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[12] = {};
    return in.read(head, sizeof head) && std::string_view(head, 4) == "RIFF" && std::string_view(head + 8, 4) == "WAVE";
}

struct Job {
    enum class Kind { Load, Start, Halt } kind;
    int slot = 0;
    std::string path;
    Clock::time_point asked{};
    std::uint64_t ticket = 0;  // the play this start is, to tell its outcome
    std::size_t record = 0;    // its place in the cue log, plus one; 0 when not logged
};

}  // namespace

struct MediaLayer::Shared {
    explicit Shared(std::unique_ptr<CueBackend> b) : backend(std::move(b)) {}

    struct Alias {
        int slot;
        std::string path;
    };

    // Everything below but the backend is guarded by mutex, which is never held during a backend call.
    mutable std::mutex mutex;
    std::condition_variable changed;
    mutable std::condition_variable idle;
    std::map<std::string, Alias> aliases;
    std::map<std::string, bool> waves;  // per path, whether the file is a wave file
    // Per slot: the play it sounds (0: none) as the caller sees it, and the play the worker has started.
    std::array<std::uint64_t, CueAliasCount> sounding{};
    std::array<std::uint64_t, CueAliasCount> started{};
    std::uint64_t lastTicket = 0;
    std::deque<Job> urgent;  // starts and halts, in the order asked
    std::deque<Job> loads;   // only when nothing is urgent
    bool busy = false;
    bool connected = false;
    bool unavailable = false;  // no library, device or server: silent for the rest of the run
    bool ending = false;
    bool finished = false;
    bool keepLog = false;
    std::vector<CueRecord> log;

    // Only the worker and Ready call the backend, one at a time.
    std::mutex backendMutex;
    std::unique_ptr<CueBackend> backend;

    void Work();
    void Run(std::unique_lock<std::mutex>& lock, Job job);
    void PollSounding(std::unique_lock<std::mutex>& lock);
    bool AnyStartedSounding() const
    {
        for (int slot = 0; slot < CueAliasCount; ++slot) {
            if (sounding[slot] != 0 && sounding[slot] == started[slot]) {
                return true;
            }
        }
        return false;
    }
    void Silence()
    {
        sounding.fill(0);
        urgent.clear();
        loads.clear();
    }
};

MediaLayer::MediaLayer(std::vector<std::string> dataFolders, std::unique_ptr<CueBackend> backend)
    : dataFolders_(std::move(dataFolders)), shared_(std::make_shared<Shared>(std::move(backend)))
{
    // The thread holds the shared part, so a worker left behind at the end never outlives what it uses.
    worker_ = std::thread([shared = shared_] { shared->Work(); });
}

MediaLayer::~MediaLayer()
{
    std::unique_lock lock(shared_->mutex);
    shared_->ending = true;
    shared_->Silence();
    shared_->changed.notify_all();
    if (shared_->idle.wait_for(lock, EndingWait, [this] { return shared_->finished; })) {
        lock.unlock();
        worker_.join();
    } else {
        lock.unlock();
        worker_.detach();
    }
}

void MediaLayer::Shared::Work()
{
    std::unique_lock lock(mutex);
    while (!ending) {
        if (!urgent.empty() || !loads.empty()) {
            std::deque<Job>& queue = !urgent.empty() ? urgent : loads;
            Job job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            Run(lock, std::move(job));
            busy = false;
        } else if (AnyStartedSounding()) {
            idle.notify_all();
            changed.wait_for(lock, SoundingPoll);
            PollSounding(lock);
        } else {
            idle.notify_all();
            changed.wait(lock, [this] { return ending || !urgent.empty() || !loads.empty(); });
        }
    }
    // The cues still sounding end with the media, as a closed device ends them.
    const std::array<std::uint64_t, CueAliasCount> halting = started;
    lock.unlock();
    {
        const std::lock_guard backendLock(backendMutex);
        for (int slot = 0; slot < CueAliasCount; ++slot) {
            if (halting[slot] != 0 && connected) {
                backend->Halt(slot);
            }
        }
        backend.reset();
    }
    lock.lock();
    finished = true;
    idle.notify_all();
}

void MediaLayer::Shared::Run(std::unique_lock<std::mutex>& lock, Job job)
{
    const bool late = job.kind == Job::Kind::Start && Clock::now() - job.asked > LateCueLimit;
    bool ok = false;
    bool reached = false;
    lock.unlock();
    {
        const std::lock_guard backendLock(backendMutex);
        if (!connected) {
            connected = backend->Connect();
        }
        reached = connected;
        if (reached && !late) {
            switch (job.kind) {
            case Job::Kind::Load:
                backend->Load(job.path);
                break;
            case Job::Kind::Start:
                ok = backend->Start(job.slot, job.path);
                // Asked while the server stalled: it may sound the cue once it wakes, long after its moment.
                if (ok && Clock::now() - job.asked > LateCueLimit) {
                    backend->Halt(job.slot);
                    ok = false;
                }
                break;
            case Job::Kind::Halt:
                backend->Halt(job.slot);
                break;
            }
        }
    }
    const Clock::time_point now = Clock::now();
    lock.lock();
    if (!reached) {
        unavailable = true;
        Silence();
        return;
    }
    if (job.kind == Job::Kind::Start) {
        if (ok) {
            started[job.slot] = job.ticket;
        } else if (sounding[job.slot] == job.ticket) {
            sounding[job.slot] = 0;
        }
        if (ok && job.record != 0 && job.record <= log.size()) {
            log[job.record - 1].started = now;
        }
    } else if (job.kind == Job::Kind::Halt) {
        started[job.slot] = 0;
    }
}

void MediaLayer::Shared::PollSounding(std::unique_lock<std::mutex>& lock)
{
    std::array<std::uint64_t, CueAliasCount> asked = sounding;
    for (int slot = 0; slot < CueAliasCount; ++slot) {
        if (asked[slot] == 0 || asked[slot] != started[slot]) {
            asked[slot] = 0;
        }
    }
    std::array<bool, CueAliasCount> still{};
    lock.unlock();
    {
        const std::lock_guard backendLock(backendMutex);
        for (int slot = 0; slot < CueAliasCount; ++slot) {
            still[slot] = asked[slot] != 0 && backend->Sounding(slot);
        }
    }
    lock.lock();
    for (int slot = 0; slot < CueAliasCount; ++slot) {
        if (asked[slot] != 0 && !still[slot] && sounding[slot] == asked[slot]) {
            sounding[slot] = 0;
            started[slot] = 0;
        }
    }
}

int MediaLayer::Send(std::string_view command, std::string& reply)
{
    using Verb = ParsedCommand::Verb;
    reply.clear();
    const ParsedCommand parsed = ParseMediaCommand(command);
    if (parsed.verb == Verb::Unknown) {
        return MediaUnknownCommand;
    }
    Shared& s = *shared_;
    if (parsed.verb == Verb::Open) {
        // Bare names only: a cue is a file of the game, never a path.
        if (parsed.file.find('/') != std::string::npos) {
            return MediaCannotOpen;
        }
        const std::string path = LocateCue(parsed.file, dataFolders_);
        const std::lock_guard lock(s.mutex);
        if (path.empty() || s.unavailable || s.aliases.count(parsed.alias) != 0) {
            return MediaCannotOpen;
        }
        // Every cue opens its file again: each file is read once.
        auto wave = s.waves.find(path);
        if (wave == s.waves.end()) {
            wave = s.waves.emplace(path, IsWaveFile(path)).first;
        }
        if (!wave->second) {
            return MediaCannotOpen;
        }
        for (int slot = 0; slot < CueAliasCount; ++slot) {
            bool taken = false;
            for (const auto& [name, alias] : s.aliases) {
                taken = taken || alias.slot == slot;
            }
            if (!taken) {
                s.aliases.emplace(parsed.alias, Shared::Alias{slot, path});
                return MediaOk;
            }
        }
        return MediaCannotOpen;
    }
    const std::lock_guard lock(s.mutex);
    if (s.unavailable) {
        return MediaCannotOpen;
    }
    const auto found = s.aliases.find(parsed.alias);
    if (found == s.aliases.end()) {
        return MediaNotOpen;
    }
    const Shared::Alias alias = found->second;
    switch (parsed.verb) {
    case Verb::Status:
        reply = s.sounding[alias.slot] != 0 ? "playing" : "stopped";
        break;
    case Verb::Stop:
    case Verb::Close:
        if (s.sounding[alias.slot] != 0 || s.started[alias.slot] != 0) {
            s.sounding[alias.slot] = 0;
            s.urgent.push_back({Job::Kind::Halt, alias.slot, {}, {}, 0, 0});
            s.changed.notify_all();
        }
        if (parsed.verb == Verb::Close) {
            s.aliases.erase(found);
        }
        break;
    case Verb::SetLeftOff:
        break;  // answered; the cue stays centred, as a cue in one ear only would sound like a fault
    case Verb::Play: {
        const Clock::time_point now = Clock::now();
        std::size_t record = 0;
        if (s.keepLog) {
            s.log.push_back({alias.path.substr(alias.path.rfind('/') + 1), now, std::nullopt});
            record = s.log.size();
        }
        // Played again from the start, not twice over: the start ends what the slot played.
        s.sounding[alias.slot] = ++s.lastTicket;
        s.urgent.push_back({Job::Kind::Start, alias.slot, alias.path, now, s.lastTicket, record});
        s.changed.notify_all();
        break;
    }
    default:
        return MediaUnknownCommand;
    }
    return MediaOk;
}

void MediaLayer::Prepare(const std::vector<std::string>& fileNames)
{
    const std::lock_guard lock(shared_->mutex);
    if (shared_->unavailable) {
        return;
    }
    for (const std::string& fileName : fileNames) {
        if (const std::string path = LocateCue(fileName, dataFolders_); !path.empty() && IsWaveFile(path)) {
            shared_->loads.push_back({Job::Kind::Load, 0, path, {}, 0, 0});
        }
    }
    shared_->changed.notify_all();
}

bool MediaLayer::Ready()
{
    Shared& s = *shared_;
    bool connected = false;
    {
        const std::lock_guard backendLock(s.backendMutex);
        if (!s.connected && s.backend) {
            s.connected = s.backend->Connect();
        }
        connected = s.connected;
    }
    const std::lock_guard lock(s.mutex);
    if (!connected) {
        s.unavailable = true;
        s.Silence();
    }
    return connected;
}

void MediaLayer::KeepCueLog()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->keepLog = true;
}

std::vector<CueRecord> MediaLayer::CueLog() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->log;
}

void MediaLayer::WaitUntilIdle() const
{
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [this] {
        const Shared& s = *shared_;
        return s.finished || (!s.busy && s.urgent.empty() && s.loads.empty());
    });
}

}  // namespace quinzola
