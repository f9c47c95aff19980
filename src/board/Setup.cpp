#include "board/Setup.h"

#include <algorithm>

namespace xq {

namespace {

bool onSquare(const Square& s, std::initializer_list<Square> squares) {
    return std::find(squares.begin(), squares.end(), s) != squares.end();
}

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
    if (slot >= 11 && slot <= 15) return s.row >= 3 && soldierMayStand(board, 11, s, 3, 4);
    if (slot >= 27 && slot <= 31) return s.row <= 6 && soldierMayStand(board, 27, s, 6, 5);
    return slot >= 0 && slot < kSlotCount;
}

bool IsPlayablePosition(std::string_view position) {
    const auto men = ParsePosition(position);
    if (!men) return false;
    for (std::size_t i = 0; i < men->size(); ++i)
        if (position[3 * i] != '0' && position[3 * i] != '1') return false;
    return (*men)[kBlackKing].alive && (*men)[kRedKing].alive;
}

}  // namespace xq
