// The table's own cost around the engine. A scripted engine that answers at once plays the
// computer: a computer move's round trip is set against a bare ping-pong with the same process
// on the same event loop, and the player's side of it (the move made up to `go` handed to the
// process) is timed alone. Then the record tool analyses a 100-ply game with the real engine.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "engine/EngineLink.h"
#include "play/Settings.h"
#include "play/SilentPrompter.h"
#include "play/Table.h"
#include "record/RecordFile.h"

namespace {

void runUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The same engine process answering "isready" with "readyok": the pipe and the process alone.
void BM_RawEnginePingPong(benchmark::State& state) {
    QProcess engine;
    engine.start(QStringLiteral(FAKE_ENGINE_PATH), {QStringLiteral("--variant")});
    runUntil([&] { return engine.state() == QProcess::Running; });
    QByteArray input;
    for (auto _ : state) {
        engine.write("isready\n");
        runUntil([&] {
            input += engine.readAllStandardOutput();
            return input.contains("readyok");
        });
        input.clear();
    }
    engine.write("quit\n");
    engine.waitForFinished(1000);
}
BENCHMARK(BM_RawEnginePingPong)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct ComputerTable {
    xq::SilentPrompter prompter;
    xq::Settings settings;
    xq::Table table{{&prompter, nullptr, nullptr, &settings}, {}};
    ComputerTable() {
        settings.setEngineProgram(QStringLiteral(FAKE_ENGINE_PATH));
        settings.setEngineArguments({"--variant", "--info-lines", "0", "--bestmove", "h10g8"});
        table.Logon(QStringLiteral("bench"), false, QString());
        table.Run(xq::Cmd::mnuComputerRed);
        runUntil([&] { return table.computerSide().has_value(); });
    }
    // 炮二平五; the computer answers 马8进7.
    void playerMove() { table.ProposeMove(26, {4, 7}, xq::MoveInput::Mouse); }
    void awaitReply() {
        runUntil([&] { return table.game().plyCount() == 2 && !table.engineThinking(); });
    }
};

// The player's move, the computer's reply on the board, and the take-back of both.
void BM_ComputerMoveRoundTrip(benchmark::State& state) {
    ComputerTable t;
    for (auto _ : state) {
        t.playerMove();
        t.awaitReply();
        t.table.Run(xq::Cmd::mnuUndo);
    }
}
BENCHMARK(BM_ComputerMoveRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// From the player's move to `go` handed to the engine's process: judged, drawn, written, sent.
void BM_PlayerMoveToGo(benchmark::State& state) {
    ComputerTable t;
    for (auto _ : state) {
        t.playerMove();
        state.PauseTiming();
        t.awaitReply();
        t.table.Run(xq::Cmd::mnuUndo);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerMoveToGo)->Unit(benchmark::kMicrosecond);

// A 100-ply game the engine plays against itself at depth 1, written as a record; empty when
// the engine is missing or ends its game early.
QString hundredPlyRecord(const QTemporaryDir& dir) {
    const QString program = xq::FindEngine();
    if (program.isEmpty()) return {};
    xq::EngineLink engine;
    xq::Game game;
    game.Reset(xq::Position());
    bool failed = false;
    QObject::connect(&engine, &xq::EngineLink::failed, [&] { failed = true; });
    QObject::connect(&engine, &xq::EngineLink::bestMove, [&](int, std::optional<xq::Move> m) {
        if (m)
            game.Play(m->slot, m->to);
        else
            failed = true;
    });
    engine.Start(program);
    runUntil([&] { return engine.ready() || failed; });
    while (!failed && game.plyCount() < 100 && !game.over()) {
        const int before = game.plyCount();
        if (engine.Search(game.position(), xq::SearchLimit::ToDepth(1)) == 0) break;
        runUntil([&] { return failed || game.plyCount() > before; });
    }
    if (game.plyCount() < 100) return {};
    const QString path = dir.filePath("hundred.xqr");
    xq::WriteFileSafely(
        path, xq::FormatRecord(game.start().code(), game.fileRecordText(), {}, game.exactMoves()));
    return path;
}

// The record tool analyses the 100-ply game at depth 10: one engine process for the whole file.
void BM_AnalyseHundredPlies(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = hundredPlyRecord(dir);
    if (path.isEmpty()) return state.SkipWithError("no engine, or no 100-ply game from it");
    for (auto _ : state) {
        QProcess tool;
        tool.start(
            QStringLiteral(XQRECORD_PATH),
            {QStringLiteral("analyse"), path, QStringLiteral("--depth"), QStringLiteral("10")});
        if (!tool.waitForFinished(600000) || tool.exitCode() != 0)
            state.SkipWithError("the analysis failed");
    }
}
BENCHMARK(BM_AnalyseHundredPlies)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// 分析全局 of the 100-ply game in a table at depth 12, in the background of the event loop: one
// engine process serves every position.
void BM_AnalyseGameInTheTable(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = hundredPlyRecord(dir);
    if (path.isEmpty()) return state.SkipWithError("no engine, or no 100-ply game from it");
    xq::SilentPrompter prompter;
    xq::Settings settings;
    xq::Table table({&prompter, nullptr, nullptr, &settings}, {});
    table.Logon(QStringLiteral("bench"), false, QString());
    for (auto _ : state) {
        table.LoadRecord(path);
        table.Run(xq::Cmd::mnuAnalyseGame);
        runUntil([&] { return !table.gameAnalysis().running; });
    }
    state.counters["positions"] = table.gameAnalysis().searched;
}
BENCHMARK(BM_AnalyseGameInTheTable)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
