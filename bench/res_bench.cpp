// Loading a 512x480x2 picture entry from an archive (stored and zlib-packed)
// through the resource module, against zlib's own uncompress of the same
// bytes plus a memcpy. Reported side by side in one run so the ratio shows.
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/headless/headless_platform.h"
#include "tools/mkdata/data_builder.h"

namespace fs = std::filesystem;
using namespace quorvane::mkdata;

namespace {

constexpr size_t kPictureBytes = 512 * 480 * 2;

Bytes picturePixels() {
    Bytes b(kPictureBytes);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>((i / 2) % 97 + (i / 1024));
    return b;
}

struct Engine {
    platform::HeadlessPlatform hp{{640, 480, 16, 64, {}}};
    fs::path dir = fs::temp_directory_path() / ("quorvane-res-bench-" + std::to_string(::getpid()));
    Engine() {
        DataBuilder b;
        b.add(TYPE_SOUND, 1, picturePixels(), 0, Packing::Stored);
        b.add(TYPE_SOUND, 2, picturePixels(), 0, Packing::Zlib);
        b.writeInstalled(dir.string());
        hp.settings().set("QUORVANE_DATA", dir.string());
        engSetPlatform(&hp.platform());
        memInit();
        appStartClock();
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

bool holdsPicture(const void* data) {
    static const Bytes expected = picturePixels();
    return data && std::memcmp(data, expected.data(), expected.size()) == 0;
}

void loadEntry(benchmark::State& state, int number) {
    engine();
    // The bytes must be the entry's before the speed means anything, and
    // after the last load too.
    const void* loaded = resGet(number, RES_SOUND);
    bool same = holdsPicture(loaded);
    resPurge(number, RES_SOUND);
    for (auto _ : state) {
        loaded = resGet(number, RES_SOUND);
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        same = same && holdsPicture(loaded);
        state.ResumeTiming();
        resPurge(number, RES_SOUND);
    }
    if (!same) {
        state.SkipWithError("the loaded bytes are not the entry's");
        gDifferent = true;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPictureBytes));
}

void BM_ArchiveStored(benchmark::State& state) { loadEntry(state, 1); }
void BM_ArchiveZlib(benchmark::State& state) { loadEntry(state, 2); }

void BM_ZlibUncompressPlusCopy(benchmark::State& state) {
    Bytes plain = picturePixels();
    Bytes packed = zlibPack(plain);
    Bytes out(kPictureBytes), copy(kPictureBytes);
    uLongf checked = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &checked, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        checked != out.size() || !holdsPicture(out.data())) {
        state.SkipWithError("zlib's uncompress does not give the entry's bytes");
        gDifferent = true;
        return;
    }
    for (auto _ : state) {
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
        std::memcpy(copy.data(), out.data(), size);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPictureBytes));
}

} // namespace

BENCHMARK(BM_ArchiveStored);
BENCHMARK(BM_ArchiveZlib);
BENCHMARK(BM_ZlibUncompressPlusCopy);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gDifferent ? 1 : 0;
}
