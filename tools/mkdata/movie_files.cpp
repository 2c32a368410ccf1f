#include "tools/mkdata/movie_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "tools/mkdata/avi_writer.h"

namespace quorvane::mkdata {

namespace {

// The codec library writes files; tests running side by side each get
// their own.
std::string tempMoviePath() {
    static std::random_device seed;
    std::filesystem::path dir = std::filesystem::temp_directory_path();
    for (;;) {
        std::filesystem::path p = dir / ("quorvane-movie-" + std::to_string(seed()) + ".avi");
        if (!std::filesystem::exists(p)) return p.string();
    }
}

} // namespace

std::vector<std::vector<uint16_t>> testMovieFrames(const TestMovie& movie) {
    std::vector<std::vector<uint16_t>> frames;
    const size_t pixels = static_cast<size_t>(movie.width) * static_cast<size_t>(movie.height);
    for (int k = 0; k < movie.frames; ++k) frames.emplace_back(pixels, ::mkdata::aviFrameColour(k));
    return frames;
}

std::vector<int16_t> testMovieSound(const TestMovie& movie) {
    std::vector<int16_t> samples;
    if (movie.audioRate <= 0 || movie.fps <= 0) return samples;
    const size_t count = static_cast<size_t>(movie.frames) * static_cast<size_t>(movie.audioRate) /
                         static_cast<size_t>(movie.fps);
    samples.reserve(count);
    for (size_t s = 0; s < count; ++s) samples.push_back((s / 25) % 2 ? 2000 : -2000);
    return samples;
}

void writeTestMovie(const std::string& hostPath, const TestMovie& movie) {
    platform::MovieWriteSpec spec;
    spec.codec = movie.codec;
    spec.width = movie.width;
    spec.height = movie.height;
    spec.fps = movie.fps;
    spec.keyInterval = movie.keyInterval;
    spec.audioRate = movie.audioRate;
    spec.audioChannels = 1;
    std::string error;
    if (!platform::movieWriteAvi(hostPath, spec, testMovieFrames(movie), testMovieSound(movie), &error))
        throw std::runtime_error("cannot write movie " + hostPath + ": " + error);
}

Bytes testMovieBytes(const TestMovie& movie) {
    std::string path = tempMoviePath();
    writeTestMovie(path, movie);
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (bytes.empty()) throw std::runtime_error("cannot read back movie " + path);
    return bytes;
}

namespace {

constexpr CatalogueMovie kCatalogue[] = {
    {.file = "1271.avi", .frames = 222},    // the opening: its PDA segment runs to frame 221
    {.file = "60010.avi", .frames = 3953},  // the closing sequence: to frame 3952
    {.file = "1000.avi", .frames = 1391},   // the world map's three movies: to frame 1390
    {.file = "1001.avi", .frames = 1391},
    {.file = "1002.avi", .frames = 1391},
    {.file = "38100.avi", .frames = 101},   // the van crew's answer: frames 0-100
    {.file = "57001.avi", .frames = 1164},  // the apartment conversation: to frame 1163
    {.file = "57103.avi", .frames = 457},   // the Lange scene: to frame 456
    {.file = "35010.avi", .frames = 847},   // the video call with Blake: to frame 846
    {.file = "5164.avi", .frames = 497},    // the second street run's lead-in: frames 60-496 after a quick win
    {.file = "100.avi", .frames = 828},     // the call with Reze: to frame 827
    {.file = "101.avi", .frames = 571},     // the call with Max and the stick-or-carrot talk: to frame 570
    {.file = "677.avi", .frames = 381},     // the footage viewer: to frame 380
    {.file = "124.avi", .frames = 90},      // the suspect's history, a mail
    {.file = "36001.avi", .frames = 4008},  // the embassy scenes: to frame 4007
    {.file = "36100.avi", .frames = 418},   // caught in the embassy: frames 0-417
    {.file = "80010.avi", .frames = 3243},  // Blake's house, the whole visit: to frame 3242
    {.file = "33000.avi", .frames = 229},   // Max sets the trap: frames 0-228
    {.file = "32000.avi", .frames = 457},   // Yuri's dossier in the alley: to frame 456
    {.file = "32001.avi", .frames = 2913},  // the alley talk with Harmonica: to frame 2912
    {.file = "25012.avi", .frames = 5052},  // the interrogation of Ying: to frame 5051
    {.file = "23000.avi", .frames = 2837},  // the interrogation room: to frame 2836
    {.file = "23002.avi", .frames = 418},   // the intercom: to frame 417
    {.file = "252.avi", .frames = 4833},    // the target watch's feed and clips: to frame 4832
    {.file = "253.avi", .frames = 3291},    // its after-scenes: to frame 3290
    {.file = "50000.avi", .frames = 451},   // the stake-out: the opening 0-307, getting up 308-450
    {.file = "69001.avi", .frames = 2286},  // the hotel talk to 1726, the handcuffing 2115-2285
    {.file = "35105.avi", .frames = 277},   // Yuri's call: to frame 276
    {.file = "1079.avi", .frames = 1576},   // the refinery talk: to frame 1575
    {.file = "96000.avi", .frames = 2170},  // the assassination suite's scenes: to frame 2169
    // The sound-analysis recordings: wave pictures the size of the tool's
    // window, as long as the last source's frames.
    {.file = "650.avi", .frames = 2915, .width = 416, .height = 96},
    {.file = "99926.avi", .frames = 4585, .width = 416, .height = 96},
    {.file = "99927.avi", .frames = 2503, .width = 416, .height = 96},
    {.file = "99928.avi", .frames = 1185, .width = 416, .height = 96},
    {.file = "99929.avi", .frames = 1317, .width = 416, .height = 96},
    {.file = "99930.avi", .frames = 1000, .width = 416, .height = 96},
    {.file = "99931.avi", .frames = 3065, .width = 416, .height = 96},
    {.file = "999311.avi", .frames = 3595, .width = 416, .height = 96},
    {.file = "99932.avi", .frames = 1092, .width = 416, .height = 96},
    {.file = "99933.avi", .frames = 1582, .width = 416, .height = 96},
    {.file = "99934.avi", .frames = 1375, .width = 416, .height = 96},
    {.file = "99936.avi", .frames = 1063, .width = 416, .height = 96},
    {.file = "99935.avi", .frames = 1175, .width = 416, .height = 96},
    {.file = "99937.avi", .frames = 43, .width = 416, .height = 96},
    {.file = "99938.avi", .frames = 43, .width = 416, .height = 96},
    {.file = "99939.avi", .frames = 520, .width = 416, .height = 96},
    {.file = "99940.avi", .frames = 45, .width = 416, .height = 96},
    {.file = "99941.avi", .frames = 165, .width = 416, .height = 96},
    {.file = "99942.avi", .frames = 40, .width = 416, .height = 96},
    {.file = "99943.avi", .frames = 35, .width = 416, .height = 96},
    {.file = "99945.avi", .frames = 50, .width = 416, .height = 96},
    {.file = "99944.avi", .frames = 35, .width = 416, .height = 96},
    {.file = "93000.avi", .frames = 932},   // the first standoff: to frame 931
    {.file = "93001.avi", .frames = 657},   // Blake caught: to frame 656
    {.file = "93011.avi", .frames = 45},    // Blake's death, first stretch: to frame 44
    {.file = "93012.avi", .frames = 43},    // second stretch: to frame 42
    {.file = "93013.avi", .frames = 31},    // third stretch: to frame 30
    {.file = "1082.avi", .frames = 395},    // the standoff with Grendal: to frame 394
    {.file = "79000.avi", .frames = 5059},  // the dacha: to frame 5058
    {.file = "48003.avi", .frames = 3438},  // the first Lubyanka talk: to frame 3437
    {.file = "48004.avi", .frames = 636},   // the dossier scene and the short talk: to frame 635
    {.file = "18001.avi", .frames = 920},   // the PEG briefing: 0-665 and 825-919, or 0-811
};

std::string lowerName(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

std::span<const CatalogueMovie> demoMovieCatalogue() { return kCatalogue; }

int demoMovieFrames(const std::string& file) {
    for (const CatalogueMovie& m : kCatalogue)
        if (lowerName(m.file) == lowerName(file)) return m.frames;
    return UNLISTED_MOVIE_FRAMES;
}

std::string demoMovieCatalogueText() {
    std::string text;
    for (const CatalogueMovie& m : kCatalogue) {
        text += std::string(m.file) + " " + std::to_string(m.frames) + " " + std::to_string(m.fps);
        if (m.width > 0 && m.height > 0)
            text.append(" ").append(std::to_string(m.width)).append(" ").append(std::to_string(m.height));
        text += "\n";
    }
    return text;
}

void addMovieDemo(DataBuilder& builder) {
    const std::string text = demoMovieCatalogueText();
    builder.addFile("demo.movies", Bytes(text.begin(), text.end()));
}

} // namespace quorvane::mkdata
