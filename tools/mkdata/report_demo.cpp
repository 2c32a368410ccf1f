/*
 * Adds the report forms' data. It writes five sounds: typing, plus opening, sending and closing a
 * form. View 402 holds the form's panel, frame pieces and buttons, and the report pages build
 * their choice lists with demoChoiceTag. Each report page starts with the same To and From header,
 * then a subject and tags listing findings, suspects or mole names; the tests' forms use short
 * made-up entries instead. The answer mails' pages and the field report page follow as plain
 * hypertext.
 */
#include "tools/mkdata/report_demo.h"

#include <string>
#include <vector>

#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/typewriter.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

// Up, pressed and disabled.
std::vector<AtsFrame> formButton(int width, int height, uint16_t fill, const std::string& title) {
    // Every button gets three cels in the order up, pressed, disabled. Pressed differs from up
    // only by its yellow border, and disabled uses a dark border and a grey fill whatever fill is
    // passed.
    return {titledBox(width, height, rgb555(31, 31, 31), fill, title),
            titledBox(width, height, rgb555(31, 31, 0), fill, title),
            titledBox(width, height, rgb555(6, 6, 6), rgb555(12, 12, 12), title)};
}

AtsFrame plain(int width, int height, uint16_t colour) {
    // A one-colour frame with no border, unlike framedBox; it is used for the frame pieces and the
    // bar.
    return atsFrame16(width, height, std::vector<uint16_t>(static_cast<size_t>(width * height), colour), 0x7C1F);
}

// The findings of the chapter reports (lists 0 and 1 of forms 207, 208).
const std::vector<std::string> kFindings = {
    "A hunting rifle",      "A service pistol",     "A car bomb",          "Poison",
    "A rifle from the tower", "A rifle from the roof", "The grey van",       "The hotel porter",
    "The embassy car",      "The second shooter",   "The forged papers",   "The night train",
    "The safe house",       "The radio code",       "The bank transfer",   "The dacha meeting"};
// The suspects (list 2 of form 208, list 0 of form 209).
const std::vector<std::string> kSuspects = {
    "Colonel Brand",  "Mr Okafor",   "Vavurode",   "The porter",  "The driver", "The attache",  "The banker",
    "The courier",    "The doctor",  "The pilot",  "The typist",  "The guard",  "Nobody yet"};
// The Mole Hunt names.
const std::vector<std::string> kMoles = {"Hale", "Ford", "Marsh", "Crane", "Pike",
                                         "Stone", "Wells", "Verlow", "Reed", "Lyle"};

// Each report page is built from a std::string copy of this header with its subject and body
// appended.
const char* const kHeader = "To: Headquarters<BR>\r\nFrom: Raduz<BR>\r\n";

} // namespace

// Each entry is followed by an asterisk, the last one included: demoChoiceTag("CHOICES", {"a",
// "b"}) gives <CHOICES="a*b*">, and an empty list gives <CHOICES="">. Entries are copied as they
// stand.
std::string demoChoiceTag(const char* kind, const std::vector<std::string>& entries) {
    std::string tag = std::string("<") + kind + "=\"";
    for (const std::string& entry : entries) tag += entry + "*";
    return tag + "\">";
}

void addReportDemo(DataBuilder& builder) {
    builder.add(TYPE_SOUND, SOUND_TYPING, toneWav(100));   // the typewriter's key, looped while it types
    for (int sound : {SOUND_FORM_OPEN, SOUND_FORM_SEND, SOUND_FORM_CLOSE}) builder.add(TYPE_SOUND, sound, toneWav(100));
    // View 402: the panel, the frame pieces, Send, Cancel, the bar, Close.
    AtsSpec form;
    // Loops 2, 3 and 5 come from formButton and have three cels each, and loops 0 and 4 have one.
    // Loop 1 has three pieces of different sizes: 16x16, 2x16 and 16x2.
    form.animations = {
        {framedBox(DEMO_FORM_W, DEMO_FORM_H, rgb555(4, 4, 16), rgb555(28, 28, 26))},
        {plain(16, 16, rgb555(31, 31, 20)), plain(2, 16, rgb555(0, 0, 12)), plain(16, 2, rgb555(0, 0, 12))},
        formButton(DEMO_FORM_BUTTON_W, DEMO_FORM_BUTTON_H, rgb555(4, 20, 4), "Send"),
        formButton(DEMO_FORM_BUTTON_W, DEMO_FORM_BUTTON_H, rgb555(20, 4, 4), "Cancel"),
        {plain(16, 16, rgb555(8, 8, 31))},
        formButton(20, 16, rgb555(24, 4, 4), "X"),
    };
    builder.add(TYPE_VIEW, 402, atsBytes(form));

    const std::string header = kHeader;
    addPage(builder, 207, header + "Subject: First report<BR>\r\n<BR>\r\nThe weapon: " + demoChoiceTag("IFCHOICES", kFindings) +
                              "<BR>\r\nEnd of report.");
    // Page 208 lists findings twice and suspects last, so its lists 0 and 1 are findings and list
    // 2 is suspects, as the tables' comments say.
    addPage(builder, 208, header + "Subject: Chapter report<BR>\r\n<BR>\r\nFirst: " + demoChoiceTag("IFCHOICES", kFindings) +
                              "<BR>\r\nSecond: " + demoChoiceTag("IFCHOICES", kFindings) +
                              "<BR>\r\nBehind it: " + demoChoiceTag("IFCHOICES", kSuspects) + "<BR>\r\nEnd of report.");
    addPage(builder, 209, header + "Subject: Chapter report, again<BR>\r\n<BR>\r\nBehind it: " +
                              demoChoiceTag("IFCHOICES", kSuspects) + "<BR>\r\nEnd of report.");
    // Page 229 uses a CHOICES tag rather than IFCHOICES, and page 230 has no tag at all.
    addPage(builder, 229, header + "Subject: Status<BR>\r\n<BR>\r\nStatus: " +
                              demoChoiceTag("CHOICES", {"All quiet", "Requesting orders", "Nothing new"}) +
                              "<BR>\r\nEnd of report.");
    addPage(builder, 230, header + "Subject: Status<BR>\r\n<BR>\r\nNothing to report.<BR>\r\nEnd of report.");
    addPage(builder, 299, header + "Subject: Mole Hunt<BR>\r\n<BR>\r\nThe mole: " + demoChoiceTag("IFCHOICES", kMoles) +
                              "<BR>\r\nEnd of report.");

    // The tests' forms.
    addPage(builder, DEMO_FORM_TWO_LISTS, std::string("One: ").append(demoChoiceTag("IFCHOICES", {"a0", "a1", "a2"})) + "<BR>\r\nTwo: " +
                                              demoChoiceTag("IFCHOICES", {"b0", "b1", "b2"}) + "<BR>\r\n" +
                                              DEMO_FORM_END);
    // This builds six lines, L0 to L5, each holding a one-entry list; list 2, for example, gives
    // L2: <IFCHOICES="e2*"> followed by the line break.
    std::string six;
    for (int list = 0; list < 6; ++list)
        six += std::string("L").append(std::to_string(list)) + ": " +
               demoChoiceTag("IFCHOICES", {std::string("e").append(std::to_string(list))}) +
               "<BR>\r\n";
    addPage(builder, DEMO_FORM_SIX_LISTS, six + DEMO_FORM_END);
    // The entries carry percent signs and printf-style sequences, which demoChoiceTag copies
    // unchanged into the page.
    addPage(builder, DEMO_FORM_PERCENT,
            std::string("Sure? ").append(demoChoiceTag("CHOICES", {"100% sure", "%s%d%n"})) + "<BR>\r\n" + DEMO_FORM_END);

    // The answer mails' pages.
    addPage(builder, 98900, "<H2>There's still more</H2>\r\nThe rifle from the roof: keep digging.\r\n");
    addPage(builder, 98901, "<H2>There's still more</H2>\r\nThe tower: keep digging.\r\n");
    addPage(builder, 98902, "<H2>No Dice</H2>\r\nThe findings hold, the suspect does not.\r\n");
    // The Mole Hunt answer pages added here are 98220, 98221 and 98223.
    addPage(builder, 98220, "<H2>Mole Hunt</H2>\r\nNo mole found yet.\r\n");
    addPage(builder, 98221, "<H2>Mole Hunt</H2>\r\nVerlow's trail.\r\n");
    addPage(builder, 98223, "<H2>Mole Hunt</H2>\r\nVerlow and the courier.\r\n");

    // This is the only page here that starts with REPORT and FSET tags ahead of its heading.
    addPage(builder, DEMO_PAGE_FIELD_REPORT,
            "<REPORT=5><FSET=140><FSET=99><H2>Field report</H2>\r\nThe report on the first chapter is due.\r\n");
}

} // namespace quorvane::mkdata
