#pragma once
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

// All of the program's pictures are painted in code here, at the requested
// device pixel ratio so they stay sharp on high-DPI screens.
namespace xq::art {

// The board picture, 380 x 437 logical pixels.
QPixmap board(qreal dpr);
// The version of the way pictures are kept: a change to it raises it, and the pictures kept
// on disk by an older one are not used.
constexpr int kArtVersion = 2;
// Where the drawn pictures are kept between runs (the user's cache): a folder named after
// kArtVersion and the digest of the drawing code, so that a change to the drawing draws anew;
// empty when there is no cache.
QString CacheFolder();
// Forgets the pictures kept in memory, so the next ones come from the disk or are drawn anew.
void DropKeptPictures();

// Piece picture. style 0 = large jade (40x40 px), 1 = small jade (32x32),
// 2 = large coloured stone (40x40), 3 = small coloured stone (32x32).
// index 0..13: 0 black king 将, 1 black advisor 士, 2 black elephant 象,
// 3 black horse 马, 4 black chariot 车, 5 black cannon 砲, 6 black soldier 卒,
// 7 red king 帅, 8 red advisor 仕, 9 red elephant 相, 10 red horse 马,
// 11 red chariot 车, 12 red cannon 炮, 13 red soldier 兵.
QPixmap piece(int style, int index, qreal dpr);

// Edge length of a piece picture: 40 or 32.
int pieceSizePx(int style);

// The WCAG contrast ratio of two colours' relative luminances: 1 for equal ones, 21 for black
// and white.
double contrastRatio(QColor a, QColor b);

// The colour of a side-panel button face that keeps the caption colour at least 3:1 against
// it across the band the caption covers: a light boxwood face for dark captions, a dark walnut
// one for light captions.
QColor buttonFaceColour(QColor caption);

// A side-panel button face of any logical size in the colour chosen for the caption (the
// caption itself is drawn over it by the caller).
QPixmap buttonFace(QSize logical, qreal dpr, QColor caption);

// A caption's text in the font, colour and alignment given, on a clear picture of the caption's
// logical size: the side panel's captions are shown so, kept like the other pictures, so that a
// start need not load their bold face.
QPixmap caption(const QString& text, const QFont& font, QColor colour, Qt::Alignment alignment,
                QSize logical, qreal dpr);

// Marks of the last move and of a king in check, in the painter's coordinates. `box` is the
// square a piece picture covers, `cell` the whole square of the board.
// Under the pieces: a faint ring where the moved piece stood, a warm tint on the square it
// went to, and a red glow around a king in check.
void paintMoveFromMark(QPainter& p, const QRectF& box);
void paintMoveToMark(QPainter& p, const QRectF& cell);
void paintCheckGlow(QPainter& p, const QRectF& box);
// Over the pieces: a red ring just outside the king's disc, clear of its character.
void paintCheckRing(QPainter& p, const QRectF& box);

// 32 x 32 mouse cursor showing the side to move.
QPixmap turnCursor(bool red, qreal dpr);

// The program icon (16..256 px). Each size is drawn, or read from the cache, when it is first
// asked for. The icon offers a window system the sizes up to 48 px and those already at hand:
// on a first start the larger ones wait until completeProgramIcon() has drawn them.
QIcon programIcon();
// Whether every size of the program icon is at hand (drawn or in the cache).
bool programIconComplete();
// Draws every size of the program icon not yet at hand.
void completeProgramIcon();
// The same icon as scalable vector graphics, for the desktop's icon theme.
QString programIconSvg();

// 0 rewind to start, 1 single step, 2 automatic play, 3 fast forward to end, 4 stop.
QIcon replayIcon(int which);

// CJK serif family used for the piece characters.
QString boardFontFamily();

// A text of the board (a file number, the river's words) in the board's face, bold, at the point
// size and in the colour. The picture's top-left corner goes where the text's is given; the
// baseline lies as a Song face's would, whose characters fill their line. Kept between runs, so
// that a start need not load the face for the board's words.
QPixmap boardText(const QString& text, int pointSize, QColor colour, qreal dpr);

}  // namespace xq::art
