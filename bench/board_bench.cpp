// The board operations every move, take-back and received message goes through.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "board/Board.h"
#include "board/Position.h"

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

// A middle game, red to move with 49 moves: game 1 of the CCPD sample as it is set up (Yu-Han
// Tseng and Bo-Nian Chen, Chinese Chess Practical Dataset, CC BY 4.0), placement
// 3akab1r/1c4c2/4b1n2/p3n3p/2P1p4/6PR1/PC6P/N3C1N2/9/2BAKAB2.
xq::Position MiddleGame() {
    return *xq::Position::FromCode(
        "140130150160142162143180000111161103183144000000149139159129169107167175000116147124165"
        "106186000",
        xq::Side::Red);
}

void BM_LegalMoves(benchmark::State& state) {
    const xq::Position position = MiddleGame();
    for (auto _ : state) benchmark::DoNotOptimize(xq::LegalMoves(position));
}
BENCHMARK(BM_LegalMoves);

void BM_StandardMoves(benchmark::State& state) {
    const xq::Position position = MiddleGame();
    for (auto _ : state) benchmark::DoNotOptimize(xq::StandardMoves(position));
}
BENCHMARK(BM_StandardMoves);

// The whole move tree from the opening: 79,666 leaves at depth 3, 3,290,240 at depth 4.
void BM_Perft(benchmark::State& state) {
    const xq::Position opening;
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        leaves = xq::Perft(opening, depth);
        benchmark::DoNotOptimize(leaves);
    }
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
