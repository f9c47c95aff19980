// The cost of one ply through the whole click path (select click, target click, legality,
// check test, history, notation) early in a game and deep into a long one. A long game must
// not make a ply dearer.

#include <benchmark/benchmark.h>

#include "play/Table.h"

namespace {

// Both chariots shuffle one row up and down along their edge files, so a game never ends.
void playPly(xq::Table& table, int ply) {
    const bool red = ply % 2 == 0;
    const bool out = ply % 4 < 2;
    const int slot = red ? 24 : 8;
    const int row = red ? (out ? 8 : 9) : (out ? 1 : 0);
    table.PieceClick(slot);
    const xq::Point target = xq::Intersection(0, row);
    table.BoardClick(xq::kLeftButton, target.x, target.y);
}

void BM_PlyAt(benchmark::State& state) {
    xq::Table table({}, {});
    table.Logon(QStringLiteral("bench"), false, QStringLiteral("6112"));
    const int depth = int(state.range(0));
    for (int ply = 0; ply < depth; ++ply) playPly(table, ply);

    for (auto _ : state) {
        playPly(table, depth);
        state.PauseTiming();
        table.Run(xq::Cmd::mnuUndo);  // back to the same depth for the next round
        state.ResumeTiming();
    }
    if (table.game().plyCount() != depth)
        state.SkipWithError("the take-back did not restore the depth");
}
BENCHMARK(BM_PlyAt)->Arg(50)->Arg(2000);

}  // namespace
