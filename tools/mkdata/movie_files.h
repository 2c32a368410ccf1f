#pragma once
// Test movies written through the platform's codec library: solid frames
// whose colour tells the frame (aviFrameColour), in a codec FFmpeg can both
// write and read, with a sound tone or none; and the demo's placeholder
// movies.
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

// Movies the demo rooms ask for: number and length in frames.
struct DemoMovie {
    int number;
    int frames;
};
const std::vector<DemoMovie>& demoMovies();
// The demo's part: one placeholder movie ("<number>.AVI", streamed) per entry.
void addMovieDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
