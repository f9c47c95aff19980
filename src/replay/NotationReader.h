#pragma once
// Reads a four-character move line (炮二平五, 马8进7, 前车进一) back into the moving slot and
// its target square on the board as it stands, red at the bottom. It judges nothing: the move
// handlers accept or ignore what it resolves.

#include <QString>

#include "board/Board.h"

namespace xq {

struct NotationResult {
    int mover = kNoSlot;  // known as soon as the piece is found, even when the target is faulty
    bool ok = false;      // false: the line is faulty
    int col = 0;
    int row = 0;
};

NotationResult ReadNotation(const Board& board, const QString& line);

// The piece a line with 前, 后 or 中 names, or kNoSlot. `black` is the line's side. A pair is
// told apart by rows alone; soldiers (and every 中) are sought among those on the board, and
// where several files could hold them, the line's move decides.
int FindTandemMan(const Board& board, QChar prefix, QChar name, bool black, const QString& line);

// 零 0, 一 1 ... 九 9, 十 10; anything else -1.
int NumeralValue(const QString& text);

// Field iOrder (from 1) of sData split at sLetter, trimmed of spaces; empty when out of range.
QString ExtractDivide(const QString& sLetter, const QString& sData, int iOrder);

}  // namespace xq
