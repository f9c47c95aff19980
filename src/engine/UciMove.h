#pragma once
// Moves as UCI engines write them: the file letter a..i from red's left and the rank counted
// from red's side, from-square then to-square ("h2e2"). Engines that play Xiangqi as a variant
// of chess (those offering UCI_Variant, such as Fairy-Stockfish) count ranks 1..10; the others
// count them 0..9.

#include <optional>
#include <string>
#include <string_view>

#include "board/Position.h"

namespace xq {

enum class RankBase { One, Zero };

std::string UciSquare(Square square, RankBase base);
std::string UciMoveText(Square from, Square to, RankBase base);

struct UciMove {
    Square from;
    Square to;
    friend bool operator==(const UciMove&, const UciMove&) = default;
};
// Nothing when the text is not two squares of the board in that convention.
std::optional<UciMove> ParseUciMove(std::string_view text, RankBase base);

// The move of the position from one square to another, when the standard rules allow it (the
// mover's own king may not be left attacked); nothing otherwise.
std::optional<Move> StandardMoveOf(const Position& position, const UciMove& move);

}  // namespace xq
