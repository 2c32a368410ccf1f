#include "dvelt/gfx/tgapic.h"

#include <algorithm>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/gfx/gfxsource.h"
#include "dvelt/shell/held.h"

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kTrueColour = 2;

Bitmap* readPicture(GfxSource* source) {
    uint8_t header[kHeaderSize];
    gfxReadBytes(source, header, kHeaderSize);
    const int width = header[12] | (header[13] << 8);
    const int height = header[14] | (header[15] << 8);
    // Only uncompressed 16-bit pictures of exactly the play-area size: the
    // planes show them pixel for pixel without any conversion.
    if (header[0] != 0 || header[2] != kTrueColour || header[16] != 16 ||
        width != appPlayAreaWidth() || height != appPlayAreaHeight())
        gfxFail(source);
    const size_t rowBytes = static_cast<size_t>(width) * 2;
    gfxRequire(source, rowBytes * static_cast<size_t>(height));
    Held<Bitmap*> held(resNewBitmap(width, height, 16), resFreeBitmap);
    Bitmap* bitmap = held.get();
    // The file holds the bottom row first. The rows are read in one go (a
    // packed picture then inflates in one call, see dcmpRead) and turned
    // over in place.
    gfxReadBytes(source, bitmap->pixels, rowBytes * static_cast<size_t>(height));
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = bitmap->pixels + static_cast<size_t>(top) * bitmap->bytesPerRow;
        std::swap_ranges(a, a + rowBytes, bitmap->pixels + static_cast<size_t>(bottom) * bitmap->bytesPerRow);
    }
    return held.keep();
}

} // namespace

Bitmap* tgaRead(StreamReader* reader) {
    GfxSource source = gfxStreamSource(reader, ERR_WRONG_TGA, nullptr);
    return readPicture(&source);
}

Bitmap* tgaParse(const uint8_t* data, size_t size) {
    GfxSource source = gfxMemorySource(data, size, ERR_WRONG_TGA, nullptr);
    return readPicture(&source);
}
