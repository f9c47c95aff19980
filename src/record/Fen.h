#pragma once
// Xiangqi FEN: the position and the side to move as the engines and PGN files write them.
// Ranks from black's back rank (rank 10) down to red's (rank 1), files a..i from red's left;
// upper case red, lower case black: K king, A advisor, B (or E) elephant, N (or H) horse,
// R chariot, C cannon, P soldier; "w" (or "r") red to move, "b" black.

#include <optional>
#include <string>
#include <string_view>

#include "board/Position.h"

namespace xq {

// "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1" for the opening.
std::string PositionToFen(const Position& position);

struct FenReading {
    std::optional<Position> position;
    std::string fault;  // why not, in plain words, when there is no position
};
// Reads the board and the side to move (the later fields are optional and ignored). Men are
// given slots of their kind; a position the position check refuses is refused with its reason.
FenReading PositionFromFen(std::string_view fen);

}  // namespace xq
