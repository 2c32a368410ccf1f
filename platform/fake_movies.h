#pragma once
// Movies made up in memory, for tests of the movie player: no file, no
// codec. Frame k shows a solid colour (fakeMovieColour(k)) so a test can tell
// from the screen which frame is up; sound is silence of the right length.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/movie_source.h"

namespace platform {

// A colour per frame number, distinct for the first 16384 frames.
uint16_t fakeMovieColour(int frame);

struct FakeMovieSpec {
    int width = 64;
    int height = 48;
    int frameCount = 30;
    int fps = 15;                 // 0: the file gives no rate
    int keyEvery = 1;             // every keyEvery-th frame is a key frame (from 0)
    bool hasAudio = false;
    int badReadAt = -1;           // read() of this frame reports BadRead
    // Called on every decode with the frame's number: a test makes the
    // decoder "slow" by moving the virtual clock here.
    std::function<void(int frame)> onDecode;
};

// One made-up movie on its own (the demo data's placeholder movies); null
// for an empty size or no frames.
std::unique_ptr<MovieSource> makeFakeMovie(const FakeMovieSpec& spec, const MovieAudioFormat& audioOut);

// The headless backend's movies: the made-up ones added, and for any other
// path the movie files the data holds, through the source given to
// readFilesWith (the one the window plays them with), so that what a
// headless screen shows of a film is what the window shows.
class FakeMovieSources final : public MovieSources {
public:
    void add(const std::string& path, const FakeMovieSpec& spec) { movies_[path] = spec; }
    std::unique_ptr<MovieSource> open(const std::string& hostPath, const MovieAudioFormat& audioOut,
                                      std::string* error = nullptr) override;
    // Null: made-up movies only. The caller keeps `files` alive.
    void readFilesWith(MovieSources* files) { files_ = files; }

    // Frames decoded by every source this opened, in order (a test checks
    // that a seek decodes from the key frame on).
    const std::vector<int>& decoded() const { return decoded_; }
    void clearDecoded() { decoded_.clear(); }
    int opens() const { return opens_; }

private:
    std::map<std::string, FakeMovieSpec> movies_;
    MovieSources* files_ = nullptr;
    std::vector<int> decoded_;
    int opens_ = 0;
};

} // namespace platform
