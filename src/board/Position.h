#pragma once
// A position as the rules see it: the 32 slots in absolute squares (file 0..8 from red's left,
// rank 0..9 from black's back rank down, red at the bottom) and the side to move. How the board
// is shown on a screen is no business of the rules.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"

namespace xq {

enum class Side : std::uint8_t { Red, Black };

constexpr Side Opposite(Side side) {
    return side == Side::Red ? Side::Black : Side::Red;
}
constexpr Side SideOf(int slot) {
    return slot >= 16 ? Side::Red : Side::Black;
}
// The game's old side numbers: 0 red, 1 black.
constexpr int SideNumber(Side side) {
    return side == Side::Red ? kRed : kBlack;
}
constexpr Side SideFromNumber(int number) {
    return number == kRed ? Side::Red : Side::Black;
}

struct Move {
    int slot = kNoSlot;
    Square from;
    Square to;
    int captured = kNoSlot;  // the man standing on the target, if any
    friend bool operator==(const Move&, const Move&) = default;
};

class Position {
  public:
    Position() = default;  // the opening, red to move
    Position(const Board& board, Side toMove) : board_(board), toMove_(toMove) {}
    // A position code and the side to move; nothing when the code is malformed.
    static std::optional<Position> FromCode(std::string_view code, Side toMove = Side::Red);

    const Board& board() const { return board_; }
    Side toMove() const { return toMove_; }
    std::string code() const { return board_.PositionString(); }
    const Man& man(int slot) const { return board_.man(slot); }
    int at(Square s) const { return board_.FindManAt(s.col, s.row); }
    bool bothKings() const { return man(kBlackKing).alive && man(kRedKing).alive; }

    // Makes a move the rules allowed: the mover goes, the captured man leaves, the turn passes.
    void make(const Move& move);
    // Takes back the move made last.
    void unmake(const Move& move);
    void setToMove(Side side) { toMove_ = side; }

    friend bool operator==(const Position& a, const Position& b) {
        return a.toMove_ == b.toMove_ && a.board_.men() == b.board_.men();
    }

  private:
    Board board_;
    Side toMove_ = Side::Red;
};

// A position in 33 bytes, as a game keeps one for every ply: a long game must not cost a board
// with its square index per ply.
class PackedPosition {
  public:
    PackedPosition() : PackedPosition(Position()) {}
    explicit PackedPosition(const Position& position);
    Position unpack() const;
    Board board() const { return unpack().board(); }
    std::string code() const { return unpack().code(); }
    Side toMove() const { return toMove_; }
    friend bool operator==(const PackedPosition&, const PackedPosition&) = default;

  private:
    std::array<std::uint8_t, kSlotCount> men_{};  // bit 7 on the board, bits 0..6 the square
    Side toMove_ = Side::Red;
};

// What the program's own rules say of a proposed move.
enum class Verdict {
    Legal,
    Refused,    // not the mover's turn, not how the piece moves, or the game is over
    KingsFace,  // the piece could go there, but the two kings would face each other
    // The referee's refusal, beyond the program's own rules: the move would leave the mover's
    // own king attacked.
    LeavesKingAttacked,
};

// The move would leave the mover's own king attacked (the move itself must be one Judge allows).
bool LeavesOwnKingAttacked(const Position& position, int slot, Square to);

// The same question without a copy: the move is made on the position and taken back. A caller
// that knows the side to move's king stands safe (KingStandsSafe) passes `kingSafe`, and a move
// that cannot expose the king is then allowed at once.
bool LeavesOwnKingAttacked(Position& position, const Move& move, bool kingSafe);
// Every man stands alone on its square. A hand-made position code may put two on one; moves
// never do, so what holds for a position holds for all that follow it.
bool MenApart(const Board& board);
// The king of `side` stands safe: every man alone on its square, the kings not facing, the king
// not attacked. A caller that knows the men stand apart (every position moves lead to from one
// where they do) says so and spares the look.
bool KingStandsSafe(const Board& board, Side side, bool menKnownApart = false);
// Whether a move from `from` to `to` by a man other than the king can leave the king standing
// on `king` attacked when it was not: only by emptying or filling a square of its file or rank,
// or by emptying a horse's leg diagonally next to it.
bool MayExpose(const Man& king, Square from, Square to);
// The program's own rules: the side to move moves one of its own men by the rules of its kind
// (the cannon takes over exactly one screen), onto an empty square or an enemy man; the kings
// may not be left facing on an open file; a move may leave one's own king attacked. Once a king
// has been taken nothing moves.
Verdict Judge(const Position& position, int slot, Square to);

// Every move Judge calls legal, in slot order.
std::vector<Move> LegalMoves(const Position& position);

// The standard rules on top: no move that leaves one's own king attacked (facing kings count as
// an attack).
std::vector<Move> StandardMoves(const Position& position);
// Whether the side to move has any move by the standard rules: the same answer as
// !StandardMoves(position).empty(), found without listing them all.
bool HasStandardMove(const Position& position);

// Whether the king of `side` is attacked by a man of the other side, facing kings included.
bool KingAttacked(const Board& board, Side side);

// Leaf nodes of the standard-rules move tree to the given depth.
std::uint64_t Perft(const Position& position, int depth);

}  // namespace xq
