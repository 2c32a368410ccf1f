#pragma once
// Test movies written through the platform's codec library: solid frames
// whose colour tells the frame (aviFrameColour), in a codec FFmpeg can both
// write and read, with a sound tone or none; and the demo's placeholder
// movies.
#include <span>
#include <string>
#include <vector>

#include "platform/movie_writer.h"
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

struct TestMovie {
    platform::MovieCodec codec = platform::MovieCodec::RawVideo;
    int width = 64;
    int height = 48;
    int frames = 30;
    int fps = 15;
    int keyInterval = 10;    // Video-1 only; rawvideo makes every frame a key frame
    int audioRate = 0;       // 0: silent; else a mono 16-bit tone at this rate
};

// The pictures of a test movie: frame k is a solid aviFrameColour(k).
std::vector<std::vector<uint16_t>> testMovieFrames(const TestMovie& movie);
// The sound of a test movie: a quiet square tone as long as the frames.
std::vector<int16_t> testMovieSound(const TestMovie& movie);

// Writes the movie to a host file; throws std::runtime_error when the codec
// library refuses it.
void writeTestMovie(const std::string& hostPath, const TestMovie& movie);
// The same movie as the bytes of a file, for DataBuilder::addStreamed.
Bytes testMovieBytes(const TestMovie& movie);

// The movie catalogue of the demo data: how long each movie the rooms play
// is, so that its placeholder (made up by the engine, frames whose colour
// tells the frame) covers every range played. Ranges count from 0, so a
// movie played to frame 221 has 222 frames. A movie not listed is short.
// Each room area adds the movies it plays.
struct CatalogueMovie {
    const char* file;
    int frames;
    int fps = 15;
    int width = 0;    // 0: the engine's placeholder size
    int height = 0;
};
inline constexpr int UNLISTED_MOVIE_FRAMES = 30;
inline constexpr int UNLISTED_MOVIE_FPS = 15;
std::span<const CatalogueMovie> demoMovieCatalogue();
// Frames of a movie by file name (any case); UNLISTED_MOVIE_FRAMES when unlisted.
int demoMovieFrames(const std::string& file);
// The catalogue as the engine reads it: "demo.movies", one "file frames fps"
// a line, followed by "width height" for a movie of its own size.
std::string demoMovieCatalogueText();
// The demo's part: the catalogue file.
void addMovieDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
