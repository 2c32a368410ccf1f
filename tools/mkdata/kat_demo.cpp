/*
 * Writes the trajectory tool's data into the builder, with every view drawn by addSizedView from
 * loop sizes as plain tinted boxes. These are view 200's art loops, single-loop views for the
 * animation, background, models and camera pictures, and 196 highlight views. It also writes three
 * short sounds, a streamed commentary, a one-note song and the page the first identify opens.
 * addKatData takes fixture options; addKatDemo passes the defaults.
 */
#include "tools/mkdata/kat_demo.h"

#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

// A three-cel loop of the given size and fill, framed in white and carrying the title.
LoopSize button(int width, int height, uint16_t fill, const char* title) {
    return {3, width, height, rgb555(31, 31, 31), fill, title};
}

// The loops' order is the index the trailing comments give, so inserting or reordering one shifts
// every later loop's number.
std::vector<LoopSize> artLoops() {
    const uint16_t white = rgb555(31, 31, 31);
    const uint16_t grey = rgb555(12, 12, 14);
    return {
        button(36, 22, rgb555(4, 18, 4), "+"),                                 // 0 zoom in, next series
        button(36, 22, rgb555(18, 4, 4), "-"),                                 // 1 zoom out, previous series
        {2, KAT_DEMO_WINDOW_WIDTH, KAT_DEMO_WINDOW_HEIGHT, white, grey},     // 2 camera window
        button(60, 22, rgb555(4, 4, 20), "Identify"),                                 // 3 identify
        button(22, 22, rgb555(20, 20, 4), "v"),                              // 4 position down
        button(22, 22, rgb555(20, 20, 4), "^"),                              // 5 position up
        button(18, 14, rgb555(20, 4, 20), "o"),                                // 6 dock
        button(40, 22, rgb555(4, 20, 20), "Kat"),                                // 7 undock icon
        {7, 22, 22, white, rgb555(26, 26, 10)},                              // 8 counter
        {13, 22, 20, white, rgb555(30, 10, 10)},                             // 9 camera marker
        {1, KAT_DEMO_WINDOW_WIDTH, KAT_DEMO_WINDOW_HEIGHT, rgb555(31, 31, 0), rgb555(31, 31, 0)},   // 10 drag outline
        {1, 15, 15, white, rgb555(31, 0, 0)},                                // 11 cross-hair
    };
}

// A view with one loop of plain white-framed cels.
void oneLoop(DataBuilder& builder, int view, int cels, int width, int height, uint16_t fill) {
    addSizedView(builder, view, {{cels, width, height, rgb555(31, 31, 31), fill}});
}

std::string firstIdentifyPage() {
    return "<H2>Face composites</H2>\r\nThe camera picture goes to the face-composite tool.\r\n";
}

} // namespace

void addKatData(DataBuilder& builder, const KatDataOptions& options) {
    addSizedView(builder, 200, artLoops());
    oneLoop(builder, 201, 11, 450, 280, rgb555(8, 8, 16));
    oneLoop(builder, 799, 1, 512, 464, rgb555(6, 6, 8));
    // Writes a view with no loops for the fixture's emptyModelView. The default 0 matches none of
    // the numbers written here, so the demo gets every model.
    auto model = [&](int view, int height, uint16_t fill) {
        if (view == options.emptyModelView) addSizedView(builder, view, {});
        else oneLoop(builder, view, 1, 510, height, fill);
    };
    model(798, 220, rgb555(10, 14, 10));
    // Three banks of 13 positions: views 202-214, 215-227 and 230-242. Views 228 and 229 are not
    // written here.
    for (int position = 0; position < 13; ++position) {
        model(202 + position, 290, rgb555(10, 12, 16));
        model(215 + position, 290, rgb555(12, 10, 16));
        model(230 + position, 290, rgb555(16, 10, 12));
    }
    for (int view = 243; view <= 246; ++view) oneLoop(builder, view, 13, 160, 118, rgb555(14, 14, 4));
    // Views 1500 to 1695 inclusive make 196 single-cel views.
    for (int view = 1500; view <= 1695; ++view) oneLoop(builder, view, 1, 60, 40, rgb555(31, 31, 31));

    for (int sound : {115, 171, 172}) builder.add(TYPE_SOUND, sound, silentWav(100));
    builder.addStreamed("40126.WAV", silentWav(options.longCommentary ? 10000 : 100));
    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 64, 90});
    // Stored: the song is written without compression.
    builder.add(TYPE_MUSIC, 200, midiBytes(song), 0, Packing::Stored);
    addPage(builder, 98790, firstIdentifyPage());
}

void addKatDemo(DataBuilder& builder) { addKatData(builder, {}); }

} // namespace quorvane::mkdata
