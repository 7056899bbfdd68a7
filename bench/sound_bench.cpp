// Cost of one PlayCue, which runs inside 50 ms animation steps, and the time from a cue's request to its
// first sample mixed, with the device already open (warm) and closed as an idle game leaves it (cold).
// For real figures run it against a sound server: bench/with_sound_server.sh build/bench/sound_bench
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "cue_player.h"
#include "mixer_media.h"
#include "turn_events.h"

namespace quinzola {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Folders() { return {QUINZOLA_SOUND_SOURCE_DIR}; }

void StopAll(MixerMedia& media)
{
    std::string reply;
    for (int n = 0; n < CueAliasCount; ++n) {
        media.Send("stop DEV" + std::to_string(n), reply);
    }
}

void BM_PlayCueHeardBefore(benchmark::State& run)
{
    MixerMedia media(Folders());
    media.Ready();
    PlayCue(media, 0, CueFile(TurnEvent::Step));
    for (auto _ : run) {
        run.PauseTiming();
        StopAll(media);
        run.ResumeTiming();
        PlayCue(media, 0, CueFile(TurnEvent::Step));
    }
}
BENCHMARK(BM_PlayCueHeardBefore)->Unit(benchmark::kMicrosecond);

// When the mixer first hands a sound that is not silence to the audio driver.
std::atomic<Clock::rep> firstSound{0};

void NoteFirstSound(void*, Uint8* stream, int length)
{
    if (firstSound.load() == 0 && std::any_of(stream, stream + length, [](Uint8 byte) { return byte != 0; })) {
        firstSound = Clock::now().time_since_epoch().count();
    }
}

// The mixer the media layer loads at its first cue; the same library, so the same mixer.
decltype(&::Mix_SetPostMix) SetPostMix()
{
    void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return library != nullptr ? reinterpret_cast<decltype(&::Mix_SetPostMix)>(::dlsym(library, "Mix_SetPostMix")) : nullptr;
}

bool WaitFor(const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// How long a cold start waits before the cue: only a moment, or long enough for the sound server to
// suspend its sink (bench/with_sound_server.sh suspends it after 1 s), as after an idle minute.
enum class Idle { Moment, SinkSuspended };

void CueLatency(benchmark::State& run, bool cold, Idle idle = Idle::Moment)
{
    const auto setPostMix = SetPostMix();
    if (setPostMix == nullptr) {
        run.SkipWithError("SDL2_mixer not found");
        return;
    }
    // Cold: the device closes 20 ms after each cue, as an idle game's does after its silence.
    MixerMedia media(Folders(), cold ? std::chrono::milliseconds(20) : std::chrono::hours(1));
    if (!media.Ready()) {
        run.SkipWithError("no audio device");
        return;
    }
    std::vector<double> latencies;
    for (auto _ : run) {
        StopAll(media);
        if (cold && !WaitFor([&] { return !media.DeviceOpen(); })) {
            run.SkipWithError("the device stayed open");
            return;
        }
        // Silence is mixed for a while first, so only the cue can be heard.
        std::this_thread::sleep_for(std::chrono::milliseconds(!cold ? 60 : idle == Idle::Moment ? 5 : 1500));
        firstSound = 0;
        setPostMix(&NoteFirstSound, nullptr);
        const Clock::time_point asked = Clock::now();
        PlayCue(media, 0, CueFile(TurnEvent::Step));
        if (!WaitFor([] { return firstSound.load() != 0; })) {
            run.SkipWithError("the cue was never mixed");
            return;
        }
        const Clock::duration latency = Clock::duration(firstSound.load()) - asked.time_since_epoch();
        latencies.push_back(std::chrono::duration<double, std::milli>(latency).count());
        run.SetIterationTime(latencies.back() / 1000);
    }
    if (std::getenv("QUINZOLA_BENCH_VERBOSE") != nullptr) {  // every latency, in the order measured
        for (const double latency : latencies) {
            std::fprintf(stderr, "%.1f ", latency);
        }
        std::fprintf(stderr, "\n");
    }
    std::sort(latencies.begin(), latencies.end());
    run.counters["median_ms"] = latencies[latencies.size() / 2];
    run.counters["max_ms"] = latencies.back();
}

void BM_CueLatencyWarm(benchmark::State& run) { CueLatency(run, false); }
void BM_CueLatencyCold(benchmark::State& run) { CueLatency(run, true); }
void BM_CueLatencyColdSinkSuspended(benchmark::State& run) { CueLatency(run, true, Idle::SinkSuspended); }
BENCHMARK(BM_CueLatencyWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CueLatencyCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CueLatencyColdSinkSuspended)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
}  // namespace quinzola

int main(int argc, char** argv)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
