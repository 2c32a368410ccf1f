// Compositor and blitter speed on the headless screen.
//   gfx_bench --benchmark_min_time=0.2
// Figures worth comparing: BM_ComposePass (100 sprites, 10 moving) against
// BM_MemcpyDirtyArea of the same dirty pixels; BM_CopyRectFullScreen against
// BM_MemcpyFullScreen (the physical limit).
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "dvelt/advback.h"
#include "dvelt/advbits.h"
#include "dvelt/advres.h"
#include "dvelt/advsprt.h"
#include "dvelt/appclock.h"
#include "dvelt/appshell.h"
#include "dvelt/dirscrn.h"
#include "dvelt/engine.h"
#include "dvelt/memory.h"
#include "platform/headless/headless_platform.h"

namespace {

struct Engine {
    platform::HeadlessPlatform hp;
    Engine() {
        engSetPlatform(&hp.platform());
        memInit();
        appStartClock();
        appSetPlayArea(512, 480, 356);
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

// A keyed image whose share of opaque pixels is `opacity` percent.
Bitmap* keyedImage(int w, int h, int opacity, unsigned seed) {
    Bitmap* b = resNewBitmap(w, h, 16);
    std::mt19937 rng(seed);
    auto* px = reinterpret_cast<uint16_t*>(b->pixels);
    for (int i = 0; i < w * h; ++i) px[i] = static_cast<int>(rng() % 100) < opacity ? static_cast<uint16_t>(1 + rng() % 0x7FFE) : 0;
    return b;
}

void compose(Plane* plane) {
    sprCollectDirty(plane);
    sprRedraw();
}

void BM_ComposePass(benchmark::State& state) {
    Engine engine;
    const int index = backOpenPlane(-1, ShortRect{0, 0, 479, 511});
    backShowPlane(0, index);
    Plane* plane = backPlane(index);
    compose(plane);
    std::vector<Bitmap*> images;
    std::vector<Sprite*> sprites;
    std::mt19937 rng(1);
    for (int i = 0; i < 100; ++i) {
        images.push_back(keyedImage(48, 48, 60, static_cast<unsigned>(i)));
        sprites.push_back(sprCreate(index, static_cast<int>(rng() % 464), static_cast<int>(rng() % 432), 512, 512, images.back()));
    }
    compose(plane);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int i = 0; i < 10; ++i) {
            Sprite* s = sprites[static_cast<size_t>(i * 10)];
            sprMove(s, 40 + (s->x + 3 * (tick % 2 ? 1 : -1)) % 420, s->y);
        }
        compose(plane);
    }
    backClosePlane(index);
    for (Bitmap* b : images) resFreeBitmap(b);
}
BENCHMARK(BM_ComposePass);

// What copying the dirty area of one pass costs at the least: ten 48x48
// sprites, old and new place (about 51 by 48 each).
void BM_MemcpyDirtyArea(benchmark::State& state) {
    std::vector<uint16_t> src(512 * 480), dst(512 * 480);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            for (int y = 0; y < 48; ++y)
                std::memcpy(&dst[static_cast<size_t>(y + i * 40) * 512 + 100], &src[static_cast<size_t>(y + i * 40) * 512 + 100], 51 * 2);
        benchmark::DoNotOptimize(dst.data());
    }
}
BENCHMARK(BM_MemcpyDirtyArea);

// The full redraw a plane gets when shown, with 100 sprites over it.
void BM_ComposeFullScreen(benchmark::State& state) {
    Engine engine;
    const int index = backOpenPlane(-1, ShortRect{0, 0, 479, 511});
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
        compose(plane);
    }
    backClosePlane(index);
    for (Bitmap* b : images) resFreeBitmap(b);
}
BENCHMARK(BM_ComposeFullScreen);

void BM_KeyedBlit(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int opacity = static_cast<int>(state.range(2));
    Bitmap* dst = resNewBitmap(512, 480, 16);
    Bitmap* img = keyedImage(w, h, opacity, 3);
    Sprite s{};
    s.mark = kSpriteMark;
    s.image = img;
    s.flags = SPR_KEYED;
    rectSet(&s.rect, 10, 10, 10 + w - 1, 10 + h - 1);
    for (auto _ : state) {
        bitsBlit(dst, &s, nullptr);
        benchmark::DoNotOptimize(dst->pixels);
    }
    state.SetItemsProcessed(state.iterations() * w * h);
    resFreeBitmap(img);
    resFreeBitmap(dst);
}
BENCHMARK(BM_KeyedBlit)->Args({32, 32, 20})->Args({32, 32, 90})->Args({200, 150, 20})->Args({200, 150, 50})->Args({200, 150, 90});

void BM_CopyRectFullScreen(benchmark::State& state) {
    Bitmap* a = resNewBitmap(512, 480, 16);
    Bitmap* b = resNewBitmap(512, 480, 16);
    Rect all;
    rectSet(&all, 0, 0, 511, 479);
    for (auto _ : state) {
        bitsCopyRect(a, b, &all);
        benchmark::DoNotOptimize(a->pixels);
    }
    state.SetBytesProcessed(state.iterations() * 512 * 480 * 2);
    resFreeBitmap(a);
    resFreeBitmap(b);
}
BENCHMARK(BM_CopyRectFullScreen);

void BM_MemcpyFullScreen(benchmark::State& state) {
    std::vector<uint16_t> a(512 * 480), b(512 * 480);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size() * 2);
        benchmark::DoNotOptimize(a.data());
    }
    state.SetBytesProcessed(state.iterations() * 512 * 480 * 2);
}
BENCHMARK(BM_MemcpyFullScreen);

} // namespace

BENCHMARK_MAIN();
