#include "board/Position.h"

#include <cstdlib>
#include <utility>

#include "board/Rules.h"

namespace xq {

namespace {

bool onBoard(int col, int row) {
    return col >= 0 && col < kColumns && row >= 0 && row < kRows;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

// The kings stand on one file with nothing between them.
bool kingsFacing(const Board& board) {
    const Man& b = board.man(kBlackKing);
    const Man& r = board.man(kRedKing);
    if (!b.alive || !r.alive || b.col != r.col) return false;
    const int step = sign(r.row - b.row);
    for (int row = b.row + step; row != r.row; row += step)
        if (board.FindManAt(b.col, row) != kNoSlot) return false;
    return true;
}

// The squares a man of the slot's kind might reach from where it stands, before blocking,
// palace and river are judged by the rules themselves. The visitor may make a move on the board
// and take it back before it returns.
template <typename Visit>
void forEachCandidate(const Board& board, int slot, Visit visit) {
    const Man m = board.man(slot);
    auto offer = [&](int col, int row) {
        if (onBoard(col, row)) visit(Square{col, row});
    };
    static constexpr int kOrtho[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    static constexpr int kDiag[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    static constexpr int kJump[8][2] = {{1, 2},  {2, 1},  {-1, 2},  {-2, 1},
                                        {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    switch (kindOf(slot)) {
        case Kind::King:
        case Kind::Soldier:
            for (const auto& d : kOrtho) offer(m.col + d[0], m.row + d[1]);
            break;
        case Kind::Advisor:
            for (const auto& d : kDiag) offer(m.col + d[0], m.row + d[1]);
            break;
        case Kind::Elephant:
            for (const auto& d : kDiag) offer(m.col + 2 * d[0], m.row + 2 * d[1]);
            break;
        case Kind::Horse:
            for (const auto& d : kJump) offer(m.col + d[0], m.row + d[1]);
            break;
        case Kind::Chariot:
        case Kind::Cannon:
            for (const auto& d : kOrtho) {
                // A chariot stops at the first man; a cannon may jump one screen to take.
                int screens = 0;
                for (int c = m.col + d[0], r = m.row + d[1]; onBoard(c, r); c += d[0], r += d[1]) {
                    if (board.FindManAt(c, r) == kNoSlot) {
                        if (screens == 0) visit(Square{c, r});
                        continue;
                    }
                    if (kindOf(slot) == Kind::Chariot) {
                        visit(Square{c, r});
                        break;
                    }
                    if (++screens == 2) {
                        visit(Square{c, r});
                        break;
                    }
                }
            }
            break;
    }
}

// The rules of the piece's kind, with the cannon's capture over one screen.
bool kindAllows(const Board& board, int slot, Square to, int occupant) {
    if (IsCannon(slot) && occupant != kNoSlot) {
        const Man& m = board.man(slot);
        if (m.col != to.col && m.row != to.row) return false;
        return CountBetween(board, slot, occupant) == 1;
    }
    return PieceRuleAllows(board, slot, to.col, to.row, false, kRed);
}

// A move made on a board and taken back again, so that one scratch board serves every
// candidate of a search instead of a copy of the position for each.
void makeOn(Board& board, const Move& move) {
    if (move.captured != kNoSlot) board.setAlive(move.captured, false);
    board.place(move.slot, move.to.col, move.to.row);
}

void unmakeOn(Board& board, const Move& move) {
    board.place(move.slot, move.from.col, move.from.row);
    if (move.captured != kNoSlot) board.setAlive(move.captured, true);
}

// Every move of `side` its kind allows onto an empty square or an enemy man, in slot order,
// kept when `keep(board, move)` says so; `keep` may make the move on the board and take it
// back. Nothing moves once a king is gone.
template <typename Keep>
void generate(Board& board, Side side, Keep keep, std::vector<Move>& moves) {
    if (!board.man(kBlackKing).alive || !board.man(kRedKing).alive) return;
    const int first = side == Side::Red ? 16 : 0;
    for (int slot = first; slot < first + 16; ++slot) {
        const Man m = board.man(slot);
        if (!m.alive) continue;
        forEachCandidate(board, slot, [&](Square to) {
            const int occupant = board.FindManAt(to.col, to.row);
            if (occupant != kNoSlot && SideOf(occupant) == side) return;
            if (!kindAllows(board, slot, to, occupant)) return;
            const Move move{slot, {m.col, m.row}, to, occupant};
            if (keep(board, move)) moves.push_back(move);
        });
    }
}

// Whether the move leaves the kings facing.
bool leavesFacing(Board& board, const Move& move) {
    makeOn(board, move);
    const bool facing = kingsFacing(board);
    unmakeOn(board, move);
    return facing;
}

// Whether the move leaves the king of `side` attacked, facing kings included.
bool leavesAttacked(Board& board, const Move& move, Side side) {
    makeOn(board, move);
    const bool attacked = kingsFacing(board) || KingAttacked(board, side);
    unmakeOn(board, move);
    return attacked;
}

// The program's own rules: of the moves the kinds allow, only those leaving the kings facing
// are out.
void legalMovesOn(Board& board, Side side, std::vector<Move>& moves) {
    generate(
        board, side, [](Board& b, const Move& move) { return !leavesFacing(b, move); }, moves);
}

// The standard rules on top: the mover's king may not be attacked afterwards. While it is safe
// and the men stand apart, only a king move or a move that may expose it needs the full test.
void standardMovesOn(Board& board, Side side, bool apart, std::vector<Move>& moves) {
    if (!board.man(kBlackKing).alive || !board.man(kRedKing).alive) return;
    const int king = side == Side::Red ? kRedKing : kBlackKing;
    const Man k = board.man(king);
    const bool safe = apart && !kingsFacing(board) && !KingAttacked(board, side);
    generate(
        board, side,
        [&](Board& b, const Move& move) {
            if (safe && move.slot != king && !MayExpose(k, move.from, move.to)) return true;
            return !leavesAttacked(b, move, side);
        },
        moves);
}

// The move tree searched on one board, with one move list per remaining depth.
std::uint64_t perftOn(Board& board, Side side, bool apart, int depth,
                      std::vector<std::vector<Move>>& lists) {
    std::vector<Move>& moves = lists[static_cast<std::size_t>(depth)];
    moves.clear();
    standardMovesOn(board, side, apart, moves);
    if (depth == 1) return moves.size();
    std::uint64_t nodes = 0;
    for (const Move& move : moves) {
        makeOn(board, move);
        nodes += perftOn(board, Opposite(side), apart, depth - 1, lists);
        unmakeOn(board, move);
    }
    return nodes;
}

}  // namespace

// Every man stands alone on its square. A hand-made position code may put two on one, and then
// a man leaving a square or taken on it can uncover another. Moves never bring two men onto
// one square, so what holds for a position holds for all that follow it.
bool MenApart(const Board& board) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& m = board.man(slot);
        if (m.alive && board.FindManAt(m.col, m.row) != slot) return false;
    }
    return true;
}

std::optional<Position> Position::FromCode(std::string_view code, Side toMove) {
    Board board;
    if (!board.InitialBoard(code)) return std::nullopt;
    return Position(board, toMove);
}

void Position::make(const Move& move) {
    makeOn(board_, move);
    toMove_ = Opposite(toMove_);
}

void Position::unmake(const Move& move) {
    unmakeOn(board_, move);
    toMove_ = Opposite(toMove_);
}

PackedPosition::PackedPosition(const Position& position) : toMove_(position.toMove()) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& m = position.man(slot);
        men_[std::size_t(slot)] = std::uint8_t((m.alive ? 0x80 : 0) | (m.row * kColumns + m.col));
    }
}

Position PackedPosition::unpack() const {
    Men men{};
    for (std::size_t slot = 0; slot < men.size(); ++slot) {
        const int square = men_[slot] & 0x7F;
        men[slot] = Man{(men_[slot] & 0x80) != 0, square % kColumns, square / kColumns};
    }
    Board board;
    board.Lay(men);
    return Position(board, toMove_);
}

Verdict Judge(const Position& position, int slot, Square to) {
    if (slot < 0 || slot >= kSlotCount || !onBoard(to.col, to.row)) return Verdict::Refused;
    if (!position.bothKings()) return Verdict::Refused;
    const Man& m = position.man(slot);
    if (!m.alive || SideOf(slot) != position.toMove()) return Verdict::Refused;
    const int occupant = position.at(to);
    if (occupant != kNoSlot && SideOf(occupant) == SideOf(slot)) return Verdict::Refused;
    if (!kindAllows(position.board(), slot, to, occupant)) return Verdict::Refused;

    Board after = position.board();
    makeOn(after, {slot, {m.col, m.row}, to, occupant});
    return kingsFacing(after) ? Verdict::KingsFace : Verdict::Legal;
}

std::vector<Move> LegalMoves(const Position& position) {
    std::vector<Move> moves;
    Board scratch = position.board();
    legalMovesOn(scratch, position.toMove(), moves);
    return moves;
}

bool KingAttacked(const Board& board, Side side) {
    const int king = side == Side::Red ? kRedKing : kBlackKing;
    const Man& k = board.man(king);
    if (!k.alive) return false;
    const int enemyFirst = side == Side::Red ? 0 : 16;
    auto enemy = [&](int slot) {
        return slot != kNoSlot && slot >= enemyFirst && slot < enemyFirst + 16;
    };

    // Lines: the first man met may be a chariot (or, along the file, the other king); the
    // second a cannon.
    static constexpr int kOrtho[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : kOrtho) {
        int seen = 0;
        for (int c = k.col + d[0], r = k.row + d[1]; onBoard(c, r); c += d[0], r += d[1]) {
            const int s = board.FindManAt(c, r);
            if (s == kNoSlot) continue;
            ++seen;
            if (seen == 1) {
                if (enemy(s) && (kindOf(s) == Kind::Chariot || (IsKing(s) && d[0] == 0)))
                    return true;
            } else {
                if (enemy(s) && IsCannon(s)) return true;
                break;
            }
        }
    }
    // Horses, whose leg is the square diagonally next to the king on their side.
    static constexpr int kJump[8][2] = {{1, 2},  {2, 1},  {-1, 2},  {-2, 1},
                                        {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    for (const auto& d : kJump) {
        const int c = k.col + d[0], r = k.row + d[1];
        if (!onBoard(c, r)) continue;
        const int s = board.FindManAt(c, r);
        if (!enemy(s) || kindOf(s) != Kind::Horse) continue;
        if (board.FindManAt(k.col + sign(d[0]), k.row + sign(d[1])) == kNoSlot) return true;
    }
    // Soldiers beside the king or one step behind it as they march.
    const int behind = side == Side::Red ? 1 : -1;  // black soldiers march down, red ones up
    for (const auto& sq :
         {Square{k.col - 1, k.row}, Square{k.col + 1, k.row}, Square{k.col, k.row - behind}}) {
        if (!onBoard(sq.col, sq.row)) continue;
        const int s = board.FindManAt(sq.col, sq.row);
        if (enemy(s) && kindOf(s) == Kind::Soldier) return true;
    }
    return false;
}

bool HasStandardMove(const Position& position) {
    Board board = position.board();
    if (!board.man(kBlackKing).alive || !board.man(kRedKing).alive) return false;
    const Side side = position.toMove();
    const int king = side == Side::Red ? kRedKing : kBlackKing;
    const Man k = board.man(king);
    const bool safe = MenApart(board) && !kingsFacing(board) && !KingAttacked(board, side);
    bool found = false;
    std::vector<Move> none;
    // The first move the standard rules allow ends the search; the rest are passed over.
    generate(
        board, side,
        [&](Board& b, const Move& move) {
            if (found) return false;
            found = (safe && move.slot != king && !MayExpose(k, move.from, move.to)) ||
                    !leavesAttacked(b, move, side);
            return false;
        },
        none);
    return found;
}

std::vector<Move> StandardMoves(const Position& position) {
    std::vector<Move> moves;
    Board scratch = position.board();
    standardMovesOn(scratch, position.toMove(), MenApart(scratch), moves);
    return moves;
}

bool MayExpose(const Man& king, Square from, Square to) {
    const bool fromLeg = std::abs(from.col - king.col) == 1 && std::abs(from.row - king.row) == 1;
    return from.col == king.col || from.row == king.row || fromLeg || to.col == king.col ||
           to.row == king.row;
}

bool KingStandsSafe(const Board& board, Side side, bool menKnownApart) {
    return (menKnownApart || MenApart(board)) && !kingsFacing(board) && !KingAttacked(board, side);
}

bool LeavesOwnKingAttacked(Position& position, const Move& move, bool kingSafe) {
    const Side side = position.toMove();
    const int king = side == Side::Red ? kRedKing : kBlackKing;
    if (kingSafe && move.slot != king && !MayExpose(position.man(king), move.from, move.to))
        return false;
    position.make(move);
    const bool attacked = kingsFacing(position.board()) || KingAttacked(position.board(), side);
    position.unmake(move);
    return attacked;
}

bool LeavesOwnKingAttacked(const Position& position, int slot, Square to) {
    if (slot < 0 || slot >= kSlotCount) return false;
    const Man& man = position.man(slot);
    Position after = position;
    after.make({slot, {man.col, man.row}, to, position.at(to)});
    return KingAttacked(after.board(), position.toMove());
}

std::uint64_t Perft(const Position& position, int depth) {
    if (depth <= 0) return 1;
    Board scratch = position.board();
    std::vector<std::vector<Move>> lists(static_cast<std::size_t>(depth) + 1);
    return perftOn(scratch, position.toMove(), MenApart(scratch), depth, lists);
}

}  // namespace xq
