// The pictures drawn while the program was built, as read-only data of the program (see
// BuiltInPictures.h).

#include "app/BuiltInPictures.h"

#if defined(__GNUC__) && defined(__ELF__) && defined(XQ_PICTURES_FILE)

asm(".section .rodata\n"
    ".balign 64\n"
    ".globl xqBuiltInPictures\n"
    ".hidden xqBuiltInPictures\n"
    "xqBuiltInPictures:\n"
    ".incbin \"" XQ_PICTURES_FILE
    "\"\n"
    ".globl xqBuiltInPicturesEnd\n"
    ".hidden xqBuiltInPicturesEnd\n"
    "xqBuiltInPicturesEnd:\n"
    ".previous\n");

extern "C" const uchar xqBuiltInPictures[];
extern "C" const uchar xqBuiltInPicturesEnd[];

namespace xq::art {

const uchar* builtInPictures() {
    return xqBuiltInPictures;
}

qsizetype builtInPicturesSize() {
    return xqBuiltInPicturesEnd - xqBuiltInPictures;
}

}  // namespace xq::art

#else

namespace xq::art {

const uchar* builtInPictures() {
    return nullptr;
}

qsizetype builtInPicturesSize() {
    return 0;
}

}  // namespace xq::art

#endif
