// The movie player's per-frame cost: a 256x192 Video-1 movie decoded,
// converted to 555 and shown at double size through the movie control layer
// on the headless display, frame after frame on the virtual clock (nothing
// skipped), against a plain FFmpeg decode of the same file with nothing
// converted or shown (what `ffmpeg -f null` does). Both run in one process,
// repeated and interleaved so that a busy machine slows both alike, and the
// ratio of their medians is printed after the table. Goal: within 1.3x.
//   movie_bench [--benchmark_repetitions=N ...]
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/movie/movieplay.h"
#include "dvelt/movie/sfx.h"
#include "platform/ffmpeg/ffmpeg_decode.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/headless/headless_platform.h"
#include "platform/movie_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr int kFrames = 100;
// 25 fps makes a frame exactly 40 ms, so stepping the virtual clock by one
// frame per service never lets the player fall behind and skip.
constexpr int kFps = 25;
constexpr uint32_t kFrameMs = 1000 / kFps;
constexpr int kKeyInterval = 15;

// A picture with detail everywhere that drifts from frame to frame, so the
// inter frames carry real blocks (a solid colour would decode to nothing).
std::vector<std::vector<uint16_t>> driftingFrames() {
    std::vector<std::vector<uint16_t>> frames;
    for (int k = 0; k < kFrames; ++k) {
        std::vector<uint16_t> pixels(size_t(kWidth) * size_t(kHeight));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int u = x + 3 * k, v = y + k;
                const unsigned r = unsigned(u / 4 + v / 8) & 31u;
                const unsigned g = unsigned((u ^ v) / 3) & 31u;
                const unsigned b = unsigned(((u * v) >> 6) + k) & 31u;
                pixels[size_t(y) * size_t(kWidth) + size_t(x)] = uint16_t(r << 10 | g << 5 | b);
            }
        }
        frames.push_back(std::move(pixels));
    }
    return frames;
}

// The engine on the headless backend with FFmpeg movies and one written
// movie, made once for the whole run.
struct Engine {
    platform::HeadlessPlatform hp{{640, 480, 16, 64, {}}};
    platform::FfmpegMovieSources sources;
    std::string path;
    std::string error;

    Engine() {
        std::random_device seed;
        path = (fs::temp_directory_path() / ("quorvane-movie-bench-" + std::to_string(seed()) + ".avi")).string();
        platform::MovieWriteSpec spec;
        spec.codec = platform::MovieCodec::MsVideo1;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.fps = kFps;
        spec.keyInterval = kKeyInterval;
        if (!platform::movieWriteAvi(path, spec, driftingFrames(), {}, &error)) error = "cannot write: " + error;
        hp.setMovieSources(&sources);
        engSetPlatform(&hp.platform());
        hp.display().open("Quorvane");
        memInit();
        appStartClock();
        appSetPlayArea(512, 480, 356);
        appSetPlayAreaOrigin(64, 0);
        scrInit();
        sfxInit();
    }
    ~Engine() {
        sfxShutdown();
        scrShutdown();
        engSetPlatform(nullptr);
        std::error_code ignored;
        fs::remove(path, ignored);
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

void perFrame(benchmark::State& state, int64_t frames) {
    state.counters["per_frame"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MovieDecodeOnly(benchmark::State& state) {
    Engine& e = engine();
    if (!e.error.empty()) return state.SkipWithError(e.error.c_str());
    int64_t frames = 0;
    for (auto _ : state) {
        const int64_t n = platform::ffmpegDecodeAll(e.path);
        if (n != kFrames) return state.SkipWithError("the decode-only pass lost frames");
        frames += n;
    }
    perFrame(state, frames);
}

// Open double size, play to the end one frame per service, close at the end.
void BM_MovieDecodeConvertShowDouble(benchmark::State& state) {
    Engine& e = engine();
    if (!e.error.empty()) return state.SkipWithError(e.error.c_str());
    int64_t frames = 0;
    uint32_t t = 0;
    for (auto _ : state) {
        e.hp.clock().set(t);
        if (!sfxOpenMovie(e.path.c_str(), 0, 16, 0) || !sfxPlayMovie(1, 0, nullptr))
            return state.SkipWithError("the movie did not start");
        while (sfxIsMoviePlaying()) {
            sfxService();
            t += kFrameMs;
            e.hp.clock().set(t);
        }
        // Every frame shown, none skipped: otherwise this measures less work.
        if (mliState().skipped != 0 || mliState().presented != kFrames)
            return state.SkipWithError("the player skipped frames");
        frames += kFrames;
        state.PauseTiming();
        e.hp.display().clearPresented();
        state.ResumeTiming();
    }
    perFrame(state, frames);
}

BENCHMARK(BM_MovieDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieDecodeConvertShowDouble)->Unit(benchmark::kMillisecond);

// Prints the table as usual and keeps each benchmark's CPU time per
// iteration for the ratio: the median over the repetitions when there are
// several, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") median_[name] = run.GetAdjustedCPUTime();
            else if (run.run_type == Run::RT_Iteration) single_[name] = run.GetAdjustedCPUTime();
        }
    }
    double cpu(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end()) return it->second;
        auto it = single_.find(name);
        return it == single_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> median_, single_;
};

} // namespace

int main(int argc, char** argv) {
    // The two are compared under the same load: by default several short
    // repetitions, interleaved at random, their medians reported. Flags given
    // on the command line come later and win.
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=7", "--benchmark_min_time=0.3",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& d : defaults) args.push_back(d.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.cpu("BM_MovieDecodeOnly");
    const double ours = reporter.cpu("BM_MovieDecodeConvertShowDouble");
    if (base > 0.0 && ours > 0.0)
        std::printf("decode + convert + show double / decode only: %.2fx (goal: within 1.30x)\n", ours / base);
    benchmark::Shutdown();
    return 0;
}
