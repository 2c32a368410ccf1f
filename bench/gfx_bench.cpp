// Compositor and blitter speed on the headless screen, each engine case
// timed in alternation with its baseline (bench/paired.h) and the ratios
// printed after the table, so one run gives them all:
//   gfx_bench [--benchmark_filter=...]
// - BM_KeyedBlit: bitsBlit of a keyed sprite on each vector unit the
//   processor has (SSE2, AVX2, AVX-512), against SDL_BlitSurface with a
//   colour key and with SDL's run-length acceleration, for the same image
//   over the same destination. Before any timing every unit's pixels are
//   compared with both of SDL's, and the run fails when they differ.
//   Goals: at least 6x SDL's colour key in every case, at least 1.5x SDL's
//   run-length blit on every realistic sprite. For those, a memcpy of the
//   visible rows whole and one of only their opaque stretches are timed in
//   the same rounds: the least copying those bytes can cost.
// - BM_ComposePass (100 sprites, 10 moving) against a memcpy of exactly the
//   rectangles that pass shows on the window.
// - BM_RoomChange (a zlib-packed 512x480 room picture from the archive to the
//   first composed frame on the window) against zlib's uncompress of the
//   same packed bytes and a memcpy of the picture. Goal: within 1.2x.
// Image patterns: 0 runs (opaque and transparent stretches of 1..24 pixels,
// as drawn cels have), 1 noise (every pixel opaque or not at random, the
// worst case for run-length encoding and for branches), and the realistic
// sprites: 2 the test-data builder's standing figure, 3 a mouse cursor, 4 a
// talking head, 5 a full-width prop (the opacity does not apply to these).
// Sizes include widths that are not a multiple of a vector, and clip 1 puts
// the sprite over the screen's left and bottom edges.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "bench/paired.h"
#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advbits.h"
#include "dvelt/gfx/advbits_keyed.h"
#include "dvelt/res/advres.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/gfx/gfxreaders.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_blit_baseline.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"

namespace {

namespace fs = std::filesystem;
namespace mk = quorvane::mkdata;

constexpr int kScreenW = 512, kScreenH = 480;
constexpr int kBlitX = 10, kBlitY = 10;
constexpr uint16_t kKey = 0;
constexpr int kPatternFigure = 2;

// Set when a comparison found different pixels: the run then fails, so the
// smoke run of the test suite catches it.
bool gDifferent = false;

struct Engine {
    platform::HeadlessPlatform hp;
    Engine() {
        engSetPlatform(&hp.platform());
        memInit();
        appStartClock();
        appSetPlayArea(kScreenW, kScreenH, 356);
        hp.display().open("bench");
        appSetPlayAreaOrigin(64, 0);
        scrInit();
        backInit();
    }
    ~Engine() {
        backShutdown();
        scrShutdown();
        engSetPlatform(nullptr);
    }
};

uint16_t opaquePixel(std::mt19937& rng) { return static_cast<uint16_t>(1 + rng() % 0x7FFE); }

// The realistic sprites, each at the size it has on screen.
constexpr int kPatternCursor = 3, kPatternHead = 4, kPatternProp = 5;

// A shaded opaque pixel that is never the key.
uint16_t shadeAt(int x, int y, int r, int g, int b) {
    auto c = [](int v) { return std::clamp(v, 1, 31); };
    return static_cast<uint16_t>((c(r - x / 24 + y / 32) << 10) | (c(g + (x ^ y) % 3) << 5) | c(b + y / 40));
}

// A mouse pointer: an arrow with a dark outline, its tail below.
std::vector<uint16_t> cursorPixels(int w, int h) {
    std::vector<uint16_t> px(static_cast<size_t>(w) * h, kKey);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool head = y < h * 2 / 3 && x <= y * 3 / 4;
            const bool tail = y >= h / 2 && x >= y / 3 && x <= y / 3 + 4;
            if (head || tail) px[static_cast<size_t>(y) * w + x] = (x == 0 || x == y * 3 / 4) ? 0x0421 : 0x7BDE;
        }
    return px;
}

// A head and shoulders as the conversation screens show them: an oval face
// over shoulders as wide as the picture, the corners transparent.
std::vector<uint16_t> headPixels(int w, int h) {
    std::vector<uint16_t> px(static_cast<size_t>(w) * h, kKey);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w - 0.5, t = (y + 0.5) / h;
            const double dy = (t - 0.35) / 0.35, dx = u / 0.27;
            const bool face = dx * dx + dy * dy <= 1.0;
            const bool shoulders = t > 0.62 && std::abs(u) <= 0.25 + (t - 0.62) * 0.7;
            if (face) px[static_cast<size_t>(y) * w + x] = shadeAt(x, y, 26, 20, 16);
            else if (shoulders) px[static_cast<size_t>(y) * w + x] = shadeAt(x, y, 6, 8, 14);
        }
    return px;
}

// A prop across the whole play area (a counter with bottles and glasses on
// it): a solid band below, narrow shapes standing on it above.
std::vector<uint16_t> propPixels(int w, int h) {
    std::vector<uint16_t> px(static_cast<size_t>(w) * h, kKey);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool counter = y >= h * 2 / 5;
            const int slot = x % 37;
            const bool bottle = slot >= 6 && slot < 6 + (x / 37 % 3 + 1) * 4 && y >= (x / 37 % 4) * h / 10;
            if (counter) px[static_cast<size_t>(y) * w + x] = shadeAt(x, y, 14, 9, 5);
            else if (bottle) px[static_cast<size_t>(y) * w + x] = shadeAt(x, y, 4, 18, 8);
        }
    return px;
}

// 555 pixels of which `opacity` percent are opaque, the rest the key; or one
// of the realistic sprites.
std::vector<uint16_t> keyedPixels(int w, int h, int opacity, int pattern, unsigned seed) {
    if (pattern == kPatternFigure) return mk::figurePixels(w, h, kKey);
    if (pattern == kPatternCursor) return cursorPixels(w, h);
    if (pattern == kPatternHead) return headPixels(w, h);
    if (pattern == kPatternProp) return propPixels(w, h);
    std::vector<uint16_t> px(static_cast<size_t>(w) * h, kKey);
    std::mt19937 rng(seed);
    if (pattern == 1) {
        for (uint16_t& p : px)
            if (static_cast<int>(rng() % 100) < opacity) p = opaquePixel(rng);
        return px;
    }
    // Alternating stretches of 1..24 pixels whose lengths keep the share.
    bool opaque = rng() % 2 != 0;
    for (size_t i = 0; i < px.size();) {
        const int mean = opaque ? opacity : 100 - opacity;
        const size_t run = 1 + rng() % static_cast<unsigned>(std::max(1, mean * 24 / 50));
        for (size_t k = 0; k < run && i < px.size(); ++k, ++i)
            if (opaque) px[i] = opaquePixel(rng);
        opaque = !opaque;
    }
    return px;
}

Bitmap* bitmapOf(const std::vector<uint16_t>& px, int w, int h) {
    Bitmap* b = resNewBitmap(w, h, 16);
    b->transparent = kKey;
    std::memcpy(b->pixels, px.data(), px.size() * sizeof(uint16_t));
    return b;
}

Bitmap* keyedImage(int w, int h, int opacity, unsigned seed) {
    return bitmapOf(keyedPixels(w, h, opacity, 1, seed), w, h);
}

std::vector<uint16_t> screenPixels(unsigned seed) {
    std::vector<uint16_t> px(static_cast<size_t>(kScreenW) * kScreenH);
    std::mt19937 rng(seed);
    for (uint16_t& p : px) p = static_cast<uint16_t>(rng() & 0x7FFF);
    return px;
}

// One keyed sprite case of the blit benchmarks: the image as a bitmap and
// as SDL surfaces, over the same destination pixels.
struct BlitCase {
    int w, h;
    int x, y;   // where the sprite goes: inside the screen, or over two edges
    std::vector<uint16_t> image;
    std::vector<uint16_t> background = screenPixels(7);
    // One copy of the image per vector unit: what a blit works out once from
    // an image (its table) is made for the unit in use, and a game uses one
    // unit all along, so the units, timed in turn, each keep their own.
    Bitmap* bitmaps[BITS_KEY_AVX512 + 1] = {};
    Bitmap* destination = nullptr;
    Sprite sprite{};

    explicit BlitCase(const benchmark::State& state)
        : w(static_cast<int>(state.range(0))), h(static_cast<int>(state.range(1))),
          x(state.range(4) ? -w / 3 : (w + kBlitX <= kScreenW ? kBlitX : 0)),
          y(state.range(4) ? kScreenH - 2 * h / 3 : kBlitY),
          image(keyedPixels(w, h, static_cast<int>(state.range(2)), static_cast<int>(state.range(3)), 3)) {
        for (Bitmap*& b : bitmaps) b = bitmapOf(image, w, h);
        destination = resNewBitmap(kScreenW, kScreenH, 16);
        restore();
        sprite.mark = kSpriteMark;
        sprite.image = bitmaps[0];
        sprite.transparent = kKey;
        sprite.flags = SPR_KEYED;
        rectSet(&sprite.rect, x, y, x + w - 1, y + h - 1);
    }
    ~BlitCase() {
        for (Bitmap* b : bitmaps) resFreeBitmap(b);
        resFreeBitmap(destination);
    }
    void restore() { std::memcpy(destination->pixels, background.data(), background.size() * sizeof(uint16_t)); }
    // A blit on the given unit, of its own copy of the image.
    void blit(BitsKeyUnit unit) {
        sprite.image = bitmaps[unit];
        bitsBlit(destination, &sprite, nullptr);
    }
    const uint16_t* result() const { return reinterpret_cast<const uint16_t*>(destination->pixels); }
    size_t pixelCount() const { return background.size(); }
};

// The vector units the keyed blit is measured on: every one this processor
// has (players' machines have SSE2 at least, most AVX2, some AVX-512).
std::vector<BitsKeyUnit> blitUnits() {
    std::vector<BitsKeyUnit> units;
    for (BitsKeyUnit unit : {BITS_KEY_SSE2, BITS_KEY_AVX2, BITS_KEY_AVX512})
        if (bitsKeyUnitAvailable(unit)) units.push_back(unit);
    return units;
}

const char* unitName(BitsKeyUnit unit) {
    switch (unit) {
    case BITS_KEY_PLAIN: return "plain";
    case BITS_KEY_SSE2: return "SSE2";
    case BITS_KEY_AVX2: return "AVX2";
    case BITS_KEY_AVX512: return "AVX-512";
    }
    return "?";
}

const char* patternName(int pattern) {
    switch (pattern) {
    case 0: return "runs";
    case 1: return "noise";
    case kPatternFigure: return "figure";
    case kPatternCursor: return "cursor";
    case kPatternHead: return "head";
    case kPatternProp: return "prop";
    }
    return "?";
}

bool realistic(int pattern) { return pattern >= kPatternFigure; }

// Every size and pattern unclipped, then all but 32x32 again over two edges
// (items count the sprite's pixels, clipped or not); then the realistic
// sprites, unclipped and clipped.
void blitCases(benchmark::internal::Benchmark* b) {
    const std::pair<int, int> sizes[] = {{32, 32}, {64, 64}, {200, 150}, {37, 29}, {99, 70}};
    for (int clip : {0, 1})
        for (auto [w, h] : sizes) {
            if (clip && w % 32 == 0 && w != 64) continue;
            for (int pattern : {0, 1})
                for (int opacity : {20, 50, 90}) b->Args({w, h, opacity, pattern, clip});
            b->Args({w, h, 100, kPatternFigure, clip});
        }
    const int realisticSprites[][3] = {
        {200, 150, kPatternFigure}, {32, 32, kPatternCursor}, {160, 120, kPatternHead}, {512, 64, kPatternProp}};
    for (int clip : {0, 1})
        for (const auto& s : realisticSprites) b->Args({s[0], s[1], 100, s[2], clip});
    b->ArgNames({"w", "h", "opacity", "pattern", "clip"});
}

// What one blit case measured: per unit, its time and its speed-up over
// SDL's colour key and SDL's run-length blit.
struct BlitResult {
    std::string name;
    bool realistic = false;
    std::vector<BitsKeyUnit> units;
    std::vector<double> ns, overKey, overRle;
    double keyNs = 0.0, rleNs = 0.0;
    // Realistic sprites only: memcpy of the visible rows whole, and of only
    // their opaque stretches; and SDL's run-length blit over each (the most
    // any blit moving those bytes could beat it by).
    double rowsNs = 0.0, stretchesNs = 0.0, rleOverRows = 0.0, rleOverStretches = 0.0;
};

// The physical limits of a keyed blit of one case: what is copied at the
// least. A blit that reads the whole rows does at least a memcpy of them; a
// run-length blit (SDL's) copies at least the opaque stretches, each a copy
// of its own. Both over the sprite's visible part, to the destination.
struct CopyLimits {
    struct Stretch {
        size_t to, from, count;   // destination and source pixel offsets, pixels
    };
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the visible part, in the image's columns and rows
    size_t dstStart = 0;                  // the destination offset of its first pixel
    std::vector<Stretch> stretches;
    explicit CopyLimits(const BlitCase& c) {
        x0 = std::max(0, -c.x), y0 = std::max(0, -c.y);
        x1 = std::min(c.w, kScreenW - c.x), y1 = std::min(c.h, kScreenH - c.y);
        dstStart = static_cast<size_t>(c.y + y0) * kScreenW + static_cast<size_t>(c.x + x0);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1;) {
                const uint16_t* row = &c.image[static_cast<size_t>(y) * c.w];
                if (row[x] == kKey) {
                    ++x;
                    continue;
                }
                const int first = x;
                while (x < x1 && row[x] != kKey) ++x;
                stretches.push_back({static_cast<size_t>(c.y + y) * kScreenW + static_cast<size_t>(c.x + first),
                                     static_cast<size_t>(y) * c.w + static_cast<size_t>(first),
                                     static_cast<size_t>(x - first)});
            }
    }
    void rows(BlitCase& c) const {
        uint16_t* d = reinterpret_cast<uint16_t*>(c.destination->pixels) + dstStart;
        const uint16_t* s = c.image.data() + static_cast<size_t>(y0) * c.w + x0;
        for (int y = y0; y < y1; ++y, d += kScreenW, s += c.w)
            std::memcpy(d, s, sizeof(uint16_t) * static_cast<size_t>(x1 - x0));
        benchmark::ClobberMemory();
    }
    void opaque(BlitCase& c) const {
        auto* d = reinterpret_cast<uint16_t*>(c.destination->pixels);
        const uint16_t* s = c.image.data();
        for (const Stretch& r : stretches) std::memcpy(d + r.to, s + r.from, sizeof(uint16_t) * r.count);
        benchmark::ClobberMemory();
    }
};
std::vector<BlitResult> gBlitResults;

void BM_KeyedBlit(benchmark::State& state) {
    BlitCase c(state);
    platform::SdlKeyedBlitBaseline sdlKey(c.image.data(), c.w, c.h, kKey, false, kScreenW, kScreenH);
    platform::SdlKeyedBlitBaseline sdlRle(c.image.data(), c.w, c.h, kKey, true, kScreenW, kScreenH);
    if (!sdlKey.ok() || !sdlRle.ok()) {
        state.SkipWithError("SDL could not build the surfaces");
        return;
    }
    // Every blitter over the same pixels must agree exactly before the
    // speeds mean anything: each unit against both of SDL's blits.
    sdlKey.setDestination(c.background.data());
    sdlRle.setDestination(c.background.data());
    if (!sdlKey.blit(c.x, c.y) || !sdlRle.blit(c.x, c.y) || sdlKey.destination() != sdlRle.destination()) {
        state.SkipWithError("SDL's colour-key and run-length blits give different pixels");
        gDifferent = true;
        return;
    }
    const std::vector<uint16_t> expected = sdlKey.destination();
    const std::vector<BitsKeyUnit> units = blitUnits();
    // Twice each: the first blit of an image goes over its rows, the next
    // ones through the table worked out from it.
    for (BitsKeyUnit unit : units) {
        bitsKeyUseUnit(unit);
        for (const char* which : {"first", "second"}) {
            c.restore();
            c.blit(unit);
            if (std::memcmp(expected.data(), c.result(), c.pixelCount() * sizeof(uint16_t)) != 0) {
                state.SkipWithError((std::string("the ") + which + " bitsBlit on " + unitName(unit) +
                                     " and SDL give different pixels").c_str());
                gDifferent = true;
                return;
            }
        }
    }
    std::vector<bench::Batch> sides;
    for (BitsKeyUnit unit : units)
        sides.push_back([&c, unit](int n) {
            bitsKeyUseUnit(unit);
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) {
                c.blit(unit);
                benchmark::ClobberMemory();
            }
            return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        });
    sides.push_back(bench::timedBatch([&] { sdlKey.blit(c.x, c.y); }));
    sides.push_back(bench::timedBatch([&] { sdlRle.blit(c.x, c.y); }));
    const int pattern = static_cast<int>(state.range(3));
    const CopyLimits limits(c);
    if (realistic(pattern)) {
        sides.push_back(bench::timedBatch([&] { limits.rows(c); }));
        sides.push_back(bench::timedBatch([&] { limits.opaque(c); }));
    }
    bench::PairedResult paired;
    for (auto _ : state) paired = bench::runPaired(sides);
    const size_t key = units.size(), rle = units.size() + 1, rows = units.size() + 2, opaque = units.size() + 3;
    BlitResult r;
    r.name = std::string(patternName(pattern)) + (realistic(pattern) ? "" : " " + std::to_string(state.range(2)) + "%") +
             " " + std::to_string(c.w) + "x" + std::to_string(c.h) + (state.range(4) ? " clipped" : "");
    r.realistic = realistic(pattern);
    r.units = units;
    for (size_t u = 0; u < units.size(); ++u) {
        r.ns.push_back(paired.perCallNs[u]);
        r.overKey.push_back(paired.ratioOf(u, key));
        r.overRle.push_back(paired.ratioOf(u, rle));
        state.counters[std::string(unitName(units[u])) + "_x_key"] = paired.ratioOf(u, key);
        state.counters[std::string(unitName(units[u])) + "_x_rle"] = paired.ratioOf(u, rle);
    }
    r.keyNs = paired.perCallNs[key];
    r.rleNs = paired.perCallNs[rle];
    if (realistic(pattern)) {
        r.rowsNs = paired.perCallNs[rows];
        r.stretchesNs = paired.perCallNs[opaque];
        r.rleOverRows = paired.ratioOf(rows, rle);
        r.rleOverStretches = paired.ratioOf(opaque, rle);
    }
    gBlitResults.push_back(r);
    bitsKeyUseUnit(units.back());
}

// The table of every blit case and, per unit, the lowest speed-ups against
// the goals.
void printBlitTable() {
    if (gBlitResults.empty()) return;
    const std::vector<BitsKeyUnit>& units = gBlitResults.front().units;
    std::printf("\nkeyed blit: ns per blit, and speed-up over SDL's colour key / SDL's run-length blit\n");
    std::printf("(medians of alternated rounds)\n%-26s", "case");
    for (BitsKeyUnit u : units) std::printf(" | %-7s %8s %6s %5s", unitName(u), "ns", "xkey", "xRLE");
    std::printf(" | %9s %9s\n", "SDL key", "SDL RLE");
    for (const BlitResult& r : gBlitResults) {
        std::printf("%-26s", r.name.c_str());
        for (size_t u = 0; u < r.units.size(); ++u)
            std::printf(" | %-7s %8.0f %6.2f %5.2f", "", r.ns[u], r.overKey[u], r.overRle[u]);
        std::printf(" | %9.0f %9.0f\n", r.keyNs, r.rleNs);
    }
    std::printf("\nrealistic sprites against the least a copy of them moves: ns of a memcpy of the visible rows\n"
                "whole and of only their opaque stretches (one memcpy each), and SDL's run-length blit over\n"
                "each: where it is below 1.5x, the bytes' plain copy cannot reach 1.5x SDL RLE that way\n");
    std::printf("%-26s | %9s %11s | %9s %11s\n", "case", "rows ns", "stretches ns", "RLE/rows", "RLE/stretch");
    for (const BlitResult& r : gBlitResults)
        if (r.realistic)
            std::printf("%-26s | %9.0f %11.0f | %9.2f %11.2f\n", r.name.c_str(), r.rowsNs, r.stretchesNs,
                        r.rleOverRows, r.rleOverStretches);
    for (size_t u = 0; u < units.size(); ++u) {
        double lowKey = 1e9, lowRle = 1e9;
        std::string lowKeyCase, lowRleCase;
        int keyMet = 0, rleMet = 0, realisticCount = 0;
        for (const BlitResult& r : gBlitResults) {
            if (r.overKey[u] < lowKey) lowKey = r.overKey[u], lowKeyCase = r.name;
            keyMet += r.overKey[u] >= 6.0;
            if (!r.realistic) continue;
            ++realisticCount;
            rleMet += r.overRle[u] >= 1.5;
            if (r.overRle[u] < lowRle) lowRle = r.overRle[u], lowRleCase = r.name;
        }
        std::printf("%s: >= 6x SDL colour key in %d of %zu cases (lowest %.2fx, %s); >= 1.5x SDL RLE on %d of %d "
                    "realistic sprites (lowest %.2fx, %s)\n",
                    unitName(units[u]), keyMet, gBlitResults.size(), lowKey, lowKeyCase.c_str(), rleMet,
                    realisticCount, lowRle, lowRleCase.c_str());
    }
}

// The keyed copy alone on each vector unit this processor has, over the same
// rows a 200x150 blit copies: 0 plain, 1 SSE2, 2 AVX2, 3 AVX-512.
void BM_KeyedCopyUnit(benchmark::State& state) {
    const auto unit = static_cast<BitsKeyUnit>(state.range(5));
    BlitCase c(state);
    uint16_t* d = reinterpret_cast<uint16_t*>(c.destination->pixels) + kBlitY * kScreenW + kBlitX;
    for (auto _ : state) {
        bitsKeyRows16On(unit, d, kScreenW, c.image.data(), static_cast<size_t>(c.w), c.w, c.h, kKey);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.w * c.h);
}
void unitArgs(benchmark::internal::Benchmark* b) {
    for (BitsKeyUnit unit : {BITS_KEY_PLAIN, BITS_KEY_SSE2, BITS_KEY_AVX2, BITS_KEY_AVX512})
        if (bitsKeyUnitAvailable(unit)) b->Args({200, 150, 50, 0, 0, unit});
    b->ArgNames({"w", "h", "opacity", "pattern", "clip", "unit"});
}

// A 512x480 black plane with 100 keyed 48x48 sprites, of which every tenth
// moves back and forth by three pixels each pass.
struct ComposeScene {
    Engine engine;
    int index = backOpenPlane(-1, ShortRect{0, 0, kScreenH - 1, kScreenW - 1});
    Plane* plane = nullptr;
    std::vector<Bitmap*> images;
    std::vector<Sprite*> sprites;
    int tick = 0;

    ComposeScene() {
        backShowPlane(0, index);
        plane = backPlane(index);
        compose();
        std::mt19937 rng(1);
        for (int i = 0; i < 100; ++i) {
            images.push_back(keyedImage(48, 48, 60, static_cast<unsigned>(i)));
            sprites.push_back(sprCreate(index, static_cast<int>(rng() % 464), static_cast<int>(rng() % 432), 512,
                                        512, images.back()));
        }
        compose();
    }
    ~ComposeScene() {
        backClosePlane(index);
        for (Bitmap* b : images) resFreeBitmap(b);
    }
    void compose() {
        sprCollectDirty(plane);
        sprRedraw();
    }
    void pass() {
        ++tick;
        for (int i = 0; i < 10; ++i) {
            Sprite* s = sprites[static_cast<size_t>(i * 10)];
            sprMove(s, s->x + (tick % 2 ? 3 : -3), s->y);
        }
        // The headless display keeps what was presented; only this pass counts.
        engine.hp.display().clearPresented();
        compose();
    }
};

// The ratios the compose and room benchmarks print after the table.
std::vector<std::string> gRatioLines;

// The rectangles a few compose passes present, to copy them in the baseline.
std::vector<std::vector<platform::ScreenRect>> dirtyRectsOf(ComposeScene& scene, int passes) {
    std::vector<std::vector<platform::ScreenRect>> out;
    for (int i = 0; i < passes; ++i) {
        scene.pass();
        out.push_back(scene.engine.hp.display().presented());
    }
    return out;
}

// A compose pass against what copying its dirty area costs at the least: a
// memcpy of the very rectangles the passes present, row by row.
void BM_ComposePass(benchmark::State& state) {
    ComposeScene scene;
    const std::vector<std::vector<platform::ScreenRect>> passes = dirtyRectsOf(scene, 2);
    std::vector<uint16_t> src = screenPixels(1), dst(src.size());
    constexpr int pitch = kScreenW + 128;   // the window is wider than the play area
    src.resize(static_cast<size_t>(pitch) * kScreenH);
    dst.resize(src.size());
    size_t pass = 0;
    int64_t dirty = 0;
    for (const platform::ScreenRect& r : passes[0]) dirty += int64_t{r.w} * r.h;
    auto copyDirty = [&] {
        for (const platform::ScreenRect& r : passes[pass]) {
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(&dst[static_cast<size_t>(y) * pitch + r.x], &src[static_cast<size_t>(y) * pitch + r.x],
                            sizeof(uint16_t) * static_cast<size_t>(r.w));
        }
        pass = (pass + 1) % passes.size();
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    };
    bench::PairedResult paired;
    for (auto _ : state) paired = bench::runPaired({bench::timedBatch([&] { scene.pass(); }), bench::timedBatch(copyDirty)});
    state.counters["dirty_px"] = static_cast<double>(dirty);
    state.counters["x_memcpy"] = paired.ratioOf(1, 0);
    char line[160];
    std::snprintf(line, sizeof line, "compose pass / memcpy of its dirty area: %.2fx (%.1f us against %.1f us)",
                  paired.ratioOf(1, 0), paired.perCallNs[0] / 1000.0, paired.perCallNs[1] / 1000.0);
    gRatioLines.push_back(line);
}
BENCHMARK(BM_ComposePass)->Iterations(1);

// The full redraw a plane gets when shown, with 100 sprites over it.
void BM_ComposeFullScreen(benchmark::State& state) {
    Engine engine;
    const int index = backOpenPlane(-1, ShortRect{0, 0, kScreenH - 1, kScreenW - 1});
    backShowPlane(0, index);
    Plane* plane = backPlane(index);
    std::vector<Bitmap*> images;
    std::mt19937 rng(2);
    for (int i = 0; i < 100; ++i) {
        images.push_back(keyedImage(64, 64, 70, static_cast<unsigned>(i)));
        sprCreate(index, static_cast<int>(rng() % 448), static_cast<int>(rng() % 416), 512, 512, images.back());
    }
    for (auto _ : state) {
        sprRedrawAll(plane, 0, 0);
        sprCollectDirty(plane);
        sprRedraw();
        engine.hp.display().clearPresented();
    }
    backClosePlane(index);
    for (Bitmap* b : images) resFreeBitmap(b);
}
BENCHMARK(BM_ComposeFullScreen);

// A room change: the room's picture, zlib-packed in the archive as the game
// ships them, read (inflated on the fly into its bitmap by the streaming
// reader pictures use), opened on a plane and composed to the window. Each
// change starts with the picture out of the cache, as after walking in from
// another room.
constexpr int kRoomPicture = 60100;

struct RoomData {
    fs::path dir = fs::temp_directory_path() / ("quorvane-gfx-bench-" + std::to_string(::getpid()));
    std::vector<uint16_t> pixels = mk::scenePixels(kScreenW, kScreenH, 5);
    mk::Bytes packed;   // the archive entry's packed bytes
    RoomData() {
        mk::TgaSpec picture;
        picture.pixels = pixels;
        mk::DataBuilder data;
        const mk::Bytes file = mk::tgaBytes(picture);
        data.add(mk::TYPE_PIC, kRoomPicture, file, 0, mk::Packing::Zlib);
        data.writeInstalled(dir.string());
        packed = mk::zlibPack(file);
    }
    ~RoomData() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

// The play area of the window as shown, against the picture.
bool windowShows(platform::HeadlessPlatform& hp, const std::vector<uint16_t>& pixels) {
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            if (hp.display().pixel(64 + x, y) != pixels[static_cast<size_t>(y) * kScreenW + x]) return false;
    return true;
}

// zlib's own uncompress of the packed picture and a memcpy of its pixels to
// the window: the least a room change can cost. False when it does not give
// the picture.
struct ZlibBaseline {
    const RoomData& room;
    mk::Bytes file;
    std::vector<uint16_t> window;
    explicit ZlibBaseline(const RoomData& r) : room(r), file(18 + r.pixels.size() * 2), window(r.pixels.size()) {}
    bool once() {
        uLongf size = static_cast<uLongf>(file.size());
        const int result = uncompress(file.data(), &size, room.packed.data(), static_cast<uLong>(room.packed.size()));
        std::memcpy(window.data(), file.data() + 18, window.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
        return result == Z_OK && size == file.size();
    }
    bool gives() {
        // The file stores the bottom row first: compare row by row.
        bool same = once();
        for (int y = 0; same && y < kScreenH; ++y)
            same = std::memcmp(&window[static_cast<size_t>(kScreenH - 1 - y) * kScreenW],
                               &room.pixels[static_cast<size_t>(y) * kScreenW], kScreenW * sizeof(uint16_t)) == 0;
        return same;
    }
};

void BM_RoomChange(benchmark::State& state) {
    RoomData room;
    ZlibBaseline zlib(room);
    if (!zlib.gives()) {
        state.SkipWithError("zlib's uncompress does not give the picture");
        gDifferent = true;
        return;
    }
    Engine engine;
    engine.hp.settings().set("QUORVANE_DATA", room.dir.string());
    gfxRegisterResourceReaders();
    resInit();
    const ShortRect view{0, 0, kScreenH - 1, kScreenW - 1};
    auto change = [&] {
        const int index = backOpenPlane(kRoomPicture, view);
        backShowPlane(0, index);
        sprCollectDirty(backPlane(index));
        sprRedraw();
        return index;
    };
    // The frame must show the picture before its speed means anything.
    backClosePlane(change());
    resPurge(kRoomPicture, RES_PIC);
    if (!windowShows(engine.hp, room.pixels)) {
        state.SkipWithError("the room's first frame does not show its picture");
        gDifferent = true;
    }
    platform::HeadlessDisplay& display = engine.hp.display();
    int index = change();
    // Each change timed on its own: the picture leaves the cache and the
    // window is cleared between changes, outside the time.
    auto changes = [&](int n) {
        double ns = 0.0;
        for (int i = 0; i < n; ++i) {
            backClosePlane(index);
            resPurge(kRoomPicture, RES_PIC);
            std::memset(display.pixels(), 0,
                        sizeof(uint16_t) * static_cast<size_t>(display.pitchPixels()) * display.height());
            display.clearPresented();
            const auto start = std::chrono::steady_clock::now();
            index = change();
            benchmark::ClobberMemory();
            ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        }
        return ns;
    };
    bench::PairedResult paired;
    for (auto _ : state) paired = bench::runPaired({changes, bench::timedBatch([&] { zlib.once(); })}, 21, 2e6);
    if (!gDifferent && !windowShows(engine.hp, room.pixels)) {
        state.SkipWithError("the last room change does not show the picture");
        gDifferent = true;
    }
    backClosePlane(index);
    resShutdown();
    state.counters["x_zlib"] = paired.ratioOf(1, 0);
    state.counters["packed_bytes"] = static_cast<double>(room.packed.size());
    char line[200];
    std::snprintf(line, sizeof line,
                  "room change / (zlib uncompress + memcpy): %.2fx (%.0f us against %.0f us; goal: within 1.20x)",
                  paired.ratioOf(1, 0), paired.perCallNs[0] / 1000.0, paired.perCallNs[1] / 1000.0);
    gRatioLines.push_back(line);
}
BENCHMARK(BM_RoomChange)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each case is one paired measurement (its rounds inside).
    benchmark::RegisterBenchmark("BM_KeyedBlit", BM_KeyedBlit)->Apply(blitCases)->Iterations(1);
    benchmark::RegisterBenchmark("BM_KeyedCopyUnit", BM_KeyedCopyUnit)->Apply(unitArgs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printBlitTable();
    for (const std::string& line : gRatioLines) std::printf("%s\n", line.c_str());
    return gDifferent ? 1 : 0;
}
