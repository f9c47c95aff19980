// Draws the noise textures at a pixel ratio of 1 with the program's own drawing code and writes
// them as one file, which the build puts into the program (see ArtTextures.h).
//   xiangqi_texture_maker OUTPUT

#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "app/Art.h"
#include "app/ArtTextures.h"

namespace xq::art {

// The maker draws every texture itself.
const uchar* builtInTextures() {
    return nullptr;
}

qsizetype builtInTexturesSize() {
    return 0;
}

}  // namespace xq::art

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xiangqi_texture_maker OUTPUT\n");
        return 2;
    }
    xq::art::BuiltInTexturesHeader header{};
    std::memcpy(header.magic, xq::art::kBuiltInTexturesMagic, sizeof header.magic);
    header.artVersion = quint32(xq::art::kArtVersion);
    header.count = quint32(xq::art::kBuiltInTextureCount);
    header.byteOrder = xq::art::kBuiltInTexturesByteOrder;
    QSaveFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    auto write = [&file](const QImage& img) {
        file.write(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    };
    write(xq::art::drawWoodTexture(1));
    for (int style = 0; style < 4; ++style)
        for (int index = 0; index < 14; ++index)
            write(xq::art::drawPieceBodyTexture(style, index, 1));
    return file.commit() ? 0 : 1;
}
