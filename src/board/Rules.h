#pragma once
// The rules of the pieces: whether a move may be made, the flying-general rule, and which
// pieces attack either king. All work in screen columns and rows, for both orientations.

#include <string>

#include "board/Board.h"

namespace xq {

// How many squares strictly between two pieces on one column or row hold an alive piece;
// -1 when either slot is kNoSlot or captured, or the two do not stand on one line (the same
// square included). A square holding two alive pieces counts once.
int CountBetween(const Board& board, int slotA, int slotB);

// With `slot` just moved: true when the kings face each other on an open line, unless the move
// is a chariot or soldier taking the enemy king along that line. Called with a king's slot it
// is the plain test whether the kings face each other.
bool KingsFace(const Board& board, int slot);

// The movement rules of the slot's kind alone (palace, river, elephant eye, horse leg, the
// line of a chariot, a cannon's plain move onto an empty square), with the owner's rows from
// OwnSideRow.
bool PieceRuleAllows(const Board& board, int slot, int col, int row, bool netMode, int mySide);

enum class MoveVerdict {
    Refused,    // the piece may not go there; the board is unchanged
    KingsFace,  // the piece could go there but the kings would face: it has been put back
    Made,       // the piece now stands on the target
};

// The movement rules of the slot's kind (king and advisor in the palace, elephant eye and
// river, horse leg, chariot and cannon lines, soldier direction). A cannon is allowed only
// onto an empty square; cannon captures are decided by the caller with CountBetween. The
// target's occupant is neither looked at (save for the cannon) nor removed. Palace and river
// come from OwnSideRow with the given mode and side.
MoveVerdict TryMove(Board& board, int slot, int col, int row, bool netMode, int mySide);

// The attackers of one king, each as its two-digit slot number and "|", in the order horses,
// chariots, cannons, soldiers; empty when none or when that king is captured.
std::string CheckersOfBlack(const Board& board);  // red pieces attacking slot 0
std::string CheckersOfRed(const Board& board);    // black pieces attacking slot 16

// Network play asks about one king each (mySide: 0 red, 1 black); local play about either king.
bool OpponentInCheck(const Board& board, bool netMode, int mySide);
bool SelfInCheck(const Board& board, bool netMode, int mySide);

}  // namespace xq
