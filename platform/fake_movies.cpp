/*
 * Builds synthetic movies for runs without real files. Each frame is a solid colour worked out
 * from its number, with an optional two-line plate naming the movie and the frame; key frames come
 * every keyEvery frames, and the silent audio is paced by the frame rate. A spec's badReadAt
 * scripts a failing frame. read picks the next frame into holding_ and decode paints it, so decode
 * only works right after a successful read or inside seek. FakeMovieSources::open serves
 * registered specs by path and passes unknown paths to files_.
 */
#include "platform/fake_movies.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Applied on both sides, so moviePlateFont's room is the plate width minus twice this.
constexpr int kPlateMargin = 6;   // between a plate's edge and its text

// n pixels of one colour: a few set one by one, the rest copied from them in
// runs that double. A sanitizer build checks each copy once, where it checked
// std::fill's every store (most of a placeholder frame's cost).
void fillPixels(uint16_t* pixels, size_t n, uint16_t colour) {
    // For n = 100: 16 pixels are set one by one, then copies of 16, 32 and 36 complete it. Each
    // run is at most what is already filled, so memcpy never overlaps.
    size_t done = std::min<size_t>(n, 16);
    for (size_t i = 0; i < done; ++i) pixels[i] = colour;
    while (done < n) {
        const size_t run = std::min(done, n - done);
        std::memcpy(pixels + done, pixels, run * sizeof *pixels);
        done += run;
    }
}

} // namespace

// A plate that does not lie wholly on the screen draws nothing. The two text lines are centred as
// a pair, counted from the plate's top row: with h = 40 and a 16-row cell they start at rows 4 and
// 20 of the plate.
void drawMoviePlate(uint16_t* pixels, int width, int height, const ScreenRect& p, Font* font, std::string_view first,
                    std::string_view second, uint16_t ink) {
    if (p.x < 0 || p.y < 0 || p.w <= 0 || p.h <= 0 || p.x + p.w > width || p.y + p.h > height) return;
    for (int y = p.y; y < p.y + p.h; ++y) fillPixels(pixels + size_t(y) * size_t(width) + size_t(p.x), size_t(p.w), MOVIE_PLATE_COLOUR);
    if (!font) return;
    const int cell = font->metrics().cellHeight;
    const int top = (p.h - 2 * cell) / 2;
    uint16_t* rows = pixels + size_t(p.y) * size_t(width);
    for (int line = 0; line < 2; ++line)
        font->draw(line ? second : first, rows, width, p.x + p.w - kPlateMargin, p.h, p.x + kPlateMargin,
                   top + line * cell, ink);
}

// Tries bold cells from 16 down to 9 and keeps the first where both lines fit between the margins
// and two lines leave 4 rows spare. Returns null if none fits or a size fails to open.
std::unique_ptr<Font> moviePlateFont(Fonts& fonts, const ScreenRect& plate, std::string_view first,
                                     std::string_view second) {
    const int room = plate.w - 2 * kPlateMargin;
    for (int cell = 16; cell >= 9; --cell) {
        std::unique_ptr<Font> font = fonts.open(2, cell, FONT_BOLD);
        if (!font) return nullptr;
        if (font->width(first) <= room && font->width(second) <= room && 2 * font->metrics().cellHeight <= plate.h - 4)
            return font;
    }
    return nullptr;
}

// A width of 640 gives {8, 4, 624, 40}, and 630 gives a width of 612, rounded down to a multiple
// of 4. Heights under 96 or widths under 128 give an empty rect, which drawMoviePlate then
// ignores.
ScreenRect moviePlateRect(int width, int height) {
    // 40 rows from row 4, in from the sides by 8 (whole 4x4 blocks), as long
    // as it ends 4 rows above the centre.
    constexpr int kTop = 4, kSide = 8, kRows = 40;
    if (width < 128 || kTop + kRows > height / 2 - 4) return {};
    return {kSide, kTop, (width - 2 * kSide) / 4 * 4, kRows};
}

std::string moviePlateFrameLine(std::string_view name, int frame) {
    return std::string(name) + "  frame " + std::to_string(frame);
}

// Colours repeat every 16384 frames. For example, frame 1025 gives 0x0411.
uint16_t fakeMovieColour(int frame) {
    unsigned k = unsigned(frame) & 16383u;
    // Red and green count the first 1024 frames; blue's low four bits the
    // thousands above them (the top bit stays set, so no frame is black).
    return uint16_t(((k & 31u) << 10) | (((k >> 5) & 31u) << 5) | 0x10u | ((k >> 10) & 15u));
}

namespace {

class FakeMovieSource final : public MovieSource {
public:
    FakeMovieSource(const FakeMovieSpec& spec, const MovieAudioFormat& out, std::vector<int>* decoded)
        : spec_(spec), out_(out), decoded_(decoded) {
        info_.width = spec.width;
        info_.height = spec.height;
        info_.frameCount = spec.frameCount;
        info_.fps = spec.fps;
        info_.hasAudio = spec.hasAudio;
        picture_.assign(size_t(spec.width) * size_t(spec.height), 0);
    }

    const MovieInfo& info() const override { return info_; }
    bool isKeyFrame(int n) const override {
        return n >= 0 && n < spec_.frameCount && (spec_.keyEvery <= 1 || n % spec_.keyEvery == 0);
    }
    int keyFrameAtOrBefore(int n) const override {
        if (n < 0 || n >= spec_.frameCount) return -1;
        return spec_.keyEvery <= 1 ? n : n - n % spec_.keyEvery;
    }
    int framesToNextKeyFrame(int n) const override {
        int count = 0;
        for (int i = n + 1; i < spec_.frameCount && !isKeyFrame(i); ++i) ++count;
        return count;
    }
    // Decodes each frame from the key frame at or before n up to n-1, so decoded_ shows the work a
    // real decoder would do. It fails if badReadAt lies in that run. The next read returns n, and
    // the audio restarts at n's start.
    bool seek(int n) override {
        if (n < 0 || n >= spec_.frameCount) return false;
        for (int k = keyFrameAtOrBefore(n); k < n; ++k) {
            if (k == spec_.badReadAt) return false;
            holding_ = k;
            decode();
        }
        next_ = n;
        holding_ = -1;
        audioSent_ = audioAt(n);
        return true;
    }
    // holding_ is cleared first, so a failed read leaves nothing to decode. A bad frame fails on
    // every call, since next_ does not move past it.
    MovieRead read(int& frame) override {
        holding_ = -1;
        if (next_ >= spec_.frameCount) return MovieRead::End;
        if (next_ == spec_.badReadAt) return MovieRead::BadRead;
        frame = holding_ = next_++;
        ++counters_.chunksRead;
        return MovieRead::Ok;
    }
    bool decode() override {
        if (holding_ < 0) return false;
        ++counters_.chunksDecoded;
        if (decoded_) decoded_->push_back(holding_);
        fillPixels(picture_.data(), picture_.size(), fakeMovieColour(holding_));
        if (spec_.plateFont)
            drawMoviePlate(picture_.data(), spec_.width, spec_.height, moviePlateRect(spec_.width, spec_.height),
                           spec_.plateFont.get(), moviePlateFrameLine(spec_.plateName, holding_),
                           MOVIE_PLATE_STAND_IN, MOVIE_PLATE_INK);
        if (spec_.onDecode) spec_.onDecode(holding_);
        return true;
    }
    const uint16_t* picture() const override { return picture_.data(); }
    // Records the requested read-ahead and returns 100 every time.
    int fill(int readAheadBytes) override {
        ++counters_.fills;
        counters_.readAhead = readAheadBytes;
        return 100;
    }
    // Fills silence up to half a second of output frames past the next frame to read, never past
    // the movie's end. At 22050 Hz and 15 fps with next_ = 30, the limit is 44100 + 11025 = 55125.
    size_t takeAudio(int16_t* out, size_t maxFrames) override {
        if (!spec_.hasAudio) return 0;
        // Sound is "demuxed" half a second ahead of the reading position.
        int64_t upTo = std::min(audioAt(next_) + out_.rate / 2, audioAt(spec_.frameCount));
        int64_t n = std::min<int64_t>(int64_t(maxFrames), std::max<int64_t>(0, upTo - audioSent_));
        std::fill(out, out + n * out_.channels, int16_t(0));
        audioSent_ += n;
        counters_.audioFrames += n;
        return size_t(n);
    }
    bool audioFinished() const override {
        return !spec_.hasAudio || audioSent_ >= audioAt(spec_.frameCount);
    }
    const MovieCounters& counters() const override { return counters_; }

private:
    // A value of fps of 0 or less counts as 15. At 22050 Hz and 15 fps, frame 3 starts at 4410.
    int64_t audioAt(int frame) const {
        int fps = spec_.fps > 0 ? spec_.fps : 15;
        return int64_t(frame) * out_.rate / fps;
    }

    FakeMovieSpec spec_;
    MovieAudioFormat out_;
    std::vector<int>* decoded_;   // null: nobody keeps count
    MovieInfo info_;
    MovieCounters counters_;
    std::vector<uint16_t> picture_;
    int next_ = 0;
    int holding_ = -1;
    int64_t audioSent_ = 0;
};

} // namespace

// A registered spec with no picture size fails as if it were missing. opens_ counts only the fake
// opens, and every fake source appends the frames it decodes to the shared decoded_ list.
std::unique_ptr<MovieSource> FakeMovieSources::open(const std::string& hostPath, const MovieAudioFormat& audioOut,
                                                    std::string* error) {
    auto it = movies_.find(hostPath);
    if (it == movies_.end() && files_) return files_->open(hostPath, audioOut, error);
    if (it == movies_.end() || it->second.width <= 0 || it->second.height <= 0) {
        if (error) *error = "no such movie: " + hostPath;
        return nullptr;
    }
    ++opens_;
    return std::make_unique<FakeMovieSource>(it->second, audioOut, &decoded_);
}

// Specs with no size or no frames give null. The source keeps no decode list.
std::unique_ptr<MovieSource> makeFakeMovie(const FakeMovieSpec& spec, const MovieAudioFormat& audioOut) {
    if (spec.width <= 0 || spec.height <= 0 || spec.frameCount <= 0) return nullptr;
    return std::make_unique<FakeMovieSource>(spec, audioOut, nullptr);
}

} // namespace platform
