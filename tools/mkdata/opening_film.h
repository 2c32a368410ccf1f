#pragma once
// The opening's film, 1271.avi, as a real movie in Video-1 (256x192, the
// play area when doubled, 15 frames a second, a key frame every 30, silent,
// as long as the catalogue lists it). The opening holds a new player on its
// middle part until the first mail is read, and the room has no picture of
// its own to name it, so the film does: a plate at the top names the room,
// the movie and the frame, and on the frames of the room's loop a plate at
// the bottom says what the opening waits for. Everywhere else a frame shows
// its aviFrameColour, the window's centre included, where the game's harness
// reads the frame as it does on the made-up movies.
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

inline constexpr const char* OPENING_FILM = "1271.avi";
inline constexpr int OPENING_FILM_WIDTH = 256;
inline constexpr int OPENING_FILM_HEIGHT = 192;
inline constexpr int OPENING_FILM_FPS = 15;
inline constexpr int OPENING_FILM_KEY_INTERVAL = 30;

// The plates, in the picture's pixels (whole 4x4 blocks).
inline constexpr platform::ScreenRect OPENING_NAME_PLATE = {8, 4, 240, 40};
inline constexpr platform::ScreenRect OPENING_HINT_PLATE = {8, 148, 240, 40};

// Frame `frame` of the film: 256x192 555 pixels, rows top down.
std::vector<uint16_t> openingFilmPicture(int frame);
// The whole film as an AVI file.
Bytes openingFilmBytes();

// The demo's part: the film, streamed from the first disc.
void addOpeningFilmDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
