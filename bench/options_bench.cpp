// What the options file costs at start-up: reading it when it is missing and when it holds every option.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "options.h"

namespace quinzola {
namespace {

void BM_LoadOptionsWithoutAFile(benchmark::State& run)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("quinzola/quinzola.conf"));
    for (auto _ : run) {
        benchmark::DoNotOptimize(LoadOptions(file));
    }
}
BENCHMARK(BM_LoadOptionsWithoutAFile)->Unit(benchmark::kMicrosecond);

void BM_LoadOptionsFromAFile(benchmark::State& run)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("quinzola/quinzola.conf"));
    SaveOptions(file, Options{true, true, true});
    for (auto _ : run) {
        benchmark::DoNotOptimize(LoadOptions(file));
    }
}
BENCHMARK(BM_LoadOptionsFromAFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quinzola

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
