// Reading large record files, and replaying a long record headless through the full path.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "play/Table.h"
#include "record/RecordFile.h"

namespace {

// A text record of the other program's kind: numbered moves, words, commas and full stops.
QByteArray syntheticRecord(qsizetype bytes) {
    const QString line = QStringLiteral(
        "12. 炮二平五 马8进7 13.马二进三, 车9平8 好棋 \"引号, 里的字\" 前车进一 中兵平四 "
        "一二三四 1234\r\n");
    QString text;
    const QByteArray one = xq::ToGbk(line);
    text.reserve(bytes / one.size() * line.size() + line.size());
    for (qsizetype size = 0; size < bytes; size += one.size()) text += line;
    return xq::ToGbk(text);
}

void BM_ParseRecord(benchmark::State& state) {
    const QByteArray bytes = syntheticRecord(state.range(0));
    for (auto _ : state) {
        xq::RecordData data;
        benchmark::DoNotOptimize(xq::ParseRecord(bytes, data));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseRecord)->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadRecordFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xqn"));
    QFile file(path);
    const QByteArray bytes = syntheticRecord(state.range(0));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the record");
        return;
    }
    file.close();
    for (auto _ : state) {
        xq::RecordData data;
        benchmark::DoNotOptimize(xq::ReadRecordFile(path, data));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadRecordFile)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

bool writeRecord(const QString& path, const QString& text, benchmark::State& state) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xq::ToGbk(text)) < 0) {
        state.SkipWithError("cannot write the record");
        return false;
    }
    return true;
}

// 300 plies of both chariots shuffling, replayed as fast play does.
void BM_Replay300Plies(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xqr"));
    const char* cycle[] = {"车九进一", "车1进1", "车九退一", "车1退1"};
    QString text;
    for (int ply = 0; ply < 300; ++ply)
        text += QString::fromUtf8(cycle[ply % 4]) + QLatin1Char(' ');
    if (!writeRecord(path, text, state)) return;

    xq::Table table({}, {});
    table.Logon(QStringLiteral("bench"), false, QString());
    for (auto _ : state) {
        table.LoadRecord(path);
        table.mnuBottom();
        if (table.game().plyCount() != 300) state.SkipWithError("the record did not replay");
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Replay300Plies)->Unit(benchmark::kMillisecond);

// A record with much commentary after its last move: the step that shows it must cost in
// proportion to the talk (the chat boxes are filled once per step, not once per line).
void BM_ReplayChattyPly(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chatty.xqr"));
    QString text = QStringLiteral("炮二平五\r\n");
    for (int i = 0; i < state.range(0); ++i)
        text += QStringLiteral("这一步很好，值得研究|1|%1\r\n").arg(i % 2);
    if (!writeRecord(path, text, state)) return;

    xq::Table table({}, {});
    table.Logon(QStringLiteral("bench"), false, QString());
    for (auto _ : state) {
        state.PauseTiming();
        table.LoadRecord(path);
        state.ResumeTiming();
        table.mnuStepPlay();
        if (table.view().MsgText.isEmpty()) state.SkipWithError("the talk was not shown");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReplayChattyPly)
    ->RangeMultiplier(4)
    ->Range(1024, 65536)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
