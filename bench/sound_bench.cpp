// What a cue costs the game and when the player hears it. PlayCue runs inside 50 ms animation steps, so
// its own cost is measured; the heard latency is the time from the cue's request to its first sample at
// the sink's monitor (tests/support/monitor_recorder.h), for the game's sound (the sound server's streams,
// kept corked between cues) and for SDL2_mixer (what the game played through before, and still does without a
// sound server), in four states:
//   FirstCue       a fresh media layer and a cue file it has never read, prepared at the press that
//                  leads to it (as the game does), 100 ms before the release asks for it
//   FirstCueUnprepared  the same, asked for with no warning: connection, reading and streams included
//   ColdSuspended  nothing sounded for a while and the sink is suspended, as after an idle minute
//   ColdRunning    nothing sounds (SDL's device closed after its silence), the sink still running
//   Warm           a cue ended a moment ago (SDL's device still open)
// and a walk while both cores are busy with other programs: each step's lag behind its picture, cues
// lost, and cues that ran dry (heard shorter than they are, or broken in two).
// Run it against both servers: bench/sound_on_servers.sh build
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "cue_matching.h"
#include "cue_player.h"
#include "desktop_media.h"
#include "mixer_media.h"
#include "monitor_recorder.h"
#include "temp_dir.h"
#include "turn_events.h"

namespace quinzola {
namespace {

using testing::AskedCue;
using testing::Burst;
using testing::CueWaveform;
using testing::FindCues;
using testing::HeardCue;
using testing::Clock;
using testing::MonitorRecorder;
using std::chrono::milliseconds;

std::vector<std::string> Folders() { return {QUINZOLA_SOUND_SOURCE_DIR}; }

double Ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void StopAll(MediaCommands& media)
{
    std::string reply;
    for (int n = 0; n < CueAliasCount; ++n) {
        media.Send("stop DEV" + std::to_string(n), reply);
    }
}

void BM_PlayCueHeardBefore(benchmark::State& run)
{
    DesktopMedia media(Folders());
    PlayCue(media, 0, CueFile(TurnEvent::Step));
    for (auto _ : run) {
        run.PauseTiming();
        StopAll(media);
        run.ResumeTiming();
        PlayCue(media, 0, CueFile(TurnEvent::Step));
    }
}
BENCHMARK(BM_PlayCueHeardBefore)->Unit(benchmark::kMicrosecond);

// What a cue costs the game while the server does not answer (its processes stopped, as a hung server):
// PlayCue must return as quickly as with the server running.
void BM_PlayCueWhileTheServerIsStopped(benchmark::State& run)
{
    const char* pids = std::getenv("QUINZOLA_SOUND_SERVER_PIDS");
    if (pids == nullptr) {
        run.SkipWithError("no sound server: run it with bench/with_sound_server.sh");
        return;
    }
    std::vector<pid_t> server;
    for (std::istringstream words(pids); !words.eof();) {
        pid_t pid = 0;
        if (words >> pid) {
            server.push_back(pid);
        }
    }
    DesktopMedia media(Folders());
    PlayCue(media, 0, CueFile(TurnEvent::Step));
    media.WaitUntilIdle();
    for (const pid_t pid : server) {
        ::kill(pid, SIGSTOP);
    }
    double longest = 0;
    for (auto _ : run) {
        const Clock::time_point asked = Clock::now();
        PlayCue(media, 0, CueFile(TurnEvent::Step));
        longest = std::max(longest, Ms(Clock::now() - asked));
    }
    for (const pid_t pid : server) {
        ::kill(pid, SIGCONT);
    }
    run.counters["longest_ms"] = longest;
}
BENCHMARK(BM_PlayCueWhileTheServerIsStopped)->Unit(benchmark::kMicrosecond)->Iterations(2000);

enum class Library { Streams, Mixer };
enum class Situation { FirstCue, FirstCueUnprepared, ColdSuspended, ColdRunning, Warm };

std::unique_ptr<MediaCommands> MakeMedia(Library library, Situation situation, std::vector<std::string> folders)
{
    if (library == Library::Streams) {
        return std::make_unique<DesktopMedia>(folders);  // the server's streams, as there is a server
    }
    // Cold: the device closes 20 ms after each cue, as an idle game's does after its silence.
    const bool cold = situation == Situation::ColdSuspended || situation == Situation::ColdRunning;
    return std::make_unique<MixerMedia>(std::move(folders), cold ? milliseconds(20) : std::chrono::hours(1));
}

bool WaitFor(const std::function<bool()>& done, milliseconds limit = milliseconds(5000))
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

void Summarise(benchmark::State& run, std::vector<double> values, const char* name)
{
    if (values.empty()) {
        return;
    }
    std::sort(values.begin(), values.end());
    run.counters[std::string(name) + "_median_ms"] = values[values.size() / 2];
    run.counters[std::string(name) + "_max_ms"] = values.back();
}

void HeardLatency(benchmark::State& run, Library library, Situation situation)
{
    MonitorRecorder recorder;
    if (!recorder.Connected()) {
        run.SkipWithError("no sound server: run it with bench/with_sound_server.sh");
        return;
    }
    testing::TempDirectory fresh;
    std::unique_ptr<MediaCommands> media = MakeMedia(library, situation, Folders());
    PlayCue(*media, 0, CueFile(TurnEvent::Step));  // loaded, connected, its streams ready
    std::vector<double> latencies;
    int copy = 0;
    for (auto _ : run) {
        StopAll(*media);
        auto* mixer = dynamic_cast<MixerMedia*>(media.get());
        if (mixer != nullptr && (situation == Situation::ColdSuspended || situation == Situation::ColdRunning) &&
            !WaitFor([&] { return !mixer->DeviceOpen(); })) {
            run.SkipWithError("the device stayed open");
            return;
        }
        std::vector<std::string> folders = Folders();
        const bool first = situation == Situation::FirstCue || situation == Situation::FirstCueUnprepared;
        if (first) {
            // A file never read: the same cue under a new name in a new folder.
            const std::string folder = fresh.File(std::to_string(++copy));
            std::filesystem::create_directory(folder);
            std::filesystem::copy_file(Folders().front() + "/" + CueFile(TurnEvent::Step), folder + "/" + CueFile(TurnEvent::Step));
            media.reset();
            media = MakeMedia(library, situation, {folder});
            if (situation == Situation::FirstCue) {
                // The game prepares at the press whose release, about 100 ms later, asks for the cue.
                media->Prepare(AllCueFiles());
                std::this_thread::sleep_for(milliseconds(100));
            }
        }
        if (situation == Situation::ColdSuspended) {
            recorder.Pause();
            if (!WaitFor([&] { return recorder.SinkSuspended(); })) {
                run.SkipWithError("the sink never suspended");
                return;
            }
        } else {
            recorder.Start();
            std::this_thread::sleep_for(milliseconds(situation == Situation::ColdRunning ? 300 : first ? 0 : 60));
        }
        if (situation == Situation::ColdSuspended) {
            recorder.Start();
        }
        const Clock::time_point asked = Clock::now();
        PlayCue(*media, 0, CueFile(TurnEvent::Step));
        // From a little before the request: PulseAudio's null sink renders ahead of time, so its monitor may
        // show a cue a few milliseconds "before" it was asked for (there the figure is when the server mixed
        // it, not when it would be heard). Earlier sound has ended 90 ms before.
        const std::vector<Burst> bursts = recorder.Bursts(asked - milliseconds(20), asked - milliseconds(20), milliseconds(30));
        const auto heard = bursts.begin();
        if (heard == bursts.end()) {
            run.SkipWithError("the cue was never heard");
            return;
        }
        latencies.push_back(Ms(heard->start - asked));
        run.SetIterationTime(latencies.back() / 1000);
    }
    Summarise(run, latencies, "heard");
}

// Other programs keeping both cores busy for as long as it lives.
class CpuHog {
public:
    CpuHog()
    {
        for (unsigned n = 0; n < std::max(2u, std::thread::hardware_concurrency()); ++n) {
            if (const pid_t pid = ::fork(); pid == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // ends with the bench, however it ends
                volatile unsigned long spin = 0;
                for (;;) {
                    spin = spin + 1;
                }
            } else if (pid > 0) {
                children_.push_back(pid);
            }
        }
    }
    ~CpuHog()
    {
        for (const pid_t pid : children_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    CpuHog(const CpuHog&) = delete;
    CpuHog& operator=(const CpuHog&) = delete;

private:
    std::vector<pid_t> children_;
};

// A move as the game sounds it: the ball selected, nine steps 50 ms apart, three balls dropped.
void WalkUnderLoad(benchmark::State& run, Library library)
{
    MonitorRecorder recorder;
    if (!recorder.Connected()) {
        run.SkipWithError("no sound server: run it with bench/with_sound_server.sh");
        return;
    }
    std::map<TurnEvent, std::vector<float>> waveforms;
    for (const TurnEvent event : {TurnEvent::Selected, TurnEvent::Step, TurnEvent::BallDropped}) {
        waveforms[event] = CueWaveform(Folders().front() + "/" + CueFile(event));
    }
    std::unique_ptr<MediaCommands> media = MakeMedia(library, Situation::Warm, Folders());
    PlayCue(*media, 0, CueFile(TurnEvent::Step));
    std::vector<double> stepLags;
    int lost = 0;
    int broken = 0;
    int cues = 0;
    const CpuHog hog;
    recorder.Start();
    for (auto _ : run) {
        std::this_thread::sleep_for(milliseconds(200));
        std::vector<AskedCue> asked;
        std::vector<TurnEvent> events;
        auto play = [&](TurnEvent event, milliseconds after) {
            std::this_thread::sleep_until((asked.empty() ? Clock::now() : asked.back().at) + after);
            asked.push_back({Clock::now(), &waveforms[event]});
            events.push_back(event);
            PlayCue(*media, 0, CueFile(event));
        };
        play(TurnEvent::Selected, milliseconds(0));
        for (int step = 0; step < 9; ++step) {
            play(TurnEvent::Step, milliseconds(step == 0 ? 150 : 50));
        }
        for (int ball = 0; ball < 3; ++ball) {
            play(TurnEvent::BallDropped, milliseconds(ball == 0 ? 100 : 150));
        }
        const std::vector<HeardCue> heard = FindCues(
            recorder.Take(asked.front().at - milliseconds(2), asked.back().at - milliseconds(2), milliseconds(50)), asked,
            milliseconds(150));
        for (std::size_t i = 0; i < heard.size(); ++i) {
            if (std::getenv("QUINZOLA_BENCH_VERBOSE") != nullptr) {  // every cue of every walk
                std::fprintf(stderr, "%s asked at %.1f ms: %s, %.1f ms late\n", CueFile(events[i]),
                             Ms(asked[i].at - asked[0].at), !heard[i].heard ? "lost" : heard[i].whole ? "whole" : "not whole",
                             Ms(heard[i].lag));
            }
            ++cues;
            lost += heard[i].heard ? 0 : 1;
            broken += heard[i].heard && !heard[i].whole ? 1 : 0;
            if (heard[i].heard && events[i] == TurnEvent::Step) {
                stepLags.push_back(Ms(heard[i].lag));
            }
        }
        run.SetIterationTime(1);
    }
    Summarise(run, stepLags, "step_heard");
    run.counters["cues"] = cues;
    run.counters["lost"] = lost;
    run.counters["not_whole"] = broken;
}

template <Library library, Situation situation>
void BM_Heard(benchmark::State& run)
{
    HeardLatency(run, library, situation);
}
template <Library library>
void BM_WalkWithBothCoresBusy(benchmark::State& run)
{
    WalkUnderLoad(run, library);
}

#define QUINZOLA_HEARD(library, situation, iterations)                                          \
    BENCHMARK_TEMPLATE(BM_Heard, Library::library, Situation::situation)                          \
        ->Name("Heard/" #library "/" #situation)->UseManualTime()->Unit(benchmark::kMillisecond) \
        ->Iterations(iterations)

QUINZOLA_HEARD(Streams, FirstCue, 15);
QUINZOLA_HEARD(Streams, FirstCueUnprepared, 15);
QUINZOLA_HEARD(Streams, ColdSuspended, 8);
QUINZOLA_HEARD(Streams, ColdRunning, 20);
QUINZOLA_HEARD(Streams, Warm, 30);
QUINZOLA_HEARD(Mixer, FirstCue, 15);
QUINZOLA_HEARD(Mixer, FirstCueUnprepared, 15);
QUINZOLA_HEARD(Mixer, ColdSuspended, 8);
QUINZOLA_HEARD(Mixer, ColdRunning, 20);
QUINZOLA_HEARD(Mixer, Warm, 30);
BENCHMARK_TEMPLATE(BM_WalkWithBothCoresBusy, Library::Streams)
    ->Name("WalkWithBothCoresBusy/Streams")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(10);
BENCHMARK_TEMPLATE(BM_WalkWithBothCoresBusy, Library::Mixer)
    ->Name("WalkWithBothCoresBusy/Mixer")->UseManualTime()->Unit(benchmark::kSecond)->Iterations(10);

}  // namespace
}  // namespace quinzola

BENCHMARK_MAIN();
