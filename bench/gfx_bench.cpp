// Compositor and blitter speed on the headless screen.
//   gfx_bench --benchmark_min_time=0.2
// Figures worth comparing, each pair in one run:
// - BM_KeyedBlit against BM_SdlKeyedBlit (SDL_BlitSurface with a colour key)
//   and BM_SdlKeyedBlitRle (the same with SDL's run-length acceleration), for
//   the same image over the same destination; the SDL runs first check that
//   both give the same pixels and fail when they do not.
// - BM_ComposePass (100 sprites, 10 moving) against BM_MemcpyDirtyArea, a
//   memcpy of exactly the rectangles that pass shows on the window.
// - BM_CopyRectFullScreen against BM_MemcpyFullScreen (the physical limit).
// Image patterns: 0 runs (opaque and transparent stretches, as drawn cels
// have), 1 noise (every pixel opaque or not at random, the worst case for
// run-length encoding and for branches).
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advbits.h"
#include "dvelt/gfx/advbits_keyed.h"
#include "dvelt/res/advres.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_blit_baseline.h"

namespace {

constexpr int kScreenW = 512, kScreenH = 480;
constexpr int kBlitX = 10, kBlitY = 10;
constexpr uint16_t kKey = 0;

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

// 555 pixels of which `opacity` percent are opaque, the rest the key.
std::vector<uint16_t> keyedPixels(int w, int h, int opacity, int pattern, unsigned seed) {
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
    std::vector<uint16_t> image;
    std::vector<uint16_t> background = screenPixels(7);
    Bitmap* bitmap = nullptr;
    Bitmap* destination = nullptr;
    Sprite sprite{};

    explicit BlitCase(const benchmark::State& state)
        : w(static_cast<int>(state.range(0))), h(static_cast<int>(state.range(1))),
          image(keyedPixels(w, h, static_cast<int>(state.range(2)), static_cast<int>(state.range(3)), 3)) {
        bitmap = bitmapOf(image, w, h);
        destination = resNewBitmap(kScreenW, kScreenH, 16);
        std::memcpy(destination->pixels, background.data(), background.size() * sizeof(uint16_t));
        sprite.mark = kSpriteMark;
        sprite.image = bitmap;
        sprite.transparent = kKey;
        sprite.flags = SPR_KEYED;
        rectSet(&sprite.rect, kBlitX, kBlitY, kBlitX + w - 1, kBlitY + h - 1);
    }
    ~BlitCase() {
        resFreeBitmap(bitmap);
        resFreeBitmap(destination);
    }
    void blit() { bitsBlit(destination, &sprite, nullptr); }
    const uint16_t* result() const { return reinterpret_cast<const uint16_t*>(destination->pixels); }
    size_t pixelCount() const { return background.size(); }
};

void blitArgs(benchmark::internal::Benchmark* b) {
    for (int pattern : {0, 1})
        for (auto [w, h] : {std::pair{32, 32}, std::pair{64, 64}, std::pair{200, 150}})
            for (int opacity : {20, 50, 90}) b->Args({w, h, opacity, pattern});
    b->ArgNames({"w", "h", "opacity", "pattern"});
}

void BM_KeyedBlit(benchmark::State& state) {
    BlitCase c(state);
    for (auto _ : state) {
        c.blit();
        benchmark::DoNotOptimize(c.destination->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.w * c.h);
}
BENCHMARK(BM_KeyedBlit)->Apply(blitArgs);

// The keyed copy on each vector unit this processor has (bitsBlit takes the
// widest), for machines without the widest one: 0 plain, 1 SSE2, 2 AVX2, 3 AVX-512.
void BM_KeyedCopyUnit(benchmark::State& state) {
    const auto unit = static_cast<BitsKeyUnit>(state.range(4));
    BlitCase c(state);
    uint16_t* d = reinterpret_cast<uint16_t*>(c.destination->pixels) + kBlitY * kScreenW + kBlitX;
    for (auto _ : state) {
        bitsKeyRows16On(unit, d, kScreenW, c.image.data(), static_cast<size_t>(c.w), c.w, c.h, kKey);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.w * c.h);
}
// Registered from main, for the units this processor has.
void unitArgs(benchmark::internal::Benchmark* b) {
    for (BitsKeyUnit unit : {BITS_KEY_PLAIN, BITS_KEY_SSE2, BITS_KEY_AVX2, BITS_KEY_AVX512})
        if (bitsKeyUnitAvailable(unit))
            for (auto [w, h] : {std::pair{32, 32}, std::pair{200, 150}}) b->Args({w, h, 50, 0, unit});
    b->ArgNames({"w", "h", "opacity", "pattern", "unit"});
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
    if (!sdl.blit(kBlitX, kBlitY) ||
        std::memcmp(sdl.destination().data(), c.result(), c.pixelCount() * sizeof(uint16_t)) != 0) {
        state.SkipWithError("SDL's keyed blit and bitsBlit give different pixels");
        gDifferent = true;
        return;
    }
    for (auto _ : state) {
        sdl.blit(kBlitX, kBlitY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.w * c.h);
}

void BM_SdlKeyedBlit(benchmark::State& state) { sdlKeyedBlit(state, false); }
BENCHMARK(BM_SdlKeyedBlit)->Apply(blitArgs);

void BM_SdlKeyedBlitRle(benchmark::State& state) { sdlKeyedBlit(state, true); }
BENCHMARK(BM_SdlKeyedBlitRle)->Apply(blitArgs);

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

void BM_CopyRectFullScreen(benchmark::State& state) {
    Bitmap* a = resNewBitmap(kScreenW, kScreenH, 16);
    Bitmap* b = resNewBitmap(kScreenW, kScreenH, 16);
    Rect all;
    rectSet(&all, 0, 0, kScreenW - 1, kScreenH - 1);
    for (auto _ : state) {
        bitsCopyRect(a, b, &all);
        benchmark::DoNotOptimize(a->pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenW * kScreenH * 2);
    resFreeBitmap(a);
    resFreeBitmap(b);
}
BENCHMARK(BM_CopyRectFullScreen);

void BM_MemcpyFullScreen(benchmark::State& state) {
    std::vector<uint16_t> a(static_cast<size_t>(kScreenW) * kScreenH), b(a.size());
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size() * 2);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenW * kScreenH * 2);
}
BENCHMARK(BM_MemcpyFullScreen);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RegisterBenchmark("BM_KeyedCopyUnit", BM_KeyedCopyUnit)->Apply(unitArgs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gDifferent ? 1 : 0;
}
