// Drawing the art of the first frame, the icon, the board and one piece set (14 pieces): drawn from
// nothing (the noise textures computed), read back from the user's cache on disk, and kept in
// memory from an earlier frame.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include "app/Art.h"

namespace {

// The program's icon, the board and the 14 pieces of the small jade set, at the default size.
void drawFirstFrame() {
    benchmark::DoNotOptimize(xq::art::programIcon());
    benchmark::DoNotOptimize(xq::art::board(1.0));
    for (int index = 0; index < 14; ++index)
        benchmark::DoNotOptimize(xq::art::piece(1, index, 1.0));
}

void BM_ArtCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QDir(xq::art::CacheFolder()).removeRecursively();
        xq::art::DropKeptPictures();
        state.ResumeTiming();
        drawFirstFrame();
    }
}
BENCHMARK(BM_ArtCold)->Unit(benchmark::kMillisecond);

void BM_ArtFromDiskCache(benchmark::State& state) {
    drawFirstFrame();  // the files are written once
    for (auto _ : state) {
        state.PauseTiming();
        xq::art::DropKeptPictures();
        state.ResumeTiming();
        drawFirstFrame();
    }
}
BENCHMARK(BM_ArtFromDiskCache)->Unit(benchmark::kMillisecond);

void BM_ArtKeptInMemory(benchmark::State& state) {
    drawFirstFrame();
    for (auto _ : state) drawFirstFrame();
}
BENCHMARK(BM_ArtKeptInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The benchmark keeps its pictures where tests keep their data, not in the user's cache.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QDir(xq::art::CacheFolder()).removeRecursively();
    return 0;
}
