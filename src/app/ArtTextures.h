#pragma once
// The noise textures of the art, the slow part of its drawing: the wood of the board and the
// bodies of the pieces, before their lines and characters. Those at a pixel ratio of 1, the
// common screen's, are drawn while the program is built (by xiangqi_texture_maker, with this
// same code) and built into it, so that even a first start shows them at once; the others are
// drawn at run time and kept in the user's cache.

#include <QImage>
#include <QtGlobal>

namespace xq::art {

// The wood of the board at a whole pixel ratio.
QImage drawWoodTexture(int level);
// The body of a piece (style 0..3, index 0..13, as for piece()) at a whole pixel ratio.
QImage drawPieceBodyTexture(int style, int index, int level);

// The built-in textures, one after the other: a header, the wood at ratio 1, then the body of
// every piece at ratio 1, style by style and index by index; the pixels premultiplied ARGB32 in
// this machine's byte order.
struct BuiltInTexturesHeader {
    char magic[8];
    quint32 artVersion;
    quint32 count;
    quint32 byteOrder;
    quint32 reserved[5];
};
static_assert(sizeof(BuiltInTexturesHeader) == 40);
inline constexpr char kBuiltInTexturesMagic[8] = {'X', 'Q', 'T', 'E', 'X', 'T', 'U', 'R'};
inline constexpr quint32 kBuiltInTexturesByteOrder = 0x01020304u;
inline constexpr int kBuiltInTextureCount = 1 + 4 * 14;

// The blob built into the program, or null with a size of 0 in a build without it.
const uchar* builtInTextures();
qsizetype builtInTexturesSize();

}  // namespace xq::art
