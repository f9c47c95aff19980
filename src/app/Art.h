#pragma once
#include <QIcon>
#include <QPixmap>

// All of the program's pictures are painted in code here, at the requested
// device pixel ratio so they stay sharp on high-DPI screens.
namespace xq::art {

// The board picture, 380 x 437 logical pixels.
QPixmap board(qreal dpr);

// Piece picture. style 0 = large jade (40x40 px), 1 = small jade (32x32),
// 2 = large coloured stone (40x40), 3 = small coloured stone (32x32).
// index 0..13: 0 black king 将, 1 black advisor 士, 2 black elephant 象,
// 3 black horse 马, 4 black chariot 车, 5 black cannon 砲, 6 black soldier 卒,
// 7 red king 帅, 8 red advisor 仕, 9 red elephant 相, 10 red horse 马,
// 11 red chariot 车, 12 red cannon 炮, 13 red soldier 兵.
QPixmap piece(int style, int index, qreal dpr);

// Edge length of a piece picture: 40 or 32.
int pieceSizePx(int style);

// 85 x 26 side-panel button face (the caption is drawn over it by the caller).
QPixmap buttonFace(qreal dpr);

// 32 x 32 mouse cursor showing the side to move.
QPixmap turnCursor(bool red, qreal dpr);

// The program icon (16..256 px).
QIcon programIcon();

// 0 rewind to start, 1 single step, 2 automatic play, 3 fast forward to end, 4 stop.
QIcon replayIcon(int which);

// CJK serif family used for the piece characters.
QString boardFontFamily();

}  // namespace xq::art
