/*
 * Adds the contact places' demo content: two one-second ambience sounds as streamed files, three
 * pages, two of which end in the same close link, and two new-game saves whose only change is the
 * room they name.
 */
#include "tools/mkdata/contacts_demo.h"

#include <string>

#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/sgm_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

void addContactsDemo(DataBuilder& builder) {
    for (int ambience : {26000, 27000}) builder.addStreamed(std::to_string(ambience) + ".WAV", oneSecondWav());
    // The document pages close through their own link.
    const std::string close = "<A HREF=\"puzzcloseyellow.htm\">Close</A><BR>\r\n";
    addPage(builder, 98635, "<H2>Reze's folders</H2>\r\nThe folders on Reze's desk.<BR>\r\n" + close);
    addPage(builder, 98634, "<H2>Correspondence</H2>\r\nRurova's correspondence.<BR>\r\n" + close);
    addPage(builder, 98800, "<H2>Rurova's line</H2>\r\nThe telephone's page.\r\n");
    // Each save is written as an added file named after its room, so "Rm41100" becomes
    // "Rm41100.sgm" below the data folder.
    for (const char* room : {"Rm41100", "Rm1"}) {
        SgmSpec save = sgmNewGame();
        save.room = room;
        builder.addFile(std::string(room) + ".sgm", sgmBytes(save));
    }
}

} // namespace quorvane::mkdata
