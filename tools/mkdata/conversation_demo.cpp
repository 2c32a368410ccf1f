/*
 * Builds all of the conversation data under the one number DEMO_TALK: a 512×480 picture filled
 * with the backdrop colour, a view of one animation with three solid 48×36 cels, a five-line
 * message text, and a streamed raw-video movie. Each piece goes in by its own type, so the number
 * is shared without a clash.
 */
#include "tools/mkdata/conversation_demo.h"

#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/movie_files.h"

namespace quorvane::mkdata {

namespace {

constexpr uint16_t kBackdrop = 0x0842;               // dark grey-blue
constexpr uint16_t kPictureColours[] = {0x7C00, 0x03E0, 0x001F};   // red, green, blue choices

} // namespace

void addConversationDemo(DataBuilder& builder) {
    TgaSpec picture;
    picture.pixels.assign(512 * 480, kBackdrop);
    builder.add(TYPE_PIC, DEMO_TALK, tgaBytes(picture));

    AtsSpec view;
    view.animations.emplace_back();
    for (uint16_t colour : kPictureColours)
        view.animations.back().push_back(atsFrame16(48, 36, std::vector<uint16_t>(48 * 36, colour), 0));
    builder.add(TYPE_VIEW, DEMO_TALK, atsBytes(view));

    builder.add(TYPE_TEXT, DEMO_TALK,
                msgBytes({"Ask about the embassy", "Ask about the courier", "Say goodbye", "Threaten him",
                          "Offer money"}));

    // At 15 frames per second the 80 frames of DEMO_TALK_MOVIE_FRAMES run about 5.3 seconds.
    TestMovie movie;
    movie.codec = platform::MovieCodec::RawVideo;
    movie.width = 64;
    movie.height = 48;
    movie.frames = DEMO_TALK_MOVIE_FRAMES;
    movie.fps = 15;
    builder.addStreamed(std::to_string(DEMO_TALK) + ".AVI", testMovieBytes(movie));
}

} // namespace quorvane::mkdata
