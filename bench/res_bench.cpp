// Loading a 512x480x2 entry from an archive through the resource module,
// each case timed in alternation with zlib's own uncompress of the same
// packed bytes plus a memcpy (bench/paired.h); the ratios are printed after
// the table, so one run gives them.
// - BM_WholeEntryLoad: an entry loaded whole, as sounds and other raw
//   entries are (stored: read; zlib: inflated in one call).
// - BM_PictureLoad: a zlib-packed room picture read as pictures are, through
//   the streaming reader into its bitmap (the path of every room change).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "bench/paired.h"
#include "dvelt/gfx/gfxreaders.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/headless/headless_platform.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"

namespace fs = std::filesystem;
using namespace quorvane::mkdata;

namespace {

constexpr int kWidth = 512, kHeight = 480;
constexpr size_t kPictureBytes = kWidth * kHeight * 2;
constexpr int kPicture = 60100;

Bytes entryBytes() {
    Bytes b(kPictureBytes);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>((i / 2) % 97 + (i / 1024));
    return b;
}

const std::vector<uint16_t>& picturePixels() {
    static const std::vector<uint16_t> pixels = scenePixels(kWidth, kHeight, 5);
    return pixels;
}

Bytes pictureFile() {
    TgaSpec picture;
    picture.pixels = picturePixels();
    return tgaBytes(picture);
}

struct Engine {
    platform::HeadlessPlatform hp{{640, 480, 16, 64, platform::pinnedFontFolder()}};
    fs::path dir = fs::temp_directory_path() / ("quorvane-res-bench-" + std::to_string(::getpid()));
    Engine() {
        DataBuilder b;
        b.add(TYPE_SOUND, 1, entryBytes(), 0, Packing::Stored);
        b.add(TYPE_SOUND, 2, entryBytes(), 0, Packing::Zlib);
        b.add(TYPE_PIC, kPicture, pictureFile(), 0, Packing::Zlib);
        b.writeInstalled(dir.string());
        hp.settings().set("QUORVANE_DATA", dir.string());
        engSetPlatform(&hp.platform());
        memInit();
        appStartClock();
        appSetPlayArea(kWidth, kHeight, 16);
        gfxRegisterResourceReaders();
        resInit();
    }
    ~Engine() {
        resShutdown();
        engSetPlatform(nullptr);
        fs::remove_all(dir);
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

// Set when a load gave other bytes than the entry holds: the run then fails,
// so the smoke run of the test suite catches it.
bool gDifferent = false;
std::vector<std::string> gRatioLines;

// zlib's uncompress of the packed bytes and a memcpy of what it gave.
struct ZlibBaseline {
    Bytes packed, out, copy;
    explicit ZlibBaseline(const Bytes& plain) : packed(zlibPack(plain)), out(plain.size()), copy(plain.size()) {}
    bool once() {
        uLongf size = static_cast<uLongf>(out.size());
        const int rc = uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
        std::memcpy(copy.data(), out.data(), size);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        return rc == Z_OK && size == out.size();
    }
};

// Times n loads of the entry, each starting with it out of the cache.
bench::Batch loads(int number, int type) {
    return [number, type](int n) {
        double ns = 0.0;
        for (int i = 0; i < n; ++i) {
            resPurge(number, type);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(resGet(number, type));
            ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        }
        return ns;
    };
}

void report(benchmark::State& state, const char* what, const bench::PairedResult& paired) {
    state.counters["x_zlib"] = paired.ratioOf(1, 0);
    char line[200];
    std::snprintf(line, sizeof line, "%s / (zlib uncompress + memcpy): %.2fx (%.0f us against %.0f us)", what,
                  paired.ratioOf(1, 0), paired.perCallNs[0] / 1000.0, paired.perCallNs[1] / 1000.0);
    gRatioLines.push_back(line);
}

void wholeEntry(benchmark::State& state, int number, const char* what) {
    engine();
    static const Bytes expected = entryBytes();
    // The bytes must be the entry's before the speed means anything.
    resPurge(number, RES_SOUND);
    const void* loaded = resGet(number, RES_SOUND);
    if (!loaded || std::memcmp(loaded, expected.data(), expected.size()) != 0) {
        state.SkipWithError("the loaded bytes are not the entry's");
        gDifferent = true;
        return;
    }
    ZlibBaseline zlib(expected);
    bench::PairedResult paired;
    for (auto _ : state)
        paired = bench::runPaired({loads(number, RES_SOUND), bench::timedBatch([&] { zlib.once(); })}, 21, 2e6);
    report(state, what, paired);
}

void BM_WholeEntryLoadStored(benchmark::State& state) { wholeEntry(state, 1, "whole entry load, stored"); }
void BM_WholeEntryLoadZlib(benchmark::State& state) { wholeEntry(state, 2, "whole entry load, zlib"); }

// The picture as the streaming reader leaves it, against the builder's.
bool showsPicture(const Bitmap* b) {
    if (!b || b->width != kWidth || b->height != kHeight || b->depth != 16) return false;
    for (int y = 0; y < kHeight; ++y)
        if (std::memcmp(b->pixels + static_cast<size_t>(y) * b->bytesPerRow, &picturePixels()[size_t(y) * kWidth],
                        kWidth * 2) != 0)
            return false;
    return true;
}

void BM_PictureLoad(benchmark::State& state) {
    engine();
    resPurge(kPicture, RES_PIC);
    if (!showsPicture(static_cast<const Bitmap*>(resGet(kPicture, RES_PIC)))) {
        state.SkipWithError("the picture read is not the entry's");
        gDifferent = true;
        return;
    }
    ZlibBaseline zlib(pictureFile());
    bench::PairedResult paired;
    for (auto _ : state)
        paired = bench::runPaired({loads(kPicture, RES_PIC), bench::timedBatch([&] { zlib.once(); })}, 21, 2e6);
    if (!showsPicture(static_cast<const Bitmap*>(resGet(kPicture, RES_PIC)))) {
        state.SkipWithError("the last picture read is not the entry's");
        gDifferent = true;
    }
    report(state, "picture load through the streaming reader", paired);
}

} // namespace

BENCHMARK(BM_WholeEntryLoadStored)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeEntryLoadZlib)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& line : gRatioLines) std::printf("%s\n", line.c_str());
    return gDifferent ? 1 : 0;
}
