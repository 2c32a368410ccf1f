#pragma once
// Movies made up in memory, for tests of the movie player: no file, no
// codec. Frame k shows a solid colour (fakeMovieColour(k)) so a test can tell
// from the screen which frame is up; sound is silence of the right length.
// A made-up movie of the demo data also names itself and its frame on a
// plate at the top, as the demo's own films do.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/fonts.h"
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
    // The plate naming the movie: plateName and the frame's number in
    // plateFont over the plate's rows (moviePlateRect); no font, no plate.
    std::string plateName;
    std::shared_ptr<Font> plateFont;
};

// A plate on a movie's picture: a rectangle of MOVIE_PLATE_COLOUR with two
// lines of text in ink, drawn into the plate's rows only, so nothing outside
// it changes (the frame's colour at the centre stays where a test reads it).
inline constexpr uint16_t MOVIE_PLATE_COLOUR = (2 << 10) | (2 << 5) | 6;
inline constexpr uint16_t MOVIE_PLATE_INK = (31 << 10) | (31 << 5) | 28;
void drawMoviePlate(uint16_t* pixels, int width, int height, const ScreenRect& plate, Font* font,
                    std::string_view first, std::string_view second, uint16_t ink);
// The largest bold face (cells of 16 pixels down to 9) at which both lines
// fit the plate; null when none does or no face can be had.
std::unique_ptr<Font> moviePlateFont(Fonts& fonts, const ScreenRect& plate, std::string_view first,
                                     std::string_view second);
// Where a made-up movie of that size names itself: a band across its top
// that stays clear of the centre; empty when the movie is too small for one.
ScreenRect moviePlateRect(int width, int height);
// A made-up movie's lines: "36001.avi  frame 12" and what the movie is.
std::string moviePlateFrameLine(std::string_view name, int frame);
inline constexpr const char* MOVIE_PLATE_STAND_IN = "made up: the data has no such film";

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
