// Cost of one PlayCue, which runs inside 50 ms animation steps: for a cue heard before, and for a first one.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "cue_player.h"
#include "mixer_media.h"

namespace quinzola {
namespace {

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
    PlayCue(media, 0, "move.wav");
    for (auto _ : run) {
        run.PauseTiming();
        StopAll(media);
        run.ResumeTiming();
        PlayCue(media, 0, "move.wav");
    }
}
BENCHMARK(BM_PlayCueHeardBefore)->Unit(benchmark::kMicrosecond);

void BM_PlayCueFirstTime(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        {
            MixerMedia media(Folders());
            media.Ready();
            run.ResumeTiming();
            PlayCue(media, 0, "GameOver.wav");  // the longest cue
            run.PauseTiming();
        }
        run.ResumeTiming();
    }
}
BENCHMARK(BM_PlayCueFirstTime)->Unit(benchmark::kMicrosecond)->Iterations(30);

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
