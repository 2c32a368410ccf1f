/*
 * Renders the opening film as Video-1 AVI bytes. openingFilmPicture fills each frame with the
 * frame's test colour, draws a name plate with the room and frame number, and adds a hint plate
 * while the frame lies in the room's movie loop. openingFilmBytes codes as many frames as the
 * catalogue lists for the film: key frames at the key interval, and differences from the previous
 * picture between them. addOpeningFilmDemo streams the result as 1271.AVI.
 */
#include "tools/mkdata/opening_film.h"

#include <memory>
#include <string>

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/home/home_rooms.h"
#include "platform/fake_movies.h"
#include "platform/fonts.h"
#include "tools/mkdata/avi_writer.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/video1_writer.h"

namespace quorvane::mkdata {

namespace {

constexpr uint16_t kHintText = rgb555(31, 28, 6);

// Video-1 codes 4x4 blocks, so the film's sides must divide into whole blocks.
static_assert(OPENING_FILM_WIDTH % 4 == 0 && OPENING_FILM_HEIGHT % 4 == 0);

constexpr bool wholeBlocks(const platform::ScreenRect& p) { return p.x % 4 == 0 && p.y % 4 == 0 && p.w % 4 == 0 && p.h % 4 == 0; }
constexpr bool holds(const platform::ScreenRect& p, int x, int y) { return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h; }
// Blocks of a plate hold two colours only (plate and text), so they code exactly.
static_assert(wholeBlocks(OPENING_NAME_PLATE) && wholeBlocks(OPENING_HINT_PLATE));
// The centre shows the frame's colour, as on the made-up movies.
static_assert(!holds(OPENING_NAME_PLATE, OPENING_FILM_WIDTH / 2, OPENING_FILM_HEIGHT / 2));
static_assert(!holds(OPENING_HINT_PLATE, OPENING_FILM_WIDTH / 2, OPENING_FILM_HEIGHT / 2));

// Two lines of text: the largest bold face at which both fit the plate.
struct PlateFont {
    // all is declared before font because members are initialised in declaration order and font's
    // initialiser reads all. A null all leaves font null.
    std::unique_ptr<platform::Fonts> all = demoFonts();
    std::unique_ptr<platform::Font> font;
    PlateFont(const std::string& a, const std::string& b)
        : font(all ? platform::moviePlateFont(*all, OPENING_NAME_PLATE, a, b) : nullptr) {}
};

// The name plate's lines: the room and the film with the frame (the widest
// frame number fits the font).
std::string roomLine() { return std::string(kRm1270Table.name) + ": the opening"; }
std::string frameLine(int frame) { return platform::moviePlateFrameLine(OPENING_FILM, frame); }
const char* const kHintLines[] = {"Waits for the first mail:", "open the PDA (bar, right)"};

void plate(std::vector<uint16_t>& pixels, const platform::ScreenRect& p, platform::Font* font, const std::string& a,
           const std::string& b, uint16_t ink) {
    platform::drawMoviePlate(pixels.data(), OPENING_FILM_WIDTH, OPENING_FILM_HEIGHT, p, font, a, b, ink);
}

} // namespace

std::vector<uint16_t> openingFilmPicture(int frame) {
    // Both fonts are built once, on the first call, and reused for every frame; frame 8888 stands
    // in for the widest frame line.
    static PlateFont nameFont(roomLine(), frameLine(8888));
    static PlateFont hintFont(kHintLines[0], kHintLines[1]);
    std::vector<uint16_t> pixels(size_t(OPENING_FILM_WIDTH) * OPENING_FILM_HEIGHT, ::mkdata::aviFrameColour(frame));
    plate(pixels, OPENING_NAME_PLATE, nameFont.font.get(), roomLine(), frameLine(frame), platform::MOVIE_PLATE_INK);
    const MovieLoop& loop = kRm1270Table.loop;
    // Both loop bounds are inclusive.
    if (frame >= loop.first && frame <= loop.last)
        plate(pixels, OPENING_HINT_PLATE, hintFont.font.get(), kHintLines[0], kHintLines[1], kHintText);
    return pixels;
}

Bytes openingFilmBytes() {
    Video1Spec spec;
    spec.width = OPENING_FILM_WIDTH;
    spec.height = OPENING_FILM_HEIGHT;
    spec.fps = OPENING_FILM_FPS;
    Video1AviWriter avi(spec);
    const int frames = demoMovieFrames(OPENING_FILM);
    std::vector<uint16_t> previous;
    for (int k = 0; k < frames; ++k) {
        std::vector<uint16_t> picture = openingFilmPicture(k);
        // Frame 0 is always a key frame, so previous already holds a picture before the first
        // inter frame reads it.
        const bool key = k % OPENING_FILM_KEY_INTERVAL == 0;
        avi.addFrame(key ? video1KeyFrame(picture.data(), spec.width, spec.height)
                         : video1InterFrame(previous.data(), picture.data(), spec.width, spec.height),
                     key);
        previous = std::move(picture);
    }
    return avi.finish();
}

void addOpeningFilmDemo(DataBuilder& builder) { builder.addStreamed("1271.AVI", openingFilmBytes()); }

} // namespace quorvane::mkdata
