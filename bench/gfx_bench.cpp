// Compositor and blitter speed on the headless screen.
//   gfx_bench --benchmark_min_time=0.2
// Figures worth comparing, each pair in one run:
// - BM_KeyedBlit against BM_SdlKeyedBlit (SDL_BlitSurface with a colour key)
//   and BM_SdlKeyedBlitRle (the same with SDL's run-length acceleration), for
//   the same image over the same destination; the SDL runs first check that
//   both give the same pixels and fail when they do not. BM_KeyedBlit runs
//   once per vector unit (AVX2 and, where the processor has it, AVX-512:
//   most players have AVX2 only).
// - BM_ComposePass (100 sprites, 10 moving) against BM_MemcpyDirtyArea, a
//   memcpy of exactly the rectangles that pass shows on the window.
// - BM_RoomChange (a zlib-packed 512x480 room picture from the archive to the
//   first composed frame on the window) against BM_ZlibUncompressPlusCopy
//   (zlib's uncompress of the same packed bytes and a memcpy of the picture).
// Image patterns: 0 runs (opaque and transparent stretches, as drawn cels
// have), 1 noise (every pixel opaque or not at random, the worst case for
// run-length encoding and for branches), 2 a figure made by the test-data
// builder (long opaque runs between margins; the opacity does not apply).
// Sizes include widths that are not a multiple of a vector, and clip 1 puts
// the sprite over the screen's left and bottom edges.
#include <cstring>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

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

// 555 pixels of which `opacity` percent are opaque, the rest the key; or the
// builder's figure.
std::vector<uint16_t> keyedPixels(int w, int h, int opacity, int pattern, unsigned seed) {
    if (pattern == kPatternFigure) return mk::figurePixels(w, h, kKey);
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
    Bitmap* bitmap = nullptr;
    Bitmap* destination = nullptr;
    Sprite sprite{};

    explicit BlitCase(const benchmark::State& state)
        : w(static_cast<int>(state.range(0))), h(static_cast<int>(state.range(1))),
          x(state.range(4) ? -w / 3 : kBlitX), y(state.range(4) ? kScreenH - 2 * h / 3 : kBlitY),
          image(keyedPixels(w, h, static_cast<int>(state.range(2)), static_cast<int>(state.range(3)), 3)) {
        bitmap = bitmapOf(image, w, h);
        destination = resNewBitmap(kScreenW, kScreenH, 16);
        std::memcpy(destination->pixels, background.data(), background.size() * sizeof(uint16_t));
        sprite.mark = kSpriteMark;
        sprite.image = bitmap;
        sprite.transparent = kKey;
        sprite.flags = SPR_KEYED;
        rectSet(&sprite.rect, x, y, x + w - 1, y + h - 1);
    }
    ~BlitCase() {
        resFreeBitmap(bitmap);
        resFreeBitmap(destination);
    }
    void blit() { bitsBlit(destination, &sprite, nullptr); }
    const uint16_t* result() const { return reinterpret_cast<const uint16_t*>(destination->pixels); }
    size_t pixelCount() const { return background.size(); }
};

// The vector units BM_KeyedBlit runs on: AVX2 and AVX-512 where there,
// else the widest this processor has.
std::vector<BitsKeyUnit> blitUnits() {
    std::vector<BitsKeyUnit> units;
    for (BitsKeyUnit unit : {BITS_KEY_AVX2, BITS_KEY_AVX512})
        if (bitsKeyUnitAvailable(unit)) units.push_back(unit);
    if (units.empty()) units.push_back(BITS_KEY_SSE2);
    return units;
}

// Every size and pattern unclipped, then all but 32x32 again over two edges
// (items count the sprite's pixels, clipped or not); with units, once per
// vector unit.
void blitCases(benchmark::internal::Benchmark* b, bool units) {
    const std::pair<int, int> sizes[] = {{32, 32}, {64, 64}, {200, 150}, {37, 29}, {99, 70}};
    std::vector<std::vector<int64_t>> cases;
    for (int clip : {0, 1})
        for (auto [w, h] : sizes) {
            if (clip && w % 32 == 0 && w != 64) continue;
            for (int pattern : {0, 1})
                for (int opacity : {20, 50, 90}) cases.push_back({w, h, opacity, pattern, clip});
            cases.push_back({w, h, 100, kPatternFigure, clip});
        }
    for (auto& args : cases) {
        if (!units) {
            b->Args(args);
            continue;
        }
        for (BitsKeyUnit unit : blitUnits()) {
            args.resize(5);
            args.push_back(unit);
            b->Args(args);
        }
    }
    if (units)
        b->ArgNames({"w", "h", "opacity", "pattern", "clip", "unit"});
    else
        b->ArgNames({"w", "h", "opacity", "pattern", "clip"});
}

void BM_KeyedBlit(benchmark::State& state) {
    bitsKeyUseUnit(static_cast<BitsKeyUnit>(state.range(5)));
    BlitCase c(state);
    for (auto _ : state) {
        c.blit();
        benchmark::DoNotOptimize(c.destination->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.w * c.h);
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

void sdlKeyedBlit(benchmark::State& state, bool rle) {
    BlitCase c(state);
    platform::SdlKeyedBlitBaseline sdl(c.image.data(), c.w, c.h, kKey, rle, kScreenW, kScreenH);
    if (!sdl.ok()) {
        state.SkipWithError("SDL could not build the surfaces");
        return;
    }
    // Both blitters over the same pixels must agree exactly before their
    // speeds mean anything.
    sdl.setDestination(c.background.data());
    c.blit();
    if (!sdl.blit(c.x, c.y) ||
        std::memcmp(sdl.destination().data(), c.result(), c.pixelCount() * sizeof(uint16_t)) != 0) {
        state.SkipWithError("SDL's keyed blit and bitsBlit give different pixels");
        gDifferent = true;
        return;
    }
    for (auto _ : state) {
        sdl.blit(c.x, c.y);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.w * c.h);
}

void BM_SdlKeyedBlit(benchmark::State& state) { sdlKeyedBlit(state, false); }
void BM_SdlKeyedBlitRle(benchmark::State& state) { sdlKeyedBlit(state, true); }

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

void BM_ComposePass(benchmark::State& state) {
    ComposeScene scene;
    int64_t dirty = 0;
    for (auto _ : state) {
        scene.pass();
        for (const platform::ScreenRect& r : scene.engine.hp.display().presented()) dirty += int64_t{r.w} * r.h;
    }
    state.counters["dirty_px"] = benchmark::Counter(static_cast<double>(dirty), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComposePass);

// What copying the dirty area of one pass costs at the least: the very
// rectangles the compose passes above present, row by row.
void BM_MemcpyDirtyArea(benchmark::State& state) {
    std::vector<std::vector<platform::ScreenRect>> passes;
    {
        ComposeScene scene;
        for (int i = 0; i < 2; ++i) {
            scene.pass();
            passes.push_back(scene.engine.hp.display().presented());
        }
    }
    std::vector<uint16_t> src = screenPixels(1), dst(src.size());
    constexpr int pitch = kScreenW + 128;   // the window is wider than the play area
    src.resize(static_cast<size_t>(pitch) * kScreenH);
    dst.resize(src.size());
    size_t pass = 0;
    int64_t dirty = 0;
    for (auto _ : state) {
        for (const platform::ScreenRect& r : passes[pass]) {
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(&dst[static_cast<size_t>(y) * pitch + r.x], &src[static_cast<size_t>(y) * pitch + r.x],
                            sizeof(uint16_t) * static_cast<size_t>(r.w));
            dirty += int64_t{r.w} * r.h;
        }
        pass = (pass + 1) % passes.size();
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["dirty_px"] = benchmark::Counter(static_cast<double>(dirty), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MemcpyDirtyArea);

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
// ships them, read (inflated on the fly into its bitmap), opened on a plane
// and composed to the window. Each pass starts with the picture out of the
// cache, as after walking in from another room.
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

void BM_RoomChange(benchmark::State& state) {
    RoomData room;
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
    for (auto _ : state) {
        // The room left closes its plane, the new one opens and shows.
        backClosePlane(index);
        state.PauseTiming();
        resPurge(kRoomPicture, RES_PIC);
        std::memset(display.pixels(), 0, sizeof(uint16_t) * static_cast<size_t>(display.pitchPixels()) * display.height());
        display.clearPresented();
        state.ResumeTiming();
        index = change();
    }
    if (!gDifferent && !windowShows(engine.hp, room.pixels)) {
        state.SkipWithError("the last room change does not show the picture");
        gDifferent = true;
    }
    backClosePlane(index);
    resShutdown();
    state.SetBytesProcessed(state.iterations() * kScreenW * kScreenH * 2);
}
BENCHMARK(BM_RoomChange);

// The least a room change can cost: zlib's own uncompress of the same packed
// picture and a memcpy of its pixels to the window.
void BM_ZlibUncompressPlusCopy(benchmark::State& state) {
    RoomData room;
    mk::Bytes file(18 + room.pixels.size() * 2);
    std::vector<uint16_t> window(room.pixels.size());
    auto once = [&] {
        uLongf size = static_cast<uLongf>(file.size());
        const int result = uncompress(file.data(), &size, room.packed.data(), static_cast<uLong>(room.packed.size()));
        std::memcpy(window.data(), file.data() + 18, window.size() * sizeof(uint16_t));
        return result == Z_OK && size == file.size();
    };
    // The file stores the bottom row first: compare row by row.
    bool same = once();
    for (int y = 0; same && y < kScreenH; ++y)
        same = std::memcmp(&window[static_cast<size_t>(kScreenH - 1 - y) * kScreenW],
                           &room.pixels[static_cast<size_t>(y) * kScreenW], kScreenW * sizeof(uint16_t)) == 0;
    if (!same) {
        state.SkipWithError("zlib's uncompress does not give the picture");
        gDifferent = true;
        return;
    }
    for (auto _ : state) {
        once();
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenW * kScreenH * 2);
    state.counters["packed_bytes"] = static_cast<double>(room.packed.size());
}
BENCHMARK(BM_ZlibUncompressPlusCopy);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // In this order, so each blit and its SDL yardsticks are listed together.
    benchmark::RegisterBenchmark("BM_KeyedBlit", BM_KeyedBlit)->Apply([](auto* b) { blitCases(b, true); });
    benchmark::RegisterBenchmark("BM_SdlKeyedBlit", BM_SdlKeyedBlit)->Apply([](auto* b) { blitCases(b, false); });
    benchmark::RegisterBenchmark("BM_SdlKeyedBlitRle", BM_SdlKeyedBlitRle)->Apply([](auto* b) { blitCases(b, false); });
    benchmark::RegisterBenchmark("BM_KeyedCopyUnit", BM_KeyedCopyUnit)->Apply(unitArgs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gDifferent ? 1 : 0;
}
