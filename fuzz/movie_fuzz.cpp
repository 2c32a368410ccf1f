// Feeds the fuzzer's bytes as an AVI file to the movie layer: opened through
// the control layer with the FFmpeg movie source on the headless backend,
// a frame shown at once, then played on the virtual clock (with its sound
// through the headless mixer), paused and resumed, and closed. A file the
// layer cannot open must say "Cannot open ... movie" and leave nothing
// open; no input may crash, read out of bounds, leak or end in a fatal exit
// (one is turned into an abort here so the input is kept).
// An input that begins with '#' is the demo data's movie catalogue instead:
// the data folder then makes up the movies it lacks, and movie 12 is played
// as long and as large as the catalogue says.
//   movie_fuzz -max_total_time=15
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/movie/movieplay.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/res/advres.h"
#include "platform/audio.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/headless/headless_platform.h"
#include "platform/log.h"

namespace platform {
[[noreturn]] void exitProcess(int code) {
    std::fprintf(stderr, "movie_fuzz: fatal exit %d on a movie file\n", code);
    std::abort();
}
} // namespace platform

namespace {

namespace fs = std::filesystem;

// The debug texts of one input (the headless log would keep every run's).
class RunLog final : public platform::Log {
public:
    void write(platform::LogLevel, const std::string& text) override { lines.push_back(text); }
    bool has(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Services per input, 40 ms of movie time apart: enough for a short movie
// to end, few enough to keep each run quick.
constexpr int kServices = 48;
constexpr uint32_t kStepMs = 40;

int gCallbacks = 0;
void onMovie(int) { ++gCallbacks; }

struct Engine {
    platform::HeadlessPlatform hp;
    platform::FfmpegMovieSources sources;
    RunLog log;
    std::string path;
    fs::path data;   // the data folder of the catalogue's runs
    uint32_t now = 0;

    Engine() {
        std::random_device seed;
        const std::string run = std::to_string(seed());
        path = (fs::temp_directory_path() / ("quorvane-movie-fuzz-" + run + ".avi")).string();
        data = fs::temp_directory_path() / ("quorvane-movie-fuzz-data-" + run);
        fs::create_directories(data);
        hp.settings().set("QUORVANE_DATA", data.string());
        hp.setMovieSources(&sources);
        hp.platform().log = &log;
        engSetPlatform(&hp.platform());
        hp.display().open("Quorvane");
        hp.audio().openDigital(platform::AUDIO_RATE_22K, platform::AUDIO_DEPTH_16, platform::AUDIO_STEREO);
        memInit();
        appStartClock();
        appSetPlayArea(512, 480, 356);
        appSetPlayAreaOrigin(64, 0);
        scrInit();
        backInit();
        ShortRect view{0, 0, 479, 511};
        backShowPlane(0, backOpenPlane(-1, view));
        sfxInit();
    }
    ~Engine() {
        sfxShutdown();
        backShutdown();
        scrShutdown();
        engSetPlatform(nullptr);
        std::error_code ignored;
        fs::remove(path, ignored);
        fs::remove_all(data, ignored);
    }

    void step() {
        now += kStepMs;
        hp.clock().set(now);
        sfxService();
    }
};

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

void fail(const char* what) {
    std::fprintf(stderr, "movie_fuzz: %s\n", what);
    std::abort();
}

} // namespace

// Shows a frame, plays, pauses, resumes and closes the open movie.
void play(Engine& e, size_t size);
// The movie made up from the catalogue: it always opens.
void playCatalogue(Engine& e, const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine e;
    e.log.lines.clear();
    e.hp.display().clearPresented();
    gCallbacks = 0;
    if (size > 0 && data[0] == '#') {
        playCatalogue(e, data, size);
        return 0;
    }
    if (!writeFile(e.path, data, size)) return 0;

    // The size picks the variant, so each input always runs the same way.
    const int mode = size & 1 ? 1 : 0;
    if (!sfxOpenMovie(e.path.c_str(), 0, 16, mode)) {
        if (!e.log.has("Cannot open ") && !e.log.has("Audio setup failure during movie open"))
            fail("a movie that did not open gave no message");
        if (sfxIsMovieOpen() || MLI_IsOpen()) fail("a movie that did not open is left open");
        return 0;
    }
    play(e, size);
    return 0;
}

void playCatalogue(Engine& e, const uint8_t* data, size_t size) {
    if (!writeFile((e.data / "demo.movies").string(), data, size) ||
        !writeFile((e.data / kResPlaceholderMarker).string(), nullptr, 0))
        return;
    resInit();
    if (!sfxOpenMovie("12.avi", 0, 16, size & 1 ? 1 : 0)) fail("a movie the demo data makes up did not open");
    play(e, size);
    resShutdown();
}

void play(Engine& e, size_t size) {
    const bool ranged = (size & 2) != 0;
    sfxShowMovieFrame(int(size % 7));
    if (ranged) sfxSetMovieRange(1, 5);
    const bool played = sfxPlayMovie(1, 1, onMovie) != 0;
    if (played) {
        for (int i = 0; i < kServices && sfxIsMoviePlaying(); ++i) {
            if (i == kServices / 3) sfxPauseMovie(1, 0);
            if (i == kServices / 3 + 1) sfxResumeMovie();
            e.step();
        }
    }
    sfxCloseMovie();
    if (sfxIsMovieOpen() || MLI_IsOpen()) fail("a closed movie is still open");
    // Ended or closed, a movie that played has called back.
    if (played && gCallbacks == 0) fail("a movie that played never called back");
}
