#include "engine/UciMove.h"

namespace xq {

namespace {

int lowestRank(RankBase base) {
    return base == RankBase::One ? 1 : 0;
}

// Reads one square from the front of `text` and drops it from there. Ranks run 1..10 or 0..9;
// a "10" is the only rank of two digits, so it is taken whole when the convention has it.
std::optional<Square> takeSquare(std::string_view& text, RankBase base) {
    if (text.size() < 2 || text[0] < 'a' || text[0] >= 'a' + kColumns) return std::nullopt;
    const int col = text[0] - 'a';
    const int low = lowestRank(base);
    int rank = 0;
    std::size_t length = 2;
    if (base == RankBase::One && text.size() >= 3 && text[1] == '1' && text[2] == '0') {
        rank = 10;
        length = 3;
    } else if (text[1] >= '0' && text[1] <= '9') {
        rank = text[1] - '0';
    } else {
        return std::nullopt;
    }
    if (rank < low || rank >= low + kRows) return std::nullopt;
    text.remove_prefix(length);
    return Square{col, kRows - 1 - (rank - low)};
}

}  // namespace

std::string UciSquare(Square square, RankBase base) {
    std::string text(1, char('a' + square.col));
    text += std::to_string(kRows - 1 - square.row + lowestRank(base));
    return text;
}

std::string UciMoveText(Square from, Square to, RankBase base) {
    return UciSquare(from, base) + UciSquare(to, base);
}

std::optional<UciMove> ParseUciMove(std::string_view text, RankBase base) {
    const auto from = takeSquare(text, base);
    if (!from) return std::nullopt;
    const auto to = takeSquare(text, base);
    if (!to || !text.empty()) return std::nullopt;
    return UciMove{*from, *to};
}

std::optional<Move> StandardMoveOf(const Position& position, const UciMove& move) {
    for (const Move& m : StandardMoves(position)) {
        if (m.from == move.from && m.to == move.to) return m;
    }
    return std::nullopt;
}

}  // namespace xq
