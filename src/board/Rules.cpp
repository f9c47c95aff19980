#include "board/Rules.h"

#include <cmath>

namespace xq {

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Kept in single precision on purpose: the tolerance bands below were chosen for it.
float distance(int colA, int rowA, int colB, int rowB) {
    const int dc = colA - colB, dr = rowA - rowB;
    return std::sqrt(static_cast<float>(dc * dc + dr * dr));
}

bool inPalace(int slot, int col, int row, bool netMode, int mySide) {
    return col >= 3 && col <= 5 && OwnSideRow(slot, row, netMode, mySide) < 3;
}

// Whether every square from the one next to the origin up to the target is empty, the target
// itself only when asked. A "move" to the origin looks at the origin, where the piece stands.
bool lineClear(const Board& board, int oc, int orow, int col, int row, bool withTarget) {
    if (oc == col && orow == row) return board.FindManAt(oc, orow) == kNoSlot;
    const int sc = sign(col - oc), sr = sign(row - orow);
    for (int c = oc + sc, r = orow + sr; c != col || r != row; c += sc, r += sr)
        if (board.FindManAt(c, r) != kNoSlot) return false;
    return !withTarget || board.FindManAt(col, row) == kNoSlot;
}

bool validSlot(int slot) {
    return slot >= 0 && slot < kSlotCount;
}

}  // namespace

bool PieceRuleAllows(const Board& board, int slot, int col, int row, bool netMode, int mySide) {
    const Man& from = board.man(slot);
    const float d = distance(col, row, from.col, from.row);
    switch (kindNumber(slot)) {
        case 0:  // king
            return d <= 1.0f && inPalace(slot, col, row, netMode, mySide);
        case 1:  // advisor
            return d >= 1.4f && d <= 1.5f && inPalace(slot, col, row, netMode, mySide);
        case 2:  // elephant
            if (d < 2.8f || d > 2.9f) return false;
            if (OwnSideRow(slot, row, netMode, mySide) > 4) return false;
            return board.FindManAt((from.col + col) / 2, (from.row + row) / 2) == kNoSlot;
        case 3:  // horse
            if (d < 2.2f || d > 2.3f) return false;
            return board.FindManAt(col - sign(col - from.col), row - sign(row - from.row)) ==
                   kNoSlot;
        case 4:  // chariot: the target may hold a piece to be taken
            if (col != from.col && row != from.row) return false;
            return lineClear(board, from.col, from.row, col, row, false);
        case 5:  // cannon: only plain moves here, captures are judged by the caller
            if (col != from.col && row != from.row) return false;
            return lineClear(board, from.col, from.row, col, row, true);
        default: {  // soldier
            if (d > 1.0f) return false;
            const int target = OwnSideRow(slot, row, netMode, mySide);
            if (target < OwnSideRow(slot, from.row, netMode, mySide)) return false;
            return col == from.col || target >= 5;
        }
    }
}

namespace {

void appendSlot(std::string& list, int slot) {
    list += static_cast<char>('0' + slot / 10);
    list += static_cast<char>('0' + slot % 10);
    list += '|';
}

// The attackers of `king` among the 16 slots starting at `first`; a soldier must not stand
// behind the king as seen along its march, which is `soldiersMarchUp` on the screen.
std::string checkersOf(const Board& board, int king, int first, bool soldiersMarchUp) {
    std::string list;
    const Man& k = board.man(king);
    if (!k.alive) return list;

    for (int slot = first + 5; slot <= first + 6; ++slot) {
        const Man& h = board.man(slot);
        const float d = distance(k.col, k.row, h.col, h.row);
        const int legCol = k.col - sign(k.col - h.col), legRow = k.row - sign(k.row - h.row);
        if (d > 2.2f && d < 2.3f && board.FindManAt(legCol, legRow) == kNoSlot && h.alive)
            appendSlot(list, slot);
    }
    for (int slot = first + 7; slot <= first + 8; ++slot)
        if (CountBetween(board, slot, king) == 0) appendSlot(list, slot);
    for (int slot = first + 9; slot <= first + 10; ++slot)
        if (CountBetween(board, slot, king) == 1) appendSlot(list, slot);
    for (int slot = first + 11; slot <= first + 15; ++slot) {
        const Man& s = board.man(slot);
        const bool notBehind = soldiersMarchUp ? s.row >= k.row : s.row <= k.row;
        if (s.alive && distance(k.col, k.row, s.col, s.row) == 1.0f && notBehind)
            appendSlot(list, slot);
    }
    return list;
}

}  // namespace

int CountBetween(const Board& board, int slotA, int slotB) {
    if (!validSlot(slotA) || !validSlot(slotB)) return -1;
    const Man& a = board.man(slotA);
    const Man& b = board.man(slotB);
    if (!a.alive || !b.alive) return -1;
    if ((a.col == b.col) == (a.row == b.row)) return -1;  // off one line, or the same square

    const int sc = sign(a.col - b.col), sr = sign(a.row - b.row);
    int count = 0;
    for (int c = b.col + sc, r = b.row + sr; c != a.col || r != a.row; c += sc, r += sr)
        if (board.FindManAt(c, r) != kNoSlot) ++count;
    return count;
}

bool KingsFace(const Board& board, int slot) {
    if (CountBetween(board, kBlackKing, kRedKing) != 0) return false;
    const Kind kind = kindOf(slot);
    if (kind == Kind::Chariot || kind == Kind::Soldier) {
        // Having been the only piece between, it may take the enemy king along the line.
        const Man& enemyKing = board.man(colourValue(slot) == 0 ? kRedKing : kBlackKing);
        const Man& mover = board.man(slot);
        return mover.col != enemyKing.col || mover.row != enemyKing.row;
    }
    return true;
}

MoveVerdict TryMove(Board& board, int slot, int col, int row, bool netMode, int mySide) {
    if (!validSlot(slot) || !PieceRuleAllows(board, slot, col, row, netMode, mySide))
        return MoveVerdict::Refused;

    const Man origin = board.man(slot);
    board.place(slot, col, row);
    if (KingsFace(board, slot)) {
        board.place(slot, origin.col, origin.row);
        return MoveVerdict::KingsFace;
    }
    return MoveVerdict::Made;
}

std::string CheckersOfBlack(const Board& board) {
    // Red soldiers march up the screen on a normal board and down it on a turned one.
    return checkersOf(board, kBlackKing, 16, !board.IsBoardTurned());
}

std::string CheckersOfRed(const Board& board) {
    return checkersOf(board, kRedKing, 0, board.IsBoardTurned());
}

bool OpponentInCheck(const Board& board, bool netMode, int mySide) {
    const bool black = !CheckersOfBlack(board).empty();
    const bool red = !CheckersOfRed(board).empty();
    if (!netMode) return black || red;
    return (mySide == kRed && black) || (mySide == kBlack && red);
}

bool SelfInCheck(const Board& board, bool netMode, int mySide) {
    const bool black = !CheckersOfBlack(board).empty();
    const bool red = !CheckersOfRed(board).empty();
    if (!netMode) return black || red;
    return (mySide == kRed && red) || (mySide == kBlack && black);
}

}  // namespace xq
