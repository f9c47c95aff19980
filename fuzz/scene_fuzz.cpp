// Feeds arbitrary bytes to the scene reader and the position check, the way a damaged scene file
// or a hostile peer's position would reach them. What passes must be a position the rules can
// play from: both kings on the board, no two men on a square, the kings not facing, and the
// legal moves of either side generated without trouble.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/Position.h"
#include "board/Setup.h"
#include "record/SceneFile.h"

namespace {
void check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The raw bytes as a position code, as a peer's "Load"/"Cust" would give them.
    const std::string raw = bytes.toStdString();
    const std::string fault = xq::PositionFault(raw);
    check(fault.empty() == xq::IsPlayablePosition(raw));

    const auto scene = xq::ParseScene(bytes);
    if (!scene) return 0;
    check(xq::PositionFault(*scene).empty());
    const auto position = xq::Position::FromCode(*scene);
    check(position.has_value());
    const xq::Board& board = position->board();
    check(board.man(xq::kBlackKing).alive && board.man(xq::kRedKing).alive);
    for (int a = 0; a < xq::kSlotCount; ++a)
        if (board.man(a).alive) check(board.FindManAt(board.man(a).col, board.man(a).row) == a);
    for (const xq::Side side : {xq::Side::Red, xq::Side::Black}) {
        xq::Position p = *position;
        p.setToMove(side);
        for (const xq::Move& m : xq::LegalMoves(p))
            check(m.to.col >= 0 && m.to.col < xq::kColumns && m.to.row >= 0 && m.to.row < xq::kRows);
        (void)xq::StandardMoves(p);
    }
    return 0;
}
