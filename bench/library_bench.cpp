// The game library on a large collection: the made-up 50,000 games of the PGN benchmark, in ten
// files, built into a fresh database; the positions of the collection's most played opening
// searched; the first screen of the game list. The collection is written and the library built
// once per run, before the timings that need them.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

#include "PgnCollection.h"
#include "library/GameLibrary.h"

namespace {

constexpr int kCollectionGames = 50'000;
constexpr int kCollectionFiles = 10;

struct Collection {
    QTemporaryDir dir;
    QString folder;  // the PGN files and nothing else
    int games = 0;
    std::int64_t plies = 0;
    qint64 bytes = 0;
};

// The games split at game starts into files of about the same number of games.
bool writeCollection(Collection& made) {
    const xq::bench::PgnCollection pgn = xq::bench::MakePgnCollection(kCollectionGames, 1);
    made.games = pgn.games;
    made.plies = pgn.plies;
    made.bytes = pgn.bytes.size();
    made.folder = made.dir.filePath(QStringLiteral("collection"));
    if (!QDir().mkpath(made.folder)) return false;
    const QByteArray start = QByteArrayLiteral("\n[Game ");
    std::vector<qsizetype> starts{0};
    for (qsizetype at = pgn.bytes.indexOf(start); at >= 0; at = pgn.bytes.indexOf(start, at + 1))
        starts.push_back(at + 1);
    if (int(starts.size()) != pgn.games) return false;
    for (int part = 0; part < kCollectionFiles; ++part) {
        const qsizetype from = starts[std::size_t(part * pgn.games / kCollectionFiles)];
        const int next = (part + 1) * pgn.games / kCollectionFiles;
        const qsizetype to = next < pgn.games ? starts[std::size_t(next)] : pgn.bytes.size();
        QFile file(QDir(made.folder)
                       .filePath(QStringLiteral("part-%1.pgn").arg(part + 1, 2, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(pgn.bytes.mid(from, to - from)) != to - from)
            return false;
    }
    return true;
}

// Made once per run: generating it takes longer than building the library from it.
const Collection* collection() {
    static const std::unique_ptr<Collection> made = [] {
        auto c = std::make_unique<Collection>();
        return c->dir.isValid() && writeCollection(*c) ? std::move(c) : nullptr;
    }();
    return made.get();
}

QString libraryPath() {
    return collection()->dir.filePath(QStringLiteral("library.db"));
}

// The library every timing but the build's reads; open until the end of the run.
std::unique_ptr<xq::GameLibrary> openLibrary;

const xq::GameLibrary* library() {
    if (!collection()) return nullptr;
    if (!openLibrary) {
        if (!QFileInfo::exists(libraryPath())) {
            const xq::BuildReport report = xq::BuildLibrary(libraryPath(), {collection()->folder});
            if (report.outcome != xq::BuildOutcome::Built) return nullptr;
        }
        openLibrary = std::make_unique<xq::GameLibrary>(libraryPath());
    }
    return openLibrary->isOpen() ? openLibrary.get() : nullptr;
}

void BM_BuildLibrary(benchmark::State& state) {
    const Collection* made = collection();
    if (!made) {
        state.SkipWithError("the collection cannot be written");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = made->dir.filePath(QStringLiteral("build-%1.db").arg(++round));
        state.ResumeTiming();
        const xq::BuildReport report = xq::BuildLibrary(path, {made->folder});
        state.PauseTiming();
        const bool built = report.outcome == xq::BuildOutcome::Built &&
                           report.games == made->games && report.filesIndexed == kCollectionFiles;
        state.counters["dbMB"] = double(QFileInfo(path).size()) / 1e6;
        // The first library built is the one the searches read.
        if (!built || openLibrary || !QFile::rename(path, libraryPath())) QFile::remove(path);
        state.ResumeTiming();
        if (!built) {
            state.SkipWithError(qPrintable(report.message.isEmpty() ? QStringLiteral("not built")
                                                                    : report.message));
            break;
        }
    }
    state.counters["games"] = made->games;
    state.counters["plies"] = double(made->plies);
    state.counters["MB"] = double(made->bytes) / 1e6;
}
BENCHMARK(BM_BuildLibrary)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// What the window and the tool do before anything else.
void BM_OpenLibrary(benchmark::State& state) {
    if (!library()) {
        state.SkipWithError("no library");
        return;
    }
    for (auto _ : state) {
        const xq::GameLibrary opened(libraryPath());
        if (!opened.isOpen() || !opened.message().isEmpty()) {
            state.SkipWithError("the library did not open as it was");
            break;
        }
    }
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// The collection's most played line, as the library tells it: the most played first move, the
// most played reply to it, and so on; the positions from the opening on.
struct OpeningLine {
    std::vector<xq::Position> positions;
    QStringList moves;
};

const OpeningLine& openingLine() {
    static const OpeningLine line = [] {
        OpeningLine l;
        xq::Position position;
        l.positions.push_back(position);
        for (int ply = 0; ply < 3 && library(); ++ply) {
            const xq::PositionSearch found = library()->search(position, 0);
            if (found.totals.empty() || !found.totals.front().move) break;
            position.make(*found.totals.front().move);
            l.positions.push_back(position);
            l.moves << found.totals.front().text;
        }
        return l;
    }();
    return line;
}

// The position after the first N plies of that line, 0 for the opening itself, which every
// game reached.
void BM_SearchOpening(benchmark::State& state) {
    const int plies = int(state.range(0));
    if (!library() || int(openingLine().positions.size()) <= plies) {
        state.SkipWithError("no library, or no line that long");
        return;
    }
    const xq::Position& position = openingLine().positions[std::size_t(plies)];
    xq::PositionSearch found;
    for (auto _ : state) {
        found = library()->search(position, 100);
        benchmark::DoNotOptimize(found);
    }
    if (found.games == 0 || int(found.firstPage.size()) != std::min(found.games, 100) ||
        found.totals.empty()) {
        state.SkipWithError("the search found nothing, or not the whole first page");
        return;
    }
    state.counters["games"] = found.games;
    state.counters["moves"] = double(found.totals.size());
    state.SetLabel(openingLine().moves.mid(0, plies).join(u' ').toStdString());
}
BENCHMARK(BM_SearchOpening)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list as the window first shows it: 200 rows by date, and how many there are.
void BM_ListFirstScreen(benchmark::State& state) {
    if (!library()) {
        state.SkipWithError("no library");
        return;
    }
    xq::ListQuery query;
    query.sortBy = xq::LibraryColumn::Date;
    query.limit = 200;
    std::size_t rows = 0;
    int count = 0;
    for (auto _ : state) {
        const std::vector<xq::LibraryGame> games = library()->list(query);
        count = library()->count();
        rows = games.size();
        benchmark::DoNotOptimize(games.data());
    }
    if (rows != 200 || count != collection()->games)
        state.SkipWithError("not the first 200 of every game");
}
BENCHMARK(BM_ListFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// A build that finds one file of the ten changed: its games dropped and read again.
void BM_RebuildOneChangedFile(benchmark::State& state) {
    if (!library()) {
        state.SkipWithError("no library");
        return;
    }
    QFile changed(QDir(collection()->folder).filePath(QStringLiteral("part-05.pgn")));
    for (auto _ : state) {
        state.PauseTiming();
        const bool touched =
            changed.open(QIODevice::ReadWrite) &&
            changed.setFileTime(changed.fileTime(QFileDevice::FileModificationTime).addSecs(-1),
                                QFileDevice::FileModificationTime);
        changed.close();
        state.ResumeTiming();
        const xq::BuildReport report = xq::BuildLibrary(libraryPath(), {collection()->folder});
        if (!touched || report.outcome != xq::BuildOutcome::Built || report.filesIndexed != 1 ||
            report.games != collection()->games) {
            state.SkipWithError("the changed file was not read again");
            break;
        }
    }
}
BENCHMARK(BM_RebuildOneChangedFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// The database driver is a plugin, found through the application.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    openLibrary.reset();
    return 0;
}
