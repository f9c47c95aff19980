// Drawing the art of the first frame, the icon, the board and one piece set (14 pieces): drawn from
// nothing (the noise textures computed), read back from the user's cache on disk, taken from the
// pictures built into the program, and kept in memory from an earlier frame. All but the built-in
// case run without the built-in pictures, as for another pixel ratio or another face.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>

#include "app/Art.h"
#include "app/BuiltInPictures.h"

namespace {

// What the first frame shows at the default size: the sizes of the program's icon a window
// system takes for the window, the board, the 14 pieces of the small jade set and the cursor.
void drawFirstFrame() {
    const QIcon icon = xq::art::programIcon();
    for (const QSize& size : icon.availableSizes()) benchmark::DoNotOptimize(icon.pixmap(size));
    benchmark::DoNotOptimize(xq::art::board(1.0));
    for (int index = 0; index < 14; ++index)
        benchmark::DoNotOptimize(xq::art::piece(1, index, 1.0));
    benchmark::DoNotOptimize(xq::art::turnCursor(true, 1.0));
}

// The parts of the first frame's art alone, drawn from nothing, noise textures and all: 0 the
// board, 1 the 14 pieces, 2 every size of the icon, 3 the board and the pieces at a pixel ratio
// of 2.
void BM_ArtColdPart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QDir(xq::art::CacheFolder()).removeRecursively();
        xq::art::DropKeptPictures();
        state.ResumeTiming();
        switch (state.range(0)) {
            case 0: benchmark::DoNotOptimize(xq::art::board(1.0)); break;
            case 1:
                for (int index = 0; index < 14; ++index)
                    benchmark::DoNotOptimize(xq::art::piece(1, index, 1.0));
                break;
            case 2: xq::art::completeProgramIcon(); break;
            default:
                benchmark::DoNotOptimize(xq::art::board(2.0));
                for (int index = 0; index < 14; ++index)
                    benchmark::DoNotOptimize(xq::art::piece(1, index, 2.0));
                break;
        }
    }
}
BENCHMARK(BM_ArtColdPart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first frame's art with nothing kept, in memory or on disk.
void drawFirstFrameFromNothing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QDir(xq::art::CacheFolder()).removeRecursively();
        xq::art::DropKeptPictures();
        state.ResumeTiming();
        drawFirstFrame();
    }
}

void BM_ArtCold(benchmark::State& state) {
    drawFirstFrameFromNothing(state);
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

void BM_ArtBuiltIn(benchmark::State& state) {
    xq::art::UseBuiltInPictures(true);
    drawFirstFrameFromNothing(state);
    xq::art::UseBuiltInPictures(false);
}
BENCHMARK(BM_ArtBuiltIn)->Unit(benchmark::kMillisecond);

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
    xq::art::UseBuiltInPictures(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QDir(xq::art::CacheFolder()).removeRecursively();
    return 0;
}
