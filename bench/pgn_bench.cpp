// Reading PGN libraries: a large made-up collection in Chinese notation and the sample of real
// master games, encoding detection and the check of every move included.

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdint>

#include "PgnCollection.h"
#include "record/Pgn.h"

namespace {

constexpr int kCollectionGames = 50'000;

// Made once per run, before the first timing: generating it costs far more than reading it.
const xq::bench::PgnCollection& collection() {
    static const xq::bench::PgnCollection made = xq::bench::MakePgnCollection(kCollectionGames, 1);
    return made;
}

// Every game read whole, move for move; the reason when not.
const char* fault(const xq::PgnFile& file, int games, std::int64_t plies, const char* encoding) {
    if (file.encoding != QLatin1String(encoding)) return "the encoding was not recognised";
    if (int(file.games.size()) != games) return "not every game was read";
    std::int64_t read = 0;
    for (const xq::PgnGame& game : file.games) {
        if (game.fault) return "a game did not read";
        read += std::int64_t(game.moves.size());
    }
    if (plies >= 0 && read != plies) return "not every move was read";
    return nullptr;
}

void readPgn(benchmark::State& state, const QByteArray& bytes, int games, std::int64_t plies,
             const char* encoding) {
    for (auto _ : state) {
        xq::PgnFile file = xq::ReadPgn(bytes);
        state.PauseTiming();
        const char* why = fault(file, games, plies, encoding);
        file = {};
        state.ResumeTiming();
        if (why) {
            state.SkipWithError(why);
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["games"] = games;
}

void BM_ReadPgnCollection(benchmark::State& state) {
    const xq::bench::PgnCollection& made = collection();
    readPgn(state, made.bytes, made.games, made.plies, "UTF-8");
    state.counters["MB"] = double(made.bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadPgnCollection)->Unit(benchmark::kMillisecond);

// The fixture of the tests: 101 master games in Big5 (see its README for the source and
// licence).
void BM_ReadPgnSample(benchmark::State& state) {
    QFile file(QStringLiteral(XQ_PGN_SAMPLE));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the sample");
        return;
    }
    readPgn(state, file.readAll(), 101, -1, "Big5");
}
BENCHMARK(BM_ReadPgnSample)->Unit(benchmark::kMillisecond);

}  // namespace
