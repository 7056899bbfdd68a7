// Costs of painting: a whole scene and the frames of the removal animation, at 800 x 600 and grown with a
// 1920 x 1080 and a 3840 x 2160 window (the argument: 0, 1, 2). The device pixel ratio is the environment's:
// run it also as QT_SCALE_FACTOR=2 build/bench/view_bench (reported as "ratio", the scene's scale included).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <bitset>
#include <chrono>

#include "board_view.h"
#include "pause.h"

namespace quinzola {
namespace {

// The window sizes the argument picks; above the first, the scene grows with the window.
constexpr QSize Sizes[] = {{800, 600}, {1920, 1080}, {3840, 2160}};

struct Scene {
    explicit Scene(std::int64_t size = 0)
    {
        const QSize client = Sizes[size];
        for (int i = 0; i < CellCount; ++i) {
            state.Board[i] = static_cast<CellCode>(i % 7);
        }
        state.Score = 57;
        state.TopScore = 100;
        state.Selection = {3, 3};
        state.ProfileStats.Played = 3;
        if (size > 0) {
            window.ScaleScene(QSize(ClassicClientWidth, ClassicClientHeight));
        }
        window.resize(client);
        window.show();
        window.SetProcedure([this](const WindowMessage& message) {
            if (message.kind == MessageKind::Paint) {
                view.PaintScene();
            }
        });
        state.BoardOrigin = BoardOriginFor(window.ClientSize().width(), window.ClientSize().height());
        view.SetWindow(&window);
        view.LoadCellBitmaps();
        // The first paint at a ratio above 1 loads its art, as the program's first paint does.
        window.InvalidateAll(true);
        window.UpdateWindow();
    }
    GameState state;
    GdiWindow window;
    BoardView view{state};
};

void BM_PaintSceneFull(benchmark::State& run)
{
    Scene scene(run.range(0));
    for (auto _ : run) {
        scene.window.InvalidateAll(true);
        scene.window.UpdateWindow();
    }
    run.counters["ratio"] = scene.window.Ratio();
}
BENCHMARK(BM_PaintSceneFull)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same with every ball carrying its symbol and the reachable cells marked.
void BM_PaintSceneFullWithSymbols(benchmark::State& run)
{
    Scene scene;
    scene.view.SetSymbols(true);
    std::bitset<CellCount> reachable;
    for (int i = 0; i < CellCount; i += 3) {
        reachable.set(i);
        scene.state.Board[i] = EmptyCell;
    }
    scene.view.SetReachableCells(reachable);
    scene.window.InvalidateAll(true);
    scene.window.UpdateWindow();  // the symbol art at this ratio is made once, as in the program
    for (auto _ : run) {
        scene.window.InvalidateAll(true);
        scene.window.UpdateWindow();
    }
    run.counters["ratio"] = scene.window.Ratio();
}
BENCHMARK(BM_PaintSceneFullWithSymbols)->Unit(benchmark::kMicrosecond);

// All fifteen frames without their pauses: each a board redraw plus rings and labels over a cross of nine.
void BM_RemovalEffectFifteenFrames(benchmark::State& run)
{
    Scene scene(run.range(0));
    RemovalMarks marks{};
    for (int k = 0; k < 5; ++k) {
        marks[CellIndex(4, k + 2)] = 1;
        marks[CellIndex(k + 2, 4)] = 1;
    }
    scene.view.SetPause([](std::uint32_t) {});
    for (auto _ : run) {
        scene.view.RemovalEffect(marks, "+4.7");
    }
    run.counters["frames"] = benchmark::Counter(static_cast<double>(run.iterations() * RemovalFrames),
                                                benchmark::Counter::kIsRate);
    run.counters["ratio"] = scene.window.Ratio();
    run.counters["width"] = scene.window.width();
}
BENCHMARK(BM_RemovalEffectFifteenFrames)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The whole effect with its real 20 ms pauses: should stay within 5 % of 300 ms (2 % grown to 3840 x 2160).
void BM_RemovalEffectWhole(benchmark::State& run)
{
    Scene scene(run.range(0));
    RemovalMarks marks{};
    marks[CellIndex(4, 4)] = 1;
    for (auto _ : run) {
        scene.view.RemovalEffect(marks, "+2");
    }
    run.counters["ratio"] = scene.window.Ratio();
}
BENCHMARK(BM_RemovalEffectWhole)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace quinzola

int main(int argc, char** argv)
{
    // A screen that holds the largest window (the offscreen platform's own is 800 x 800).
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUINZOLA_LARGE_SCREEN);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
