#pragma once
// Chinese move notation: four characters per move (炮二平五, 马8进7, 前车进一), red numbers
// as 一..九 and black as 1..9, each side counting files from its own right hand, and the
// record pane's entries ("1.炮二平五  " for red, "马8进7\r\n" for black).

#include <QString>
#include <vector>

#include "board/Board.h"

namespace xq {

// Before a move: whether another alive piece of the slot's kind and side stands on its
// column. Fills `sameName` with those slots, the mover included (soldiers in ascending slot
// order). A king, a captured slot or a slot outside 0..31 gives false and leaves the list.
bool TestTandem(const Board& board, int slot, std::vector<int>& sameName);

// "Big" when no listed piece stands lower on screen than the slot, else "Little" when none
// stands higher, else "Middle"; "No" when the list holds fewer than 2 or more than 5 slots.
QString TandemRank(const Board& board, int slot, const std::vector<int>& sameName);

// Sets the prefix 前, 后 or 中 of the slot from its rank, the side and the orientation;
// leaves it unchanged for "No".
void SetTandemPrefix(const Board& board, int slot, const std::vector<int>& sameName,
                     QString& prefix);

// The piece's name: 将士象马车砲卒 for black, 帅仕相马车炮兵 for red.
QString ManName(int slot);

// The number of a column for red (一..九) or black (1..9) in the board's orientation.
QString FileNumber(int col, bool red, bool turned);

// The four characters of a move just made from (fc, fr) to (tc, tr), in the board's current
// orientation; with `tandem` the prefix takes the place of the name and the name that of the
// file. Empty for a slot outside 0..31.
QString MoveText(const Board& board, int slot, int fc, int fr, int tc, int tr, bool tandem,
                 const QString& prefix);

// The record pane's entry for a move: red "N." + text + two spaces, with N = (plyCount + 1) / 2
// and plyCount already counting this move; black text + CR LF.
QString MoveEntry(const QString& moveText, int slot, int plyCount);

// The first line of a network game's record: "[" red " vs " black "]" CR LF.
QString RecordHeader(const QString& red, const QString& black);

// How many characters a take-back cuts from the end of the record text: 6 for a black entry,
// 7 + D for a red one and 13 + D for both, D being the digits of the removed red move's number
// ((plyCountAfter + 1) / 2 + 1).
int RecordCutLength(int pliesTakenBack, int plyCountAfter);

}  // namespace xq
