// The movie player's per-frame cost: a 256x192 Video-1 movie decoded,
// converted to 555 and shown at double size through the movie control layer
// on the headless display, frame after frame on the virtual clock (nothing
// skipped), against a plain FFmpeg decode of the same file with nothing
// converted or shown (what `ffmpeg -f null` does). Both run in one process,
// repeated and interleaved so that a busy machine slows both alike, and the
// ratio of their medians is printed after the table. Goal: within 1.3x.
//
// One frame shown at once, as the sound tool's wave window does it: long
// 416x96 Video-1 movies with PCM sound (4,600 frames; key frames every 1,
// 30 and 300), frames picked by a seeded generator. (a) sfxShowMovieFrame on
// an open movie against plain FFmpeg seeking back to the key frame and
// decoding the video up to the frame, nothing converted (goal: within
// 1.3x); (b) open, show and close against the baseline opening and closing
// too (goal: under a 16-ms tick at key interval 30). Every shown frame is
// checked against the frame number the movie paints in it before timing.
// The physical limit beside both: a memcpy of one frame's bytes. Every movie
// here is written directly in Video-1 by the test-data builder's writer.
// With QUORVANE_BENCH_SMOKE set the movies are 320 frames long.
//   movie_bench [--benchmark_repetitions=N ...]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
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
#include "tools/mkdata/video1_writer.h"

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

// A silent Video-1 movie written directly: key frames every keyInterval,
// inter frames coding only the blocks that changed.
bool writeVideo1(const std::string& path, int width, int height, int fps, int keyInterval,
                 const std::vector<std::vector<uint16_t>>& frames) {
    quorvane::mkdata::Video1Spec spec;
    spec.width = width;
    spec.height = height;
    spec.fps = fps;
    quorvane::mkdata::Video1AviWriter avi(spec);
    for (size_t k = 0; k < frames.size(); ++k) {
        const bool key = k % size_t(keyInterval) == 0;
        avi.addFrame(key ? quorvane::mkdata::video1KeyFrame(frames[k].data(), width, height)
                         : quorvane::mkdata::video1InterFrame(frames[k - 1].data(), frames[k].data(), width, height),
                     key);
    }
    return quorvane::mkdata::video1WriteFile(path, avi.finish());
}

// The engine on the headless backend with FFmpeg movies and one written
// movie, made once for the whole run.
struct Engine {
    platform::HeadlessPlatform hp{{640, 480, 16, 64, platform::pinnedFontFolder()}};
    platform::FfmpegMovieSources sources;
    std::string path;
    std::string error;

    Engine() {
        std::random_device seed;
        path = (fs::temp_directory_path() / ("quorvane-movie-bench-" + std::to_string(seed()) + ".avi")).string();
        if (!writeVideo1(path, kWidth, kHeight, kFps, kKeyInterval, driftingFrames())) error = "cannot write " + path;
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

// ---------------------------------------------------------------- one frame at once

constexpr int kWaveWidth = 416, kWaveHeight = 96;
constexpr int kWaveX = 78, kWaveY = 80;                 // where the sound tool shows its wave
constexpr int kSeekFrames = 4600;
constexpr int kSeekFps = 15;
constexpr int kSeekRate = 22050;
constexpr int kSamplesPerFrame = kSeekRate / kSeekFps;
constexpr int kStretch = 230;                            // frames one wave picture stays
constexpr int kBandTop = 40, kBandRows = 16, kBandBits = 13, kBandCell = kWaveWidth / kBandBits;
constexpr int kTargets = 64;
constexpr uint32_t kTargetSeed = 20241214;
constexpr int kKeyIntervals[] = {1, 30, 300};

bool smokeRun() {
    const char* smoke = std::getenv("QUORVANE_BENCH_SMOKE");
    return smoke && *smoke && *smoke != '0';
}

// The smoke run keeps two key frames at the longest interval.
int seekFrames() { return smokeRun() ? 320 : kSeekFrames; }

// The band across the middle tells the frame's number in black and white
// cells, a bit each: Video-1 keeps both colours exact and never skips a
// cell that flips. Above and below it, a wave that stays for a stretch.
void paintWaveFrame(std::vector<uint16_t>& pixels, int frame) {
    const int stretch = frame / kStretch;
    for (int x = 0; x < kWaveWidth; ++x) {
        const double phase = 0.05 * x + 1.7 * stretch;
        const int reach = 6 + int(30.0 * std::fabs(std::sin(phase) * std::cos(0.013 * x * (stretch + 1))));
        for (int y = 0; y < kWaveHeight; ++y) {
            const bool wave = std::abs(y - kWaveHeight / 2) <= reach;
            pixels[size_t(y) * kWaveWidth + size_t(x)] = wave ? uint16_t(4 << 10 | 28 << 5 | 6) : uint16_t(2 << 5 | 3);
        }
    }
    for (int y = kBandTop; y < kBandTop + kBandRows; ++y)
        for (int x = 0; x < kWaveWidth; ++x) {
            const int bit = std::min(x / kBandCell, kBandBits - 1);
            pixels[size_t(y) * kWaveWidth + size_t(x)] = (frame >> bit) & 1 ? 0x7FFF : 0x0000;
        }
}

// Reads the frame number back from the band, through any pixel source.
template <class Pixel>
int bandFrame(Pixel&& pixelAt) {
    int frame = 0;
    for (int bit = 0; bit < kBandBits; ++bit) {
        const uint16_t p = pixelAt(bit * kBandCell + kBandCell / 2, kBandTop + kBandRows / 2) & 0x7FFF;
        if (p == 0x7FFF) frame |= 1 << bit;
        else if (p != 0) return -1;
    }
    return frame;
}

struct SeekMovie {
    int keyInterval = 0;
    std::string path;
    std::vector<int> targets;
};

// The three long movies, written frame by frame once for the whole run.
struct SeekMovies {
    std::vector<SeekMovie> movies;
    std::string error;

    SeekMovies() {
        engine();   // the engine first: its clean-up runs after ours
        std::random_device seed;
        const std::string stem = "quorvane-seek-bench-" + std::to_string(seed());
        std::vector<uint16_t> pixels(size_t(kWaveWidth) * kWaveHeight), previous(pixels.size());
        std::vector<int16_t> tone(size_t(seekFrames()) * kSamplesPerFrame);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = int16_t(1500.0 * std::sin(2.0 * std::numbers::pi * 110.0 * double(i) / kSeekRate));
        std::mt19937 pick(kTargetSeed);
        std::uniform_int_distribution<int> anyFrame(0, seekFrames() - 1);
        std::vector<int> targets;
        for (int i = 0; i < kTargets; ++i) targets.push_back(anyFrame(pick));
        for (int interval : kKeyIntervals) {
            SeekMovie m{interval, (fs::temp_directory_path() / (stem + "-" + std::to_string(interval) + ".avi")).string(),
                        targets};
            quorvane::mkdata::Video1Spec spec;
            spec.width = kWaveWidth;
            spec.height = kWaveHeight;
            spec.fps = kSeekFps;
            spec.audioRate = kSeekRate;
            spec.audioBits = 16;
            quorvane::mkdata::Video1AviWriter avi(spec);
            for (int k = 0; k < seekFrames(); ++k) {
                previous.swap(pixels);
                paintWaveFrame(pixels, k);
                const bool key = k % interval == 0;
                const auto* sound = reinterpret_cast<const uint8_t*>(tone.data() + size_t(k) * kSamplesPerFrame);
                avi.addFrame(key ? quorvane::mkdata::video1KeyFrame(pixels.data(), kWaveWidth, kWaveHeight)
                                 : quorvane::mkdata::video1InterFrame(previous.data(), pixels.data(), kWaveWidth,
                                                                      kWaveHeight),
                             key, std::span<const uint8_t>(sound, kSamplesPerFrame * sizeof(int16_t)));
            }
            if (!quorvane::mkdata::video1WriteFile(m.path, avi.finish())) {
                error = "cannot write the seek movie " + m.path;
                return;
            }
            movies.push_back(std::move(m));
        }
    }
    ~SeekMovies() {
        std::error_code ignored;
        for (const SeekMovie& m : movies) fs::remove(m.path, ignored);
    }

    const SeekMovie* byInterval(int interval) const {
        for (const SeekMovie& m : movies)
            if (m.keyInterval == interval) return &m;
        return nullptr;
    }
};

SeekMovies& seekMovies() {
    static SeekMovies movies;
    return movies;
}

int shownFrame() {
    Engine& e = engine();
    return bandFrame([&](int x, int y) {
        return e.hp.display().pixel(appPlayAreaOriginX() + kWaveX + x, appPlayAreaOriginY() + kWaveY + y);
    });
}

int baselineFrame(const platform::FfmpegFrameSeeker& seeker) {
    return bandFrame([&](int x, int y) {
        const uint16_t* p = seeker.pixel(x, y);
        return p ? *p : uint16_t(0x1234);
    });
}

// The movie of the benchmark's key interval, every target checked on both
// paths first; null (and the benchmark skipped) when one comes out wrong.
const SeekMovie* checkedMovie(benchmark::State& state) {
    SeekMovies& all = seekMovies();
    if (!all.error.empty()) {
        state.SkipWithError(all.error.c_str());
        return nullptr;
    }
    const SeekMovie* m = all.byInterval(int(state.range(0)));
    static std::map<int, bool> checked;
    if (!m || checked[m->keyInterval]) return m;
    platform::FfmpegFrameSeeker seeker;
    if (!sfxOpenMovie(m->path.c_str(), kWaveX, kWaveY, 1) || !seeker.open(m->path)) {
        sfxCloseMovie();
        state.SkipWithError("the seek movie does not open");
        return nullptr;
    }
    for (int n : m->targets) {
        const bool ours = sfxShowMovieFrame(n) && shownFrame() == n;
        const bool base = seeker.decodeFrame(n) && baselineFrame(seeker) == n;
        if (!ours || !base) {
            sfxCloseMovie();
            const std::string why = std::string(ours ? "the baseline" : "sfxShowMovieFrame") + " showed the wrong frame for " +
                                    std::to_string(n);
            state.SkipWithError(why.c_str());
            return nullptr;
        }
    }
    sfxCloseMovie();
    checked[m->keyInterval] = true;
    return m;
}

// (a) One frame of an open movie.
void BM_ShowFrameOpen(benchmark::State& state) {
    const SeekMovie* m = checkedMovie(state);
    if (!m) return;
    if (!sfxOpenMovie(m->path.c_str(), kWaveX, kWaveY, 1)) return state.SkipWithError("the movie does not open");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sfxShowMovieFrame(m->targets[i++ % m->targets.size()]));
    }
    sfxCloseMovie();
}

void BM_SeekDecodeOpen(benchmark::State& state) {
    const SeekMovie* m = checkedMovie(state);
    if (!m) return;
    platform::FfmpegFrameSeeker seeker;
    if (!seeker.open(m->path)) return state.SkipWithError("the movie does not open");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(seeker.decodeFrame(m->targets[i++ % m->targets.size()]));
    }
}

// (b) Open, one frame, close: what the wave window does for each redraw.
void BM_ShowFrameOpenClose(benchmark::State& state) {
    const SeekMovie* m = checkedMovie(state);
    if (!m) return;
    size_t i = 0;
    for (auto _ : state) {
        if (!sfxOpenMovie(m->path.c_str(), kWaveX, kWaveY, 1)) return state.SkipWithError("the movie does not open");
        benchmark::DoNotOptimize(sfxShowMovieFrame(m->targets[i++ % m->targets.size()]));
        sfxCloseMovie();
    }
}

void BM_SeekDecodeOpenClose(benchmark::State& state) {
    const SeekMovie* m = checkedMovie(state);
    if (!m) return;
    size_t i = 0;
    for (auto _ : state) {
        platform::FfmpegFrameSeeker seeker;
        if (!seeker.open(m->path)) return state.SkipWithError("the movie does not open");
        benchmark::DoNotOptimize(seeker.decodeFrame(m->targets[i++ % m->targets.size()]));
    }
}

// The physical limit of showing one frame: copying its bytes once.
void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint16_t> from(size_t(kWaveWidth) * kWaveHeight, 0x1234), to(from.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

void keyIntervals(benchmark::internal::Benchmark* b) {
    for (int interval : kKeyIntervals) b->Arg(interval);
    b->ArgName("key")->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ShowFrameOpen)->Apply(keyIntervals);
BENCHMARK(BM_SeekDecodeOpen)->Apply(keyIntervals);
BENCHMARK(BM_ShowFrameOpenClose)->Apply(keyIntervals);
BENCHMARK(BM_SeekDecodeOpenClose)->Apply(keyIntervals);

// ---------------------------------------------------------------- playing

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
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            // Real time in milliseconds, for the tick goal.
            const double ms = run.GetAdjustedRealTime() / 1000.0 *
                              (run.time_unit == benchmark::kMillisecond ? 1000.0 : 1.0);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median_[name] = run.GetAdjustedCPUTime();
                medianMs_[name] = ms;
            } else if (run.run_type == Run::RT_Iteration) {
                single_[name] = run.GetAdjustedCPUTime();
                singleMs_[name] = ms;
            }
        }
    }
    double cpu(const std::string& name) const { return pick(median_, single_, name); }
    double realMs(const std::string& name) const { return pick(medianMs_, singleMs_, name); }

private:
    static double pick(const std::map<std::string, double>& median, const std::map<std::string, double>& single,
                       const std::string& name) {
        if (auto it = median.find(name); it != median.end()) return it->second;
        auto it = single.find(name);
        return it == single.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> median_, single_, medianMs_, singleMs_;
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
    const double copy = reporter.cpu("BM_MemcpyFrame");
    if (copy > 0.0)
        std::printf("physical limit for (a) and (b): a memcpy of one 416x96 frame, %.2f us\n", copy);
    for (int interval : kKeyIntervals) {
        const std::string key = "/key:" + std::to_string(interval);
        const double showBase = reporter.cpu("BM_SeekDecodeOpen" + key);
        const double show = reporter.cpu("BM_ShowFrameOpen" + key);
        if (showBase > 0.0 && show > 0.0)
            std::printf("key every %3d: (a) show one frame / FFmpeg seek and decode: %.2fx (goal: within 1.30x)\n",
                        interval, show / showBase);
        const double cycleBase = reporter.cpu("BM_SeekDecodeOpenClose" + key);
        const double cycle = reporter.cpu("BM_ShowFrameOpenClose" + key);
        const double cycleMs = reporter.realMs("BM_ShowFrameOpenClose" + key);
        if (cycleBase > 0.0 && cycle > 0.0)
            std::printf("key every %3d: (b) open, show, close: %.2f ms, %.2fx FFmpeg's%s\n", interval, cycleMs,
                        cycle / cycleBase, interval == 30 ? " (goal: under a 16-ms tick)" : "");
    }
    benchmark::Shutdown();
    return 0;
}
