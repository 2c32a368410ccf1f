// Small scenes composed on the headless screen and compared by a 64-bit FNV
// hash of the play area against tests/dvelt/golden/gfx_scenes.txt. A
// mismatch writes NAME-actual.png into $QUORVANE_TEST_OUTPUT;
// QUORVANE_UPDATE_GOLDEN=1 rewrites the expected hashes.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/res/advres.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/gfx/tgapic.h"
#include "tests/dvelt/gfx_fixture.h"
#include "tests/support/golden.h"
#include "tools/mkdata/gfx_writers.h"

using namespace quorvane::mkdata;

namespace {

// QUORVANE_GOLDEN_DIR comes from the build and names the folder that holds the expected hashes.
const std::string kGoldenFile = std::string(QUORVANE_GOLDEN_DIR) + "/gfx_scenes.txt";

class GfxGoldenTest : public GfxTest {
protected:
    // The background every scene stands on: a picture read from TGA bytes.
    void showRoom() {
        TgaSpec spec;
        spec.pixels = patternPixels(512, 480, 4);
        const Bytes bytes = tgaBytes(spec);
        // The room goes through tgaParse, so every scene also depends on bottom-row-first reading;
        // the vector copies the pixels, so the parsed bitmap can be freed at once.
        Bitmap* picture = tgaParse(bytes.data(), bytes.size());
        showPlane(std::vector<uint16_t>(reinterpret_cast<uint16_t*>(picture->pixels),
                                        reinterpret_cast<uint16_t*>(picture->pixels) + 512 * 480));
        resFreeBitmap(picture);
    }
    // A ring: opaque inside, transparent (0) outside.
    Bitmap* ring(int size, uint16_t colour) {
        std::vector<uint16_t> px(static_cast<size_t>(size) * size);
        const int c = size / 2;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Pixels whose squared distance from the centre lies strictly between c*c/4 and
                // c*c are coloured. For size 64, c is 32, which gives radii between 16 and 32.
                // Adding (x+y)%4 to the colour makes a fine diagonal pattern.
                const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
                px[static_cast<size_t>(y) * size + x] =
                    (d2 < c * c && d2 > c * c / 4) ? static_cast<uint16_t>(colour + (x + y) % 4) : 0;
            }
        return image16(size, size, px, 0, c, c);
    }
    AnimationSet* paletteSet() {
        AtsSpec spec;
        spec.paletteMode = 2;
        spec.depth = 16;
        // Entry i is (2i << 5) | (31 - 2i), so entry 0 is 31 and entry 15 is 961.
        for (int i = 0; i < 16; ++i) spec.palette.push_back(static_cast<uint32_t>((i * 2) << 5 | (31 - i * 2)));
        std::vector<uint8_t> px(40 * 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) px[y * 40 + x] = static_cast<uint8_t>((x / 3 + y / 3) % 16);
        spec.palette[0] = 0x7C1F;   // drawn as transparent
        // The frame's transparent value equals entry 0, so blocks of index 0 show the room; the
        // hot spot (20, 12) is the frame's centre.
        spec.animations = {{atsFrame8(40, 24, px, 0x7C1F, 20, 12)}};
        const Bytes bytes = atsBytes(spec);
        return atsParse(bytes.data(), bytes.size());
    }
};

TEST_F(GfxGoldenTest, ScenesMatchTheirExpectedHashes) {
    // Built once and freed after the loop, because a sprite in the first scene uses its frame and
    // palette.
    AnimationSet* set = paletteSet();
    const std::vector<std::pair<std::string, std::function<void()>>> scenes = {
        {"keyed_opaque_palette",
         [&] {
             showRoom();
             sprCreate(backCurrentPlane, 100, 100, 512, 512, ring(64, 0x7C00));
             Sprite* opaque = sprCreate(backCurrentPlane, 300, 80, 512, 512, ring(48, 0x03E0));
             opaque->flags &= ~SPR_KEYED;
             Sprite* p = sprCreate(backCurrentPlane, 200, 300, 512, 512, atsFrame(set, 0, 0));
             // sprCreate gets frame 0, and sprSetAtsFrame then ties the sprite to the set whose
             // palette colours that 8-bit frame.
             sprSetAtsFrame(p, set, 0, 0);
             // A 40-pixel ring centred at (5, 470) spans x -15 to 24 and y 450 to 489, so it is
             // clipped at the left and bottom edges.
             Sprite* edge = sprCreate(backCurrentPlane, 5, 470, 512, 512, ring(40, 0x001F));
             (void)edge;
         }},
        {"scaled_and_shaded",
         [&] {
             showRoom();
             // Scales of 1024 and 768 over 512 draw the 64-pixel ring 128 by 96; 200 and 300
             // shrink the next one to about 25 by 37.
             sprCreate(backCurrentPlane, 120, 120, 1024, 768, ring(64, 0x7C00));
             sprCreate(backCurrentPlane, 300, 120, 200, 300, ring(64, 0x03E0));
             const char* unused = nullptr;
             (void)unused;
             Sprite* tint = sprCreate(backCurrentPlane, 100, 330, 512, 512, image16(120, 80, 0x0001));
             sprSetShade(tint, SHADE_TINT, 0x7C00, 100);
             Sprite* blend = sprCreate(backCurrentPlane, 250, 330, 512, 512, image16(120, 80, 0x7FFF));
             sprSetShade(blend, SHADE_BLEND, 0, 0);
             Sprite* dark = sprCreate(backCurrentPlane, 400, 330, 512, 512, ring(100, 0x0100));
             sprSetShade(dark, SHADE_DARKEN, 0, 50);
         }},
        {"clone_stamp_lines",
         [&] {
             showRoom();
             Sprite* src = sprCreate(backCurrentPlane, 80, 80, 512, 512, ring(64, 0x7C00));
             Rect part;
             rectSet(&part, 0, 0, 31, 31);
             sprClone(src, 200, 60, &part);
             // Options 0 and 1 at 1024 apply to the next clone only, so the second clone of the 32
             // by 32 part is 64 by 64.
             sprSetCloneOption(0, 1024);
             sprSetCloneOption(1, 1024);
             sprClone(src, 300, 60, &part);
             Sprite* stamp = sprCreate(backCurrentPlane, 120, 300, 512, 512, ring(80, 0x03E0));
             sprStamp(stamp);
             Sprite* board = sprCreate(backCurrentPlane, 260, 240, 512, 512, image16(200, 150, 0x2108));
             // The board covers 260 to 459 across and 240 to 389 down; the first line runs corner
             // to corner, and the other two run past it and are clipped to it.
             sprAddLine(board, 260, 240, 459, 389, 0x7FFF);
             sprAddLine(board, 200, 300, 600, 330, 0x7FE0);
             sprAddLine(board, 300, 200, 320, 500, 0x001F);
         }},
    };
    for (const auto& [name, build] : scenes) {
        SCOPED_TRACE(name);
        build();
        compose();
        compose();
        golden::expectHash(kGoldenFile, name, window(), 512, 480);
        // Closing the plane after each scene lets the next showPlane open a new one, since only
        // two planes can be open at once.
        backClosePlane(backCurrentPlane);
    }
    atsFree(set);
}

} // namespace
