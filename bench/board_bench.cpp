// The board operations every move, take-back and received message goes through.

#include <benchmark/benchmark.h>

#include "board/Board.h"

namespace {

void BM_LayOutPosition(benchmark::State& state) {
    xq::Board board;
    const std::string turned = xq::TurnPosition(xq::StartingPosition);
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            board.InitialBoard(flip ? turned : std::string_view(xq::StartingPosition)));
        flip = !flip;
    }
}
BENCHMARK(BM_LayOutPosition);

void BM_PositionString(benchmark::State& state) {
    xq::Board board;
    for (auto _ : state) benchmark::DoNotOptimize(board.PositionString());
}
BENCHMARK(BM_PositionString);

void BM_FindManAtEverySquare(benchmark::State& state) {
    xq::Board board;
    for (auto _ : state)
        for (int col = 0; col < xq::kColumns; ++col)
            for (int row = 0; row < xq::kRows; ++row)
                benchmark::DoNotOptimize(board.FindManAt(col, row));
}
BENCHMARK(BM_FindManAtEverySquare);

void BM_TurnPosition(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(xq::TurnPosition(xq::StartingPosition));
}
BENCHMARK(BM_TurnPosition);

}  // namespace
