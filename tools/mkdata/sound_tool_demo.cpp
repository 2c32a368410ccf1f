/*
 * Adds the sound analysis tool's data: four views built by addSizedView from LoopSize rows, one
 * help page and one information page for each listed source. In views 651 and 652 each row is one
 * loop, so a row's place in its list is its loop number, and unused loop numbers get a spare row
 * so that the later loops keep their numbers.
 */
#include "tools/mkdata/sound_tool_demo.h"

#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

// Every button row has the same leading 3 and the same white-on-blue colours; only its size and
// title differ.
LoopSize button(int width, int height, const char* title) {
    return {3, width, height, rgb555(31, 31, 31), rgb555(4, 14, 20), title};
}

// A 4 by 4 black row with no title that holds an unused loop number.
LoopSize spare() { return {1, 4, 4, rgb555(0, 0, 0), rgb555(0, 0, 0)}; }

std::vector<LoopSize> buttonLoops() {
    return {
        button(70, 22, "Identify"),                               // 0 identify
        spare(),                                          // 1
        button(40, 22, "Map"),                               // 2 map
        spare(),                                          // 3
        {1, 6, 28, rgb555(31, 31, 0), rgb555(31, 31, 0)},  // 4 slider knob
        button(26, 22, ">"),                              // 5 play
        button(26, 22, "<<"),                             // 6 step back
        button(26, 22, ">>"),                             // 7 step forward
        button(26, 22, "[]"),                             // 8 stop
        {5, 90, 14, rgb555(31, 31, 31), rgb555(20, 20, 4)},  // 9 identification lamp
        {1, 4, 10, rgb555(31, 0, 0), rgb555(31, 0, 0)},      // 10 single mark
    };
}

std::vector<LoopSize> markLoops() {
    return {
        {3, 4, 10, rgb555(31, 31, 0), rgb555(31, 31, 0)},    // 0 strip ticks, left and right arrows
        button(12, 9, ""),                                       // 1 folder
        button(22, 22, "1"),                                  // 2 first mark
        button(22, 22, "2"),                                  // 3 second mark
        button(22, 22, "C"),                                  // 4 clear
        spare(),                                              // 5
        {3, 40, 20, rgb555(31, 31, 31), rgb555(8, 20, 8)},    // 6 mark indicator
        {5, 40, 40, rgb555(31, 31, 31), rgb555(12, 12, 12)},  // 7 speaker
    };
}

} // namespace

void addSoundToolDemo(DataBuilder& builder) {
    // Views 650 and 653 each hold a single row; 650's is 512 by 400.
    addSizedView(builder, 650, {{1, 512, 400, rgb555(31, 31, 31), rgb555(6, 8, 10)}});
    addSizedView(builder, 651, buttonLoops());
    addSizedView(builder, 652, markLoops());
    addSizedView(builder, 653, {{1, 70, 30, rgb555(31, 31, 31), rgb555(10, 10, 10)}});
    addPage(builder, 92350, "<H2>Sound analysis help</H2>\r\nMark a stretch of the wave and identify it.\r\n");
    // The sources' information pages, once each.
    constexpr int kSourcePages[] = {97801, 97802, 97803, 97804, 97806, 97809, 97810, 97813, 97814,
                                    97815, 97816, 97817, 97818, 97819, 97820, 97830, 97831, 97832,
                                    97833, 97835, 99020, 99403, 99406, 99902, 99903, 99905, 99907};
    // Each page's heading carries its own number, so the screen shows which page was opened.
    for (int page : kSourcePages)
        addPage(builder, page, "<H2>Source file " + std::to_string(page) + "</H2>\r\nA source heard in a recording.\r\n");
}

} // namespace quorvane::mkdata
