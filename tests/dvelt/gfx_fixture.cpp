/*
 * Test fixture for the graphics tests. It puts a 512x480 play area in the middle of a headless
 * display, opens the screen and back planes, and makes 8- and 16-bit bitmaps that it frees at
 * teardown. Its readers copy out three things for tests to compare: what reached the window, what
 * is in the screen port, and what a plane should look like when rebuilt by hand from its
 * background and visible sprites.
 */
#include "tests/dvelt/gfx_fixture.h"

#include <algorithm>
#include <cstring>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/gfx/sprite_internal.h"

namespace {
constexpr int kWidth = 512;
constexpr int kHeight = 480;
} // namespace

void GfxTest::SetUp() {
    ResEngineTest::SetUp();
    appSetPlayArea(kWidth, kHeight, 356);
    auto& d = hp_.display();
    d.open("Quorvane");
    // The origin is the display centre minus half the play area (256, 240), which centres the play
    // area.
    appSetPlayAreaOrigin(d.width() / 2 - 256, d.height() / 2 - 240);
    scrInit();
    backInit();
}

void GfxTest::TearDown() {
    // Shutdown runs in the reverse order of SetUp, and every bitmap is freed before the base
    // fixture's teardown runs.
    backShutdown();
    scrShutdown();
    for (Bitmap* b : images_) resFreeBitmap(b);
    images_.clear();
    if (scratch_) resFreeBitmap(scratch_);
    scratch_ = nullptr;
    ResEngineTest::TearDown();
}

Bitmap* GfxTest::image16(int width, int height, const std::vector<uint16_t>& pixels, uint32_t transparent,
                         int hotX, int hotY) {
    Bitmap* b = resNewBitmap(width, height, 16);
    // At most width*height pixels are copied, so a longer vector is cut short, while a shorter or
    // empty one leaves the rest of the bitmap as resNewBitmap made it.
    if (!pixels.empty())
        std::memcpy(b->pixels, pixels.data(), std::min(pixels.size() * 2, static_cast<size_t>(width) * height * 2));
    b->transparent = transparent;
    b->hotX = hotX;
    b->hotY = hotY;
    // The bitmap is recorded here so that TearDown frees it; tests never free these images
    // themselves.
    images_.push_back(b);
    return b;
}

Bitmap* GfxTest::image16(int width, int height, uint16_t colour) {
    return image16(width, height, std::vector<uint16_t>(static_cast<size_t>(width) * height, colour));
}

Bitmap* GfxTest::image8(int width, int height, const std::vector<uint8_t>& pixels, uint32_t transparent) {
    Bitmap* b = resNewBitmap(width, height, 8);
    if (!pixels.empty()) std::memcpy(b->pixels, pixels.data(), std::min(pixels.size(), static_cast<size_t>(width) * height));
    b->transparent = transparent;
    images_.push_back(b);
    return b;
}

int GfxTest::showPlane(const std::vector<uint16_t>& background) {
    // Opens a new plane that covers the whole play area and copies the given background into it,
    // cut to the plane's size.
    const int index = backOpenPlane(-1, ShortRect{0, 0, kHeight - 1, kWidth - 1});
    Plane* plane = backPlane(index);
    if (!background.empty())
        std::memcpy(plane->background->pixels, background.data(),
                    std::min(background.size() * 2, static_cast<size_t>(kWidth) * kHeight * 2));
    backShowPlane(0, index);
    compose();   // the full redraw reaches the window on the next pass
    return index;
}

void GfxTest::compose() {
    sprCollectDirty(current());
    sprRedraw();
}

// The images are copied row by row from pointers, never element by element:
// tests compare hundreds of whole screens, and unoptimised builds pay for
// every call per pixel.
std::vector<uint16_t> GfxTest::window() const {
    std::vector<uint16_t> out;
    window(out);
    return out;
}

void GfxTest::window(std::vector<uint16_t>& out) const {
    // The display accessor is reached through a const_cast because this reader is const.
    auto& d = const_cast<platform::HeadlessPlatform&>(hp_).display();
    out.resize(static_cast<size_t>(kWidth) * kHeight);
    const int ox = appPlayAreaOriginX(), oy = appPlayAreaOriginY();
    const uint16_t* pixels = d.pixels();
    const size_t pitch = d.pitchPixels();
    for (int y = 0; y < kHeight; ++y) {
        // Display rows are pitch pixels apart, so each play-area row is copied on its own,
        // starting at the origin offset.
        const uint16_t* row = pixels + static_cast<size_t>(y + oy) * pitch + ox;
        std::memcpy(out.data() + static_cast<size_t>(y) * kWidth, row, kWidth * sizeof(uint16_t));
    }
    uint16_t* p = out.data();
    // Bit 15 is cleared so that only the 555 colour bits are compared; for example, 0xFFFF reads
    // as 0x7FFF.
    for (uint16_t* end = p + out.size(); p != end; ++p) *p &= 0x7FFF;
}

std::vector<uint16_t> GfxTest::port() const {
    std::vector<uint16_t> out;
    port(out);
    return out;
}

void GfxTest::port(std::vector<uint16_t>& out) const {
    const Bitmap& p = backScreenPort()->image;
    const auto* pixels = reinterpret_cast<const uint16_t*>(p.pixels);
    out.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height);
}

uint16_t GfxTest::windowPixel(int x, int y) const {
    // Copies the whole window to read one pixel, so calling it in a loop is slow.
    return window()[static_cast<size_t>(y) * kWidth + x];
}

std::vector<uint16_t> GfxTest::recomposed(const Plane* plane) const {
    std::vector<uint16_t> out;
    recomposed(plane, out);
    return out;
}

void GfxTest::recomposed(const Plane* plane, std::vector<uint16_t>& out) const {
    // The scratch bitmap is made once, reused by later calls, and freed in TearDown.
    if (!scratch_) scratch_ = resNewBitmap(kWidth, kHeight, 16);
    std::memcpy(scratch_->pixels, plane->background->pixels, static_cast<size_t>(kWidth) * kHeight * 2);
    for (int i = 0; i < plane->sprites->count; ++i) {
        auto* s = static_cast<Sprite*>(plane->sprites->items[i]);
        if (s->removed || (s->flags & SPR_HIDDEN)) continue;
        // Sprites are drawn in list order onto the plane's background, so later sprites cover
        // earlier ones; removed or hidden sprites are skipped.
        sprDrawPart(scratch_, s, nullptr);
    }
    const auto* pixels = reinterpret_cast<const uint16_t*>(scratch_->pixels);
    out.assign(pixels, pixels + static_cast<size_t>(kWidth) * kHeight);
}
