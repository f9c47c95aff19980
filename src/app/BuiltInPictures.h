#pragma once
// The pictures a start at a pixel ratio of 1 shows, drawn while the program is built (by
// xiangqi_picture_maker, with this same code, as the window's first frame draws them) and built
// into it: the noise textures, the board, every piece set, the cursors, the board's words, the
// side panel's faces, the replay icons and every size of the program icon. A start, the very
// first one too, shows them without drawing or reading a file. Pictures of other ratios, and
// those whose characters a face other than the build's draws, are drawn at run time and kept in
// the user's cache.

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace xq::art {

// The wood of the board at a whole pixel ratio.
QImage drawWoodTexture(int level);
// The body of a piece (style 0..3, index 0..13, as for piece()) at a whole pixel ratio.
QImage drawPieceBodyTexture(int style, int index, int level);

// The built-in pictures as one blob: a header, an index of `count` entries, the entries' names
// (UTF-8, the names the pictures have in the cache), and the pixels, each picture's on a 16-byte
// boundary of the blob; premultiplied ARGB32 or, for an opaque picture, RGB32, in this
// machine's byte order.
struct BuiltInPicturesHeader {
    char magic[8];
    quint32 artVersion;
    quint32 count;
    quint32 byteOrder;
    quint32 reserved[5];
};
static_assert(sizeof(BuiltInPicturesHeader) == 40);
struct BuiltInPictureEntry {
    quint64 pixelsAt;
    quint32 nameAt;
    quint32 nameBytes;
    quint32 width;
    quint32 height;
    quint32 format;  // QImage::Format
    quint32 reserved;
};
static_assert(sizeof(BuiltInPictureEntry) == 32);
inline constexpr char kBuiltInPicturesMagic[8] = {'X', 'Q', 'P', 'I', 'C', 'T', 'S', '1'};
inline constexpr quint32 kBuiltInPicturesByteOrder = 0x01020304u;

// The blob built into the program, or null with a size of 0 in a build without it.
const uchar* builtInPictures();
qsizetype builtInPicturesSize();
// The blob of the pictures given, by their names.
QByteArray packBuiltInPictures(const std::vector<std::pair<QString, QImage>>& pictures);
// The names of the pictures built in, in no particular order.
QStringList builtInPictureNames();

// Whether the built-in pictures are used (they are, unless turned off): off, every picture is
// drawn or read from the cache, as for a build without them.
void UseBuiltInPictures(bool use);

// Every picture kept in memory, by its name: what has been drawn or read so far.
std::vector<std::pair<QString, QImage>> keptPictures();

}  // namespace xq::art
