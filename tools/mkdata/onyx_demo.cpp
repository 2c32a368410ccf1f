/*
 * Adds the Onyx scenes' demo resources: a placeholder picture for each Onyx room table whose
 * picture number is above 0, a one-second streamed ambience, a one-note song, both talks' text
 * lines and the dossier page.
 */
#include "tools/mkdata/onyx_demo.h"

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/onyx_rooms.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/rooms_demo.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

void addOnyxDemo(DataBuilder& builder) {
    for (const RoomTable* table : onyxRoomTables())
        if (table->picture > 0)
            builder.add(TYPE_PIC, table->picture, roomPlaceholderPicture(table->name, table), 0, Packing::Zlib);


    // The square's ambience: a second of stream and of song.
    builder.addStreamed("48000.WAV", oneSecondWav());
    // A single 960-tick note on key 55; with endTick 0 the song ends when the note does.
    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 55, 90});
    builder.add(TYPE_MUSIC, 48000, midiBytes(song), 0, Packing::Stored);

    // Line 10 is the relay between the contact's two speeches: never shown.
    builder.add(TYPE_TEXT, 48000,
                msgBytes({"I'm listening", "Go back to what you said", "Who's behind it, the mafia?",
                          "What happened next?", "So it is the mafia", "And then?", "Tell me about the mafia",
                          "What problems?", "What about your own people?", "What other problems?",
                          "(line 10: the relay, never shown)"}));
    builder.add(TYPE_TEXT, 48500, msgBytes({"Where is Onyx now?", "I'll take care of it"}));
    addPage(builder, 98638,
            "<H2>Onyx</H2>\r\nThe dossier on the agent Onyx.\r\n<BR>\r\n"
            "<A HREF=\"puzzcloseyellow.htm\">Close the dossier</A><BR>\r\n");
}

} // namespace quorvane::mkdata
