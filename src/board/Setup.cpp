/*
 * Checks where a hand-placed piece may stand, and whether a position text can be played from.
 * CanPlace turns a board point into a square and tests it by slot: kings against palace bounds in
 * twips, advisors against those bounds and fixed square lists, elephants against fixed square
 * lists, and soldiers against their side's rows. PositionFault checks the text in stages and lays
 * the men on a board. It then runs each alive man's square centre through CanPlace and tests the
 * kings with KingsFace, returning the first fault found.
 */
#include "board/Setup.h"

#include <algorithm>

#include "board/Rules.h"

namespace xq {

namespace {

bool onSquare(const Square& s, std::initializer_list<Square> squares) {
    return std::find(squares.begin(), squares.end(), s) != squares.end();
}

// Scans only the five soldier slots from first; captured soldiers keep a stale square and are
// skipped.
bool soldierOf(const Board& board, int first, int col, int row) {
    for (int slot = first; slot < first + 5; ++slot) {
        const Man& m = board.man(slot);
        if (m.alive && m.col == col && m.row == row) return true;
    }
    return false;
}

// Soldiers start on the even files of their two home rows; a file holds one of them there.
bool soldierMayStand(const Board& board, int first, Square s, int nearRow, int farRow) {
    const bool home = s.row == nearRow || s.row == farRow;
    if (!home) return true;
    if (s.col % 2 != 0) return false;
    // For example, a black soldier is refused at (2,4) when a black soldier already stands alive
    // at (2,3).
    const int otherRow = s.row == nearRow ? farRow : nearRow;
    return !soldierOf(board, first, s.col, otherRow);
}

}  // namespace

bool CanPlace(const Board& board, int slot, Point p) {
    const auto square = SquareAt(p);
    if (!square) return false;
    const Square s = *square;
    const bool blackPalace = p.x >= 1995 && p.x < 3795 && p.y < 2085;
    const bool redPalace = p.x >= 1995 && p.x < 3795 && p.y >= 4515;
    switch (slot) {
        case 0: return blackPalace;
        case 1:
        case 2: return blackPalace && onSquare(s, {{3, 0}, {5, 0}, {4, 1}, {3, 2}, {5, 2}});
        case 3:
        case 4: return onSquare(s, {{2, 0}, {6, 0}, {0, 2}, {4, 2}, {8, 2}, {2, 4}, {6, 4}});
        case 16: return redPalace;
        case 17:
        case 18: return redPalace && onSquare(s, {{3, 7}, {5, 7}, {4, 8}, {3, 9}, {5, 9}});
        case 19:
        case 20: return onSquare(s, {{2, 9}, {6, 9}, {0, 7}, {4, 7}, {8, 7}, {2, 5}, {6, 5}});
        default: break;
    }
    // Black soldiers need row 3 or beyond and red ones row 6 or above; every other slot passes
    // when it is in range.
    if (slot >= 11 && slot <= 15) return s.row >= 3 && soldierMayStand(board, 11, s, 3, 4);
    if (slot >= 27 && slot <= 31) return s.row <= 6 && soldierMayStand(board, 27, s, 6, 5);
    return slot >= 0 && slot < kSlotCount;
}

std::string PositionFault(std::string_view position) {
    if (position.size() != kPositionLength)
        return "the position has " + std::to_string(position.size()) + " characters, not 96";
    for (std::size_t i = 0; i < position.size(); ++i) {
        if (position[i] < '0' || position[i] > '9')
            return "character " + std::to_string(i + 1) + " is not a digit";
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The flag is the first of each slot's three digits. It is checked before ParsePosition,
        // so the message can name the slot.
        const char flag = position[std::size_t(3 * slot)];
        if (flag != '0' && flag != '1')
            return "slot " + std::to_string(slot) + " has the flag " + flag + ", not 0 or 1";
    }
    const auto men = ParsePosition(position);
    if (!men) return "a column is 9";
    if (!(*men)[kRedKing].alive) return "the red king is not on the board";
    if (!(*men)[kBlackKing].alive) return "the black king is not on the board";

    Board board;
    board.Lay(*men);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Man& m = board.man(slot);
        if (!m.alive) continue;
        // When FindManAt names a different slot for this man's square, two men share it.
        const int first = board.FindManAt(m.col, m.row);
        if (first != slot)
            return "slots " + std::to_string(first) + " and " + std::to_string(slot) +
                   " stand on one square";
        // The square's centre point lets the custom setup's placement test be reused unchanged.
        const Point corner = ManPlace(m.col, m.row);
        const Point centre{corner.x + kSquareSize / 2, corner.y + kSquareSize / 2};
        if (!CanPlace(board, slot, centre))
            return "slot " + std::to_string(slot) + " cannot stand on column " +
                   std::to_string(m.col) + ", row " + std::to_string(m.row);
    }
    if (KingsFace(board, kBlackKing)) return "the kings face each other";
    return {};
}

}  // namespace xq
