// Reading a long history: 100,000 games, read from the file, and the progress window opened on them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>

#include "game_history.h"
#include "progress_window.h"

namespace quinzola {
namespace {

constexpr int Games = 100000;

// Writes the file on the first call and hands the same path to both benchmarks. The folder is
// declared before the path because the path is built inside it; being static, it lasts until the
// program ends.
const std::string& LongHistory()
{
    static QTemporaryDir folder;
    static const std::string file = [] {
        const std::string path = folder.filePath(QStringLiteral("quinzola-history.tsv")).toStdString();
        std::ofstream out(path, std::ios::binary);
        out << HistoryHeader();
        for (int k = 0; k < Games; ++k) {
            GameRecord game;
            game.endedAt = "2026-12-16T11:40:05+01:00";
            // Every tenth game is Béla's, which leaves 90,000 of the 100,000 for Éva, the player
            // both benchmarks ask for.
            game.player = k % 10 == 0 ? "Béla" : "Éva";
            game.score = (k * 37) % 400;
            game.moves = 40 + k % 30;
            game.removedByLength = {10 * (k % 4), 6 * (k % 2), 0, 0, 0};
            game.seconds = 600 + k % 300;
            out << HistoryLine(game);
        }
        // The stream closes as the lambda returns, so the file is complete before anyone reads it.
        return path;
    }();
    return file;
}

void BM_ReadHistoryOf100000Games(benchmark::State& run)
{
    // Fetched before the loop, so writing the file isn't timed.
    const std::string& file = LongHistory();
    for (auto _ : run) {
        benchmark::DoNotOptimize(ReadHistory(file, "Éva"));
    }
}
BENCHMARK(BM_ReadHistoryOf100000Games)->Unit(benchmark::kMillisecond);

// What the player waits for: the history read, the figures worked out and the window painted.
void BM_OpenProgressWindowOn100000Games(benchmark::State& run)
{
    const std::string& file = LongHistory();
    for (auto _ : run) {
        ProgressWindow window;
        window.Show(ReadHistory(file, "Éva"));
        window.show();
        // show() only schedules painting and no event loop runs here; repaint() paints at once,
        // within the measured time.
        window.repaint();
    }
}
BENCHMARK(BM_OpenProgressWindowOn100000Games)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quinzola

int main(int argc, char** argv)
{
    // Widgets need this object first. It also takes Qt's own options out of argv before the
    // benchmark library reads the rest.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
