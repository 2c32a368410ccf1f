/*
 * Registers how the resource layer builds and frees three resource types: views and pictures are
 * read from a resource stream, texts from a memory block or a loose file.
 */
#include "dvelt/gfxreaders.h"

#include "dvelt/advmsg.h"
#include "dvelt/advres.h"
#include "dvelt/ats.h"
#include "dvelt/tgapic.h"

void gfxRegisterResourceReaders() {
    ResTypeReaders views;
    views.fromStream = [](StreamReader* reader) -> void* { return atsRead(reader); };
    // Each release casts back to the type its own reader returned.
    views.release = [](void* data) { atsFree(static_cast<AnimationSet*>(data)); };
    resSetTypeReaders(RES_VIEW, views);

    ResTypeReaders pictures;
    pictures.fromStream = [](StreamReader* reader) -> void* { return tgaRead(reader); };
    pictures.release = [](void* data) { resFreeBitmap(static_cast<Bitmap*>(data)); };
    resSetTypeReaders(RES_PIC, pictures);

    ResTypeReaders texts;
    texts.fromBlock = [](void* block, int32_t size) -> void* { return msgParse(block, size); };
    texts.fromFile = [](const char* path) -> void* { return msgLoadFile(path); };
    texts.release = [](void* data) { msgFree(static_cast<MessageTable*>(data)); };
    resSetTypeReaders(RES_TEXT, texts);
}
