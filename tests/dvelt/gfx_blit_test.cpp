// Blitters, scale tables, the line clipper and the colour effects.
#include <cstring>
#include <functional>
#include <string>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advbits.h"
#include "dvelt/gfx/advbits_keyed.h"
#include "dvelt/gfx/adveff.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/memory.h"
#include "tests/dvelt/gfx_fixture.h"

namespace {

using GfxBlitTest = GfxTest;

uint16_t at(const Bitmap* b, int x, int y) { return reinterpret_cast<const uint16_t*>(b->pixels)[y * b->width + x]; }

// A sprite record good enough for the blitters alone.
Sprite spriteOver(Bitmap* image, int left, int top, uint32_t flags) {
    Sprite s{};
    s.mark = kSpriteMark;
    s.image = image;
    s.transparent = image->transparent;
    s.flags = flags;
    s.scaleX = s.scaleY = kSpriteScaleOne;
    rectSet(&s.rect, left, top, left + image->width - 1, top + image->height - 1);
    return s;
}

TEST_F(GfxBlitTest, KeyedPixelsLeaveTheDestinationAndTablesAreLookedUpFirst) {
    Bitmap* dst = image16(8, 2, 0x0333);
    // 16-bit, transparent colour 0: the zero pixels let the destination show.
    Bitmap* img = image16(4, 1, {0, 0x7FFF, 0, 0x001F}, 0);
    Sprite s = spriteOver(img, 1, 0, SPR_KEYED);
    bitsBlit(dst, &s, nullptr);
    EXPECT_EQ(at(dst, 1, 0), 0x0333);
    EXPECT_EQ(at(dst, 2, 0), 0x7FFF);
    EXPECT_EQ(at(dst, 3, 0), 0x0333);
    EXPECT_EQ(at(dst, 4, 0), 0x001F);
    // Opaque: every pixel lands.
    s.flags = 0;
    bitsBlit(dst, &s, nullptr);
    EXPECT_EQ(at(dst, 1, 0), 0);

    // 8-bit through a table: value 5 maps onto the transparent colour and is
    // skipped, although its raw value is not the transparent colour.
    uint32_t table[256] = {};
    table[5] = 0x10042;   // low 16 bits 0x0042 are drawn
    table[6] = 0x0042;
    table[7] = 0x7C00;
    Bitmap* img8 = image8(3, 1, {5, 6, 7}, 0x0042);
    Sprite s8 = spriteOver(img8, 0, 1, SPR_KEYED);
    s8.colourTable = table;
    bitsBlit(dst, &s8, nullptr);
    EXPECT_EQ(at(dst, 0, 1), 0x0333);
    EXPECT_EQ(at(dst, 1, 1), 0x0333);
    EXPECT_EQ(at(dst, 2, 1), 0x7C00);
    s8.flags = 0;
    bitsBlit(dst, &s8, nullptr);
    EXPECT_EQ(at(dst, 0, 1), 0x0042);
}

TEST_F(GfxBlitTest, SpritesOffTheLeftEdgeShowOnlyTheirRemainingColumns) {
    Bitmap* dst = image16(20, 1, 0);
    std::vector<uint16_t> ramp(30);
    for (int i = 0; i < 30; ++i) ramp[i] = static_cast<uint16_t>(100 + i);
    Bitmap* img = image16(30, 1, ramp);
    Sprite s = spriteOver(img, -10, 0, 0);
    bitsBlit(dst, &s, nullptr);
    EXPECT_EQ(at(dst, 0, 0), 110);
    EXPECT_EQ(at(dst, 19, 0), 129);
    // A clip that lies partly outside the destination is cut to it.
    Rect clip;
    rectSet(&clip, -5, -5, 3, 3);
    std::memset(dst->pixels, 0, 40);
    bitsBlit(dst, &s, &clip);
    EXPECT_EQ(at(dst, 3, 0), 113);
    EXPECT_EQ(at(dst, 4, 0), 0);
}

TEST_F(GfxBlitTest, KeyedRowsMatchAPixelByPixelCopyForAnyWidthAndOffset) {
    std::mt19937 rng(7);
    for (int width : {1, 7, 8, 9, 15, 16, 17, 33, 200}) {
        std::vector<uint16_t> src(static_cast<size_t>(width) * 3), bg(64 * 3 * 4);
        for (auto& p : src) p = (rng() % 3 == 0) ? 0x7C1F : static_cast<uint16_t>(rng() & 0x7FFF);
        for (auto& p : bg) p = static_cast<uint16_t>(rng() & 0x7FFF);
        Bitmap* dst = image16(256, 3, bg);
        std::vector<uint16_t> expected(bg.begin(), bg.begin() + 256 * 3);
        const int left = static_cast<int>(rng() % 40);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                if (src[y * width + x] != 0x7C1F && left + x < 256) expected[y * 256 + left + x] = src[y * width + x];
        Bitmap* img = image16(width, 3, src, 0x7C1F);
        Sprite s = spriteOver(img, left, 0, SPR_KEYED);
        bitsBlit(dst, &s, nullptr);
        EXPECT_EQ(0, std::memcmp(dst->pixels, expected.data(), expected.size() * 2)) << "width " << width;
    }
}

// Every vector unit the keyed copy can use on this processor puts down the
// same pixels as the plain loop: any width (the row's end falls inside a
// vector or on its edge), padded rows, bit 15 kept, and the keys that match
// nothing (above 0xFFFF) or everything of one value (0xFFFF).
TEST_F(GfxBlitTest, EveryKeyedCopyUnitMatchesThePlainLoop) {
    std::mt19937 rng(11);
    std::vector<int> widths;
    for (int w = 1; w <= 70; ++w) widths.push_back(w);
    widths.push_back(200);
    for (BitsKeyUnit unit : {BITS_KEY_PLAIN, BITS_KEY_SSE2, BITS_KEY_AVX2, BITS_KEY_AVX512}) {
        if (!bitsKeyUnitAvailable(unit)) continue;
        for (uint32_t key : {0u, 0x7C1Fu, 0xFFFFu, 0x10000u}) {
            for (int width : widths) {
                constexpr int kRows = 3;
                const size_t sPitch = static_cast<size_t>(width) + 5, dPitch = static_cast<size_t>(width) + 9;
                std::vector<uint16_t> src(sPitch * kRows), dst(dPitch * kRows);
                for (auto& p : src) p = (rng() % 2) ? static_cast<uint16_t>(key) : static_cast<uint16_t>(rng());
                for (auto& p : dst) p = static_cast<uint16_t>(rng());
                std::vector<uint16_t> expected = dst;
                for (int y = 0; y < kRows; ++y)
                    for (int x = 0; x < width; ++x) {
                        const uint16_t v = src[y * sPitch + x];
                        if (key > 0xFFFF || v != key) expected[y * dPitch + x] = v;
                    }
                bitsKeyRows16On(unit, dst.data(), dPitch, src.data(), sPitch, width, kRows, key);
                ASSERT_EQ(dst, expected) << "unit " << unit << " key " << key << " width " << width;
            }
        }
    }
}

// What a keyed blit of the image at (left, top) within clip must leave on
// a destination that held `before`: the plain loop over the image's pixels
// as they are now.
std::vector<uint16_t> keyedByHand(const std::vector<uint16_t>& before, int dstWidth, int dstHeight, const Bitmap* img,
                                  uint16_t key, int left, int top, const Rect& clip) {
    std::vector<uint16_t> out = before;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const int dx = left + x, dy = top + y;
            if (dx < 0 || dy < 0 || dx >= dstWidth || dy >= dstHeight) continue;
            if (dx < clip.left || dx > clip.right || dy < clip.top || dy > clip.bottom) continue;
            const uint16_t v = at(img, x, y);
            if (v != key) out[static_cast<size_t>(dy) * dstWidth + dx] = v;
        }
    return out;
}

std::vector<uint16_t> pixelsOf(const Bitmap* b) {
    const auto* p = reinterpret_cast<const uint16_t*>(b->pixels);
    return std::vector<uint16_t>(p, p + static_cast<size_t>(b->width) * b->height);
}

// A picture blitted again unchanged is drawn from its table of opaque runs,
// each run copied whole from the pixels packed in the table; on every unit
// it must put down exactly what the plain loop does: rows all transparent,
// all opaque, single pixels at either end, runs of every length where a
// unit's copy changes its way (1, 2, 3, 7, 8, 15, 16, 17 up to 81 pixels),
// runs up to the row's end, scattered noise; the sprite over each edge of the
// destination and cut by clips that end inside runs. A picture of noise
// alone keeps the whole-row copy, which must agree as well.
TEST_F(GfxBlitTest, KeyedBlitsFromTheRunTableMatchThePlainLoop) {
    constexpr uint16_t kKey = 0x7C1F;
    constexpr int kW = 151, kH = 60, kDstW = 240, kDstH = 80;
    std::mt19937 rng(5);
    std::vector<uint16_t> px(static_cast<size_t>(kW) * kH, kKey);
    auto put = [&](int x, int y) { px[static_cast<size_t>(y) * kW + x] = static_cast<uint16_t>(1 + rng() % 0x7FFE); };
    auto run = [&](int x, int length, int y) {
        for (int i = x; i < x + length; ++i) put(i, y);
    };
    run(0, kW, 1);                                              // row 0 all transparent, row 1 all opaque
    put(0, 2);                                                  // one pixel at the left end
    put(kW - 1, 3);                                             // one at the right end
    run(70, 3, 4);                                              // a run of 3 in the middle
    for (int x = 0; x < kW; ++x)
        if (x % 50 < 20) put(x, 5);                             // runs of 20, the last one pixel at the end
    for (int x = 0; x < kW; ++x)
        if (x % 80 < 10) put(x, 6);                             // runs of 10 far apart
    for (int x = 0; x < 40; ++x)
        if (rng() % 2) put(x, 7);                               // noise
    for (int y = 8; y < 10; ++y) {
        put(31, y);                                             // alone at the edges of vectors
        put(64, y);
    }
    run(5, 141, 10);                                            // a long run inside margins
    run(140, 11, 11);                                           // a run up to the right end
    run(0, 9, 12);                                              // a short run from the left end
    // row 13 all transparent
    put(47, 14);                                                // one pixel ending a 16-pixel vector
    int x = 2;
    for (int length : {1, 2, 3, 7, 8, 15, 16, 17}) {            // each a step of some unit's copy
        run(x, length, 15);
        x += length + 3;
    }
    run(1, 24, 16), run(30, 25, 16), run(60, 32, 16), run(100, 33, 16);
    run(0, 48, 17), run(50, 49, 17), run(101, 50, 17);          // the last up to the right end
    run(3, 65, 18), run(80, 65, 18), run(146, 5, 18);          // the clip below cuts one pixel off 3 and off 144
    run(1, 80, 19), run(60, 81, 20);                           // the longest a unit copies without a loop, and one more
    // The rows below stay transparent, as a sprite's margins: the runs stay
    // few enough for the table to pay, even on the clipped blits, which walk
    // every run of the rows they cover.
    std::vector<uint16_t> noise(px.size(), kKey);
    for (int i = 0; i < static_cast<int>(noise.size()); ++i)
        if (rng() % 2) noise[static_cast<size_t>(i)] = static_cast<uint16_t>(1 + rng() % 0x7FFE);
    std::vector<uint16_t> bg(static_cast<size_t>(kDstW) * kDstH);
    for (auto& p : bg) p = static_cast<uint16_t>(rng() & 0x7FFF);
    struct Case {
        const char* name;
        int left, top;
        Rect clip;   // in destination coordinates
    };
    auto rect = [](int l, int t, int r, int b) {
        Rect out;
        rectSet(&out, l, t, r, b);
        return out;
    };
    const Rect all = rect(-1000, -1000, 1000, 1000);
    const std::vector<Case> cases = {
        {"inside", 20, 5, all},
        {"over the left edge", -37, 5, all},
        {"over the right edge", kDstW - 100, 5, all},
        {"over the top edge", 20, -6, all},
        {"over the bottom edge", 20, kDstH - 25, all},
        {"over every edge of a narrower clip", -3, -2, rect(0, 0, 70, kH - 5)},
        {"clipped inside runs on both sides", 20, 5, rect(24, 6, 20 + 143, 5 + kH - 2)},
        {"clipped to an odd width just wide enough", 20, 5, rect(31, 5, 31 + 64, 5 + kH - 1)},
    };
    for (const bool isNoise : {false, true}) {
        Bitmap* img = image16(kW, kH, isNoise ? noise : px, kKey);
        for (BitsKeyUnit unit : {BITS_KEY_PLAIN, BITS_KEY_SSE2, BITS_KEY_AVX2, BITS_KEY_AVX512}) {
            if (!bitsKeyUnitAvailable(unit)) continue;
            bitsKeyUseUnit(unit);
            resBitmapChanged(img);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", unit " + std::to_string(unit) + (isNoise ? ", noise" : ""));
                Sprite s = spriteOver(img, c.left, c.top, SPR_KEYED);
                Bitmap* scratch = image16(kDstW, kDstH, 0);
                bitsBlit(scratch, &s, nullptr);   // the first blit: the table comes with the next
                Bitmap* dst = image16(kDstW, kDstH, bg);
                bitsBlit(dst, &s, &c.clip);
                ASSERT_NE(img->spans, nullptr);
                EXPECT_EQ(img->spans->wholeRows, isNoise ? 1 : 0);
                EXPECT_EQ(pixelsOf(dst), keyedByHand(bg, kDstW, kDstH, img, kKey, c.left, c.top, c.clip));
            }
        }
    }
    bitsKeyUseUnit(BITS_KEY_AVX512);   // back to the widest this processor has
}

// Whatever writes a picture's pixels drops its table: a picture blitted from
// its table, then changed where it was transparent, shows its new pixels.
TEST_F(GfxBlitTest, APictureChangedByAnyWriterBlitsItsNewPixels) {
    // Keyed on a colour the row adjustment moves away from.
    constexpr uint16_t kKey = 0x0010;
    constexpr int kW = 100, kH = 4;
    std::vector<uint16_t> px(static_cast<size_t>(kW) * kH, kKey);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < 10; ++x) px[static_cast<size_t>(y) * kW + x] = 0x7FFF;
    Bitmap* patch = image16(10, 2, 0x1234);
    Bitmap* wide = image16(kW, kH, 0x2345);
    struct Writer {
        const char* name;
        std::function<void(Bitmap*)> write;   // puts opaque pixels where the picture was transparent
    };
    const std::vector<Writer> writers = {
        {"row adjustment", [](Bitmap* b) {
             const int32_t raise[] = {50};
             effAdjustRow(b, 1, raise, 1, EFF_BLUE);
         }},
        {"keyed blit into it", [&](Bitmap* b) {
             Sprite s = spriteOver(patch, 80, 1, SPR_KEYED);
             bitsBlit(b, &s, nullptr);
         }},
        {"opaque blit into it", [&](Bitmap* b) {
             Sprite s = spriteOver(patch, 80, 1, 0);
             bitsBlit(b, &s, nullptr);
         }},
        {"scaled blit into it", [&](Bitmap* b) {
             Sprite s = spriteOver(patch, 80, 1, 0);
             bitsBlitScaled(b, &s, nullptr);
             memFree(s.scaleTableX);
             memFree(s.scaleTableY);
         }},
        {"shaded blit into it", [&](Bitmap* b) {
             Sprite s = spriteOver(patch, 80, 1, SPR_SHADED);
             s.shade = SpriteShade{SHADE_BLEND, 0, 0};
             bitsBlitShaded(b, &s, nullptr);
         }},
        {"rectangle copy into it", [&](Bitmap* b) {
             Rect r;
             rectSet(&r, 70, 0, 95, 2);
             bitsCopyRect(b, wide, &r);
         }},
        {"line across it", [](Bitmap* b) { bitsLine16(b, 60, 0, 95, 3, 0x7FFF, nullptr); }},
    };
    for (BitsKeyUnit unit : {BITS_KEY_PLAIN, BITS_KEY_SSE2, BITS_KEY_AVX2, BITS_KEY_AVX512}) {
        if (!bitsKeyUnitAvailable(unit)) continue;
        bitsKeyUseUnit(unit);
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(w.name) + ", unit " + std::to_string(unit));
            Bitmap* img = image16(kW, kH, px, kKey);
            Sprite s = spriteOver(img, 0, 0, SPR_KEYED);
            Bitmap* dst = image16(kW, kH, 0);
            bitsBlit(dst, &s, nullptr);
            bitsBlit(dst, &s, nullptr);
            ASSERT_NE(img->spans, nullptr);
            w.write(img);
            const std::vector<uint16_t> bg(static_cast<size_t>(kW) * kH, 0);
            Rect all;
            rectSet(&all, 0, 0, kW - 1, kH - 1);
            const std::vector<uint16_t> expected = keyedByHand(bg, kW, kH, img, kKey, 0, 0, all);
            ASSERT_NE(expected, keyedByHand(bg, kW, kH, image16(kW, kH, px, kKey), kKey, 0, 0, all));
            std::memset(dst->pixels, 0, static_cast<size_t>(kW) * kH * 2);
            bitsBlit(dst, &s, nullptr);
            EXPECT_EQ(pixelsOf(dst), expected);
        }
    }
    bitsKeyUseUnit(BITS_KEY_AVX512);
}

TEST_F(GfxBlitTest, ScaleTablesFollowTheFixedPointRuleAtAnySize) {
    int32_t table[8];
    bitsScaleTable(table, 4, 8);   // doubling
    EXPECT_EQ(std::vector<int32_t>(table, table + 8), (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3, 3}));
    bitsScaleTable(table, 8, 3);   // shrinking
    EXPECT_EQ(std::vector<int32_t>(table, table + 3), (std::vector<int32_t>{0, 2, 5}));
    // Extents far beyond a 4096-byte table are sized to what they need.
    int32_t* big = bitsNewScaleTable(3000, 6000);
    EXPECT_EQ(big[5999], 2999);
    memFree(big);

    // A 3000-pixel-wide image scaled to double draws without reading past it.
    Bitmap* dst = image16(512, 4, 0);
    std::vector<uint16_t> wide(3000);
    for (int i = 0; i < 3000; ++i) wide[i] = static_cast<uint16_t>(i);
    Bitmap* img = image16(3000, 1, wide);
    Sprite s = spriteOver(img, -5000, 0, SPR_SCALED | SPR_REBUILD_TABLES);
    rectSet(&s.rect, -5000, 0, -5000 + 6000 - 1, 1);
    bitsBlitScaled(dst, &s, nullptr);
    EXPECT_EQ(at(dst, 0, 0), 2500);
    EXPECT_EQ(at(dst, 1, 1), 2500);
    EXPECT_EQ(at(dst, 2, 0), 2501);
    memFree(s.scaleTableX);
    memFree(s.scaleTableY);
}

TEST_F(GfxBlitTest, ShadesWorkIn555Arithmetic) {
    struct Case {
        const char* name;
        int mode;
        uint32_t colour;
        int strength;
        uint16_t destination, sprite, expected;
    };
    const std::vector<Case> cases = {
        {"tint red over white", SHADE_TINT, 0x7C00, 31, 0x7FFF, 1, 0x7C00},
        {"tint red over black", SHADE_TINT, 0x7C00, 31, 0x0000, 1, 0x0000},
        {"tint grey level", SHADE_TINT, 0x7FFF, 31, (10 << 10) | (10 << 5) | 10, 1, (9 << 10) | (9 << 5) | 9},
        {"blend white over black", SHADE_BLEND, 0, 0, 0x0000, 0x7FFF, 0x3DEF},
        {"darken by 5, not below 0", SHADE_DARKEN, 0, 5, (20 << 10) | (3 << 5) | 5, 1, (15 << 10) | 0 | 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(effShadePixel(c.destination, c.sprite, c.mode, c.colour, c.strength), c.expected);
    }
    // Through the blitter: transparent pixels leave the destination alone.
    Bitmap* dst = image16(2, 1, 0x7FFF);
    Bitmap* img = image16(2, 1, {0x0001, 0x0000}, 0);
    Sprite s = spriteOver(img, 0, 0, SPR_SHADED);
    s.shade = SpriteShade{SHADE_TINT, 0x7C00, 31};
    bitsBlitShaded(dst, &s, nullptr);
    EXPECT_EQ(at(dst, 0, 0), 0x7C00);
    EXPECT_EQ(at(dst, 1, 0), 0x7FFF);
}

TEST_F(GfxBlitTest, RowAdjustmentRaisesSelectedChannelsWithinRange) {
    Bitmap* b = image16(3, 2, {20, 24, (20 << 10) | 8, 20, 20, 20});
    const int32_t percentages[] = {50, 50, -50};
    effAdjustRow(b, 0, percentages, 3, EFF_BLUE);
    EXPECT_EQ(at(b, 0, 0), 30);
    EXPECT_EQ(at(b, 1, 0), 31);
    EXPECT_EQ(at(b, 2, 0), (20 << 10) | 4);   // red untouched, blue halved
    EXPECT_EQ(at(b, 0, 1), 20);               // other rows untouched
    effAdjustRow(b, 5, percentages, 3, EFF_BLUE);   // no such row: nothing
    echoBoxes();
    Bitmap* eight = image8(2, 2, {});
    EXPECT_EXIT(effAdjustRow(eight, 0, percentages, 3, EFF_RED), ::testing::ExitedWithCode(1), fatalShown(0));
}

TEST_F(GfxBlitTest, LinesAreClippedByOutcodesAndDrawnOnlyInsideTheClip) {
    Rect r;
    rectSet(&r, 10, 10, 19, 19);
    struct Case {
        int x1, y1, x2, y2;
        int visible;
        int ex1, ey1, ex2, ey2;
    };
    const std::vector<Case> cases = {
        {12, 12, 15, 15, 1, 12, 12, 15, 15},   // inside
        {0, 0, 5, 30, 0, 0, 0, 0, 0},          // all left
        {0, 15, 30, 15, 1, 10, 15, 19, 15},    // across
        {15, 0, 15, 30, 1, 15, 10, 15, 19},    // down through
        {0, 0, 30, 30, 1, 10, 10, 19, 19},     // diagonal through corners
        {25, 25, 30, 40, 0, 0, 0, 0, 0},       // below right
    };
    for (const Case& c : cases) {
        int32_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(bitsClipLine(&r, &x1, &y1, &x2, &y2), c.visible);
        if (c.visible) {
            EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.ex1, c.ey1, c.ex2, c.ey2}));
        }
    }
    Bitmap* dst = image16(8, 8, 0);
    Rect clip;
    rectSet(&clip, 2, 0, 5, 7);
    bitsLine16(dst, -3, 3, 20, 3, 0x7FFF, &clip);
    EXPECT_EQ(at(dst, 1, 3), 0);
    EXPECT_EQ(at(dst, 2, 3), 0x7FFF);
    EXPECT_EQ(at(dst, 5, 3), 0x7FFF);
    EXPECT_EQ(at(dst, 6, 3), 0);
}

TEST_F(GfxBlitTest, CopiesAreClippedToBothImages) {
    Bitmap* dst = image16(4, 4, 0);
    Bitmap* src = image16(3, 3, 0x1111);
    Rect r;
    rectSet(&r, -2, 1, 10, 10);
    bitsCopyRect(dst, src, &r);
    EXPECT_EQ(at(dst, 0, 0), 0);
    EXPECT_EQ(at(dst, 2, 2), 0x1111);
    EXPECT_EQ(at(dst, 3, 2), 0);
    EXPECT_EQ(at(dst, 2, 3), 0);
}

} // namespace
