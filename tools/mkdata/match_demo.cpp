/*
 * Builds the face tool's demo resources into a DataBuilder. addControls packs the controls into
 * the loops of view 800. addFeatures adds the sized feature, search, suspect and composite views.
 * addPages writes the report forms and record pages. addMatchDemo calls these in that order, then
 * adds silent sounds, one streamed silence and a one-note song.
 */
#include "tools/mkdata/match_demo.h"

#include <string>
#include <vector>

#include "game/tools/match_tables.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/report_demo.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

// One loop of cels white-bordered boxes. Cel c adds rgb555(0, 0, c * 3 % 31) to the fill, so the
// cels of a loop differ: cel 1 adds 3, cel 2 adds 6.
std::vector<AtsFrame> boxes(int cels, int width, int height, uint16_t fill, const std::string& title = {}) {
    std::vector<AtsFrame> loop;
    for (int c = 0; c < cels; ++c)
        loop.push_back(titledBox(width, height, rgb555(31, 31, 31),
                                 static_cast<uint16_t>(fill + rgb555(0, 0, c * 3 % 31)), title));
    return loop;
}

// View 800. The docked window (loop 12 cel 1) is narrow enough to leave the
// search button free.
void addControls(DataBuilder& builder) {
    // Each push_back appends the next loop, so the loop numbers in the trailing comments hold only
    // while the tab rows come first and nothing is inserted or reordered. Each tab's shade follows
    // its row's loop value.
    AtsSpec spec;
    for (const TabRow& tab : featureTabs)
        spec.animations.push_back(boxes(2, MATCH_TAB_W, MATCH_TAB_H, rgb555(6, 6 + tab.loop * 3, 10), tab.name));
    spec.animations.push_back(boxes(2, 50, 24, rgb555(4, 18, 4), "Search"));                    // 6 search
    spec.animations.push_back(boxes(1, 8, 16, rgb555(28, 28, 4)));                              // 7 knob
    spec.animations.push_back(boxes(2, 16, 16, rgb555(10, 10, 20), "v"));                       // 8 down
    spec.animations.push_back(boxes(2, 16, 16, rgb555(10, 10, 20), "^"));                       // 9 up
    spec.animations.push_back(boxes(1, 10, 10, rgb555(20, 20, 20)));                            // 10 apply
    spec.animations.push_back(boxes(1, 8, 8, rgb555(31, 4, 4)));                                // 11 marker
    // Loop 12 has two cels: cel 0 is the floating window and cel 1 is the docked strip, each at
    // the size the tests use.
    spec.animations.push_back({framedBox(MATCH_WINDOW_W, MATCH_WINDOW_H, rgb555(31, 31, 31), rgb555(6, 6, 12)),
                               framedBox(MATCH_DOCKED_W, MATCH_DOCKED_H, rgb555(31, 31, 31), rgb555(6, 6, 12))});   // 12 window
    // Buttons 0, 1 and 2 become loops 13, 14 and 15, with green 12, 16 and 20.
    constexpr const char* kPageTitles[] = {">", "<", "Pg"};                                     // 13-15 next,
    for (int button = 0; button < 3; ++button)                                                  //   previous, page
        spec.animations.push_back(
            boxes(2, MATCH_BUTTON_W, MATCH_BUTTON_H, rgb555(4, 12 + button * 4, 20), kPageTitles[button]));
    spec.animations.push_back(boxes(2, 14, 14, rgb555(20, 20, 4), "o"));                        // 16 dock
    spec.animations.push_back(boxes(2, 20, 18, rgb555(20, 20, 4), "[]"));                       // 17 undock
    spec.animations.push_back(boxes(1, MATCH_WINDOW_W, MATCH_WINDOW_H, rgb555(31, 31, 0)));     // 18 drag outline
    spec.animations.push_back(boxes(3, 120, 40, rgb555(12, 4, 4)));                             // 19 status
    builder.add(TYPE_VIEW, 800, atsBytes(spec));
}

// The feature views: six loops (one per face) of eight variants; the detail
// view one loop per detail choice.
void addFeatures(DataBuilder& builder) {
    // Views 801 to 813 each get six loops of eight 40x30 cels. The red part, 8 + view % 13, varies
    // by view: view 801 gives 8 + 8 = 16.
    for (int view = 801; view <= 813; ++view) {
        std::vector<LoopSize> loops;
        for (int face = 0; face < 6; ++face)
            loops.push_back({8, 40, 30, rgb555(31, 31, 31), rgb555(8 + view % 13, 10, 6 + face * 4)});
        addSizedView(builder, view, loops);
    }
    addSizedView(builder, 828, std::vector<LoopSize>(3, LoopSize{6, 20, 12, rgb555(31, 31, 31), rgb555(20, 10, 10)}));
    addSizedView(builder, 827, {{4, 150, 145, rgb555(31, 31, 31), rgb555(4, 20, 20)}});   // the search animation
    addSizedView(builder, 831, {{1, 512, 464, rgb555(31, 31, 31), rgb555(14, 14, 16)}});  // the backdrop
    // Views 814 to 830 are suspect pictures, except 827 and 828, which are added above with their
    // own shapes. The skip keeps each number added only once.
    for (int suspect = 814; suspect <= 830; ++suspect)
        if (suspect != 827 && suspect != 828)
            addSizedView(builder, suspect, {{1, 150, 145, rgb555(31, 31, 31), rgb555(suspect % 31, 8, 12)}});
    addSizedView(builder, 247, {{1, 250, 190, rgb555(31, 31, 31), rgb555(10, 16, 10)}});
    for (int picture = 99909; picture <= 99925; ++picture)
        addSizedView(builder, picture, {{1, 250, 190, rgb555(31, 31, 31), rgb555(picture % 31, 12, 20)}});
}

// Both report forms share one header and offer their answers through an IFCHOICES tag: form 203
// has three options and form 202 has nine.
void addPages(DataBuilder& builder) {
    const char* header = "To: Headquarters<BR>\r\nFrom: Raduz<BR>\r\n";
    addPage(builder, 203, std::string(header) + "Subject: The photograph<BR>\r\n<BR>\r\nThe man is: " +
                              demoChoiceTag("IFCHOICES", {"Nobody known", "A tourist", "Razer Vevozidiz"}) +
                              "<BR>\r\nEnd of report.");
    addPage(builder, 202, std::string(header) + "Subject: The picture<BR>\r\n<BR>\r\nThe man is: " +
                              demoChoiceTag("IFCHOICES", {"Suspect two", "Suspect nine", "Suspect three",
                                                          "Suspect eight", "Nobody known", "Not sure",
                                                          "Suspect one", "Suspect thirteen", "Suspect four"}) +
                              "<BR>\r\nEnd of report.");
    const struct {
        int page;
        const char* title;
    } records[] = {{99021, "Record: Razer Vevozidiz"}, {99405, "Record: Composite C23"},
                   {98610, "Record: suspect one"},     {98611, "Record: suspect two"},
                   {98612, "Record: suspect three"},   {98613, "Record: suspect five"},
                   {98614, "Record: suspect nine"},    {99902, "Record: suspect twelve"},
                   {99903, "Record: suspect thirteen"},{99905, "Record: suspect fourteen"},
                   {99907, "Record: suspect eleven"},  {98112, "A frightening find"},
                   {98081, "Keep looking"},            {92150, "Help: the face composite"}};
    // Each record becomes a page with its title as a heading and a line naming its number; for
    // example, 98610 gets "Demo page 98610."
    for (const auto& record : records)
        addPage(builder, record.page, std::string("<H2>") + record.title + "</H2>\r\nDemo page " +
                                          std::to_string(record.page) + ".\r\n");
}

} // namespace

void addMatchDemo(DataBuilder& builder) {
    addControls(builder);
    addFeatures(builder);
    addPages(builder);
    for (int sound : {40038, 40041, 45071, 45033}) builder.add(TYPE_SOUND, sound, silentWav(100));
    builder.addStreamed("30653.WAV", silentWav(100));
    // One note at tick 0 lasting 960 ticks. With the default division of 480 and endTick left at
    // 0, the song ends at tick 960, after two quarter notes, and is stored unpacked.
    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 64, 90});
    builder.add(TYPE_MUSIC, 200, midiBytes(song), 0, Packing::Stored);
}

} // namespace quorvane::mkdata
