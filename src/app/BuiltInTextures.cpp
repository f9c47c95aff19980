// The noise textures at a pixel ratio of 1, drawn while the program was built, as read-only
// data of the program (see ArtTextures.h).

#include "app/ArtTextures.h"

#if defined(__GNUC__) && defined(__ELF__) && defined(XQ_TEXTURES_FILE)

asm(".section .rodata\n"
    ".balign 64\n"
    ".globl xqBuiltInTextures\n"
    ".hidden xqBuiltInTextures\n"
    "xqBuiltInTextures:\n"
    ".incbin \"" XQ_TEXTURES_FILE
    "\"\n"
    ".globl xqBuiltInTexturesEnd\n"
    ".hidden xqBuiltInTexturesEnd\n"
    "xqBuiltInTexturesEnd:\n"
    ".previous\n");

extern "C" const uchar xqBuiltInTextures[];
extern "C" const uchar xqBuiltInTexturesEnd[];

namespace xq::art {

const uchar* builtInTextures() {
    return xqBuiltInTextures;
}

qsizetype builtInTexturesSize() {
    return xqBuiltInTexturesEnd - xqBuiltInTextures;
}

}  // namespace xq::art

#else

namespace xq::art {

const uchar* builtInTextures() {
    return nullptr;
}

qsizetype builtInTexturesSize() {
    return 0;
}

}  // namespace xq::art

#endif
