/*
 * Adds the hotel's demo data to the builder: placeholder pictures from each hotel room table that
 * has a picture number, a second picture of the closet without the handcuffs, two framed-box
 * views, four sounds and a streamed ambience, a one-note song stored unpacked, and the
 * conversation's twelve lines.
 */
#include "tools/mkdata/hotel_demo.h"

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/hotel_rooms.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/rooms_demo.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

Bytes box(int width, int height, int shade) { return framedBoxView(width, height, rgb555(shade, 12, 8)); }

struct ViewSize {
    int view, width, height;
};
// The handcuffs carried (and the cuff cursor), on their shelf; the card's
// close-up names itself, drawn with the rooms.
constexpr ViewSize kViews[] = {{69110, 40, 20}, {69150, 60, 30}};

} // namespace

void addHotelDemo(DataBuilder& builder) {
    // Tables whose picture number is 0 or less get no picture.
    for (const RoomTable* table : hotelRoomTables())
        if (table->picture > 0) builder.add(TYPE_PIC, table->picture, roomPlaceholderPicture(table->name, table), 0,
                                            Packing::Zlib);
    // The open closet with the handcuffs gone.
    builder.add(TYPE_PIC, 69102, roomPlaceholderPicture("Rm69101 (no handcuffs)", &kRm69101Table), 0, Packing::Zlib);
    int shade = 8;
    // The shade goes up by 6 before each use, so the views are filled with shades 14 and 20.
    for (const ViewSize& v : kViews) builder.add(TYPE_VIEW, v.view, box(v.width, v.height, shade += 6), 0, Packing::Zlib);
    for (int sound : {69011, 69013, 69016, 69017}) builder.add(TYPE_SOUND, sound, oneSecondWav());
    builder.addStreamed("69000.WAV", oneSecondWav());
    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 64, 90});
    builder.add(TYPE_MUSIC, 69000, midiBytes(song), 0, Packing::Stored);
    // The bracketed placeholder lines keep the later lines at their own indices, 0 to 11.
    builder.add(TYPE_TEXT, 69000,
                msgBytes({"Onyx? I'm a friend of a friend", "(line 1)", "Who are you working for?",
                          "Tell me about the refinery", "I can get you out of this", "What's in it for you?",
                          "(line 6)", "Who else knows?", "(line 8)", "And what now?",
                          "I have to go", "I'll stay the night"}));
}

} // namespace quorvane::mkdata
