/*
 * Registers with the resource module the readers for views, pictures and texts, each with a way to
 * read the data, a release function and a placeholder hook. Views and pictures come from a stream
 * through atsRead and tgaRead; texts come from a block or a file through the message module. Each
 * placeholder builds a small object in the shape its type's reader returns, so the same release
 * function frees it.
 */
#include "dvelt/gfx/gfxreaders.h"

#include "dvelt/gfx/advmsg.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/tgapic.h"

#include <string>

namespace {

// ---- demo placeholders: plain stand-ins for what the demo data lacks ----

constexpr uint16_t kPlaceholderGrey = (16 << 10) | (16 << 5) | 16;

Bitmap* greyBitmap(int width, int height) {
    Bitmap* bitmap = resNewBitmap(width, height, 16);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < pixels; ++i) {
        // Each pixel goes in as two bytes, low byte first.
        bitmap->pixels[2 * i] = static_cast<uint8_t>(kPlaceholderGrey & 0xFF);
        bitmap->pixels[2 * i + 1] = static_cast<uint8_t>(kPlaceholderGrey >> 8);
    }
    return bitmap;
}

// A grey picture of the play area's size, as a room picture must be.
void* placeholderPicture(int, int32_t* size) {
    Bitmap* bitmap = greyBitmap(appPlayAreaWidth(), appPlayAreaHeight());
    *size = static_cast<int32_t>(bitmap->bytesPerRow) * bitmap->height;
    return bitmap;
}

// One animation of one grey 32x32 frame.
void* placeholderView(int, int32_t* size) {
    auto* set = static_cast<AnimationSet*>(memAlloc(sizeof(AnimationSet)));
    set->animationCount = 1;
    set->palette = nullptr;
    set->paletteCount = 0;
    set->animations = static_cast<Animation*>(memAlloc(sizeof(Animation)));
    set->animations[0].frameCount = 1;
    set->animations[0].frames = static_cast<Bitmap**>(memAlloc(sizeof(Bitmap*)));
    set->animations[0].frames[0] = greyBitmap(32, 32);
    *size = 32 * 32 * 2;
    return set;
}

// One line that names the text.
void* placeholderText(int number, int32_t* size) {
    // The number is the requested resource number, so text 42 gives the line "Placeholder text
    // 42".
    const std::string line = "Placeholder text " + std::to_string(number);
    *size = static_cast<int32_t>(line.size());
    return msgBuildTable(reinterpret_cast<const uint8_t*>(line.data()), line.size());
}

} // namespace

void gfxRegisterResourceReaders() {
    ResTypeReaders views;
    // Views and pictures set only fromStream; texts set fromBlock and fromFile instead.
    views.fromStream = [](StreamReader* reader) -> void* { return atsRead(reader); };
    views.release = [](void* data) { atsFree(static_cast<AnimationSet*>(data)); };
    views.placeholder = placeholderView;
    resSetTypeReaders(RES_VIEW, views);

    ResTypeReaders pictures;
    pictures.fromStream = [](StreamReader* reader) -> void* { return tgaRead(reader); };
    pictures.release = [](void* data) { resFreeBitmap(static_cast<Bitmap*>(data)); };
    pictures.placeholder = placeholderPicture;
    resSetTypeReaders(RES_PIC, pictures);

    ResTypeReaders texts;
    texts.fromBlock = [](void* block, int32_t size) -> void* { return msgParse(block, size); };
    texts.fromFile = [](const char* path) -> void* { return msgLoadFile(path); };
    texts.release = [](void* data) { msgFree(static_cast<MessageTable*>(data)); };
    texts.placeholder = placeholderText;
    resSetTypeReaders(RES_TEXT, texts);
}
