#include "tools/mkdata/browser_demo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/report_demo.h"
#include "tools/mkdata/tool_views.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

constexpr int WEB_EXIT_LOOP = 3;

// A loop of `cels` titled boxes: up, pressed, disabled, then plain steps.
std::vector<AtsFrame> buttonLoop(int width, int height, int cels, int tint, const std::string& title = {},
                                 int hotX = 0, int hotY = 0) {
    std::vector<AtsFrame> loop;
    for (int c = 0; c < cels; ++c)
        loop.push_back(titledBox(width, height, c == 1 ? rgb555(31, 31, 0) : rgb555(31, 31, 31),
                                 c == 2 ? rgb555(6, 6, 6) : rgb555(tint % 16, (tint * 5) % 24, 8 + c * 4), title,
                                 hotX, hotY));
    return loop;
}

// The globe that turns at the top right while the network is up: a disc with
// its equator, two parallels and a meridian that moves on from cel to cel,
// the page showing round it (its corners drew a dark square on the light
// pages), and "Linked" on a plate below it (the home page has a link
// "Online" of its own).
std::vector<AtsFrame> globeLoop(int size, int cels) {
    std::vector<AtsFrame> loop;
    const double r = size / 2.0 - 1.5, centre = size / 2.0 - 0.5;
    const AtsFrame caption = titledBox(size + 14, 15, rgb555(31, 31, 31), rgb555(2, 2, 6), "Linked");
    const int width = caption.width, height = size + 1 + caption.height, left = (width - size) / 2;
    for (int c = 0; c < cels; ++c) {
        std::vector<uint16_t> cel(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int y = 0; y < caption.height; ++y)
            for (int x = 0; x < caption.width; ++x) {
                const size_t from = (static_cast<size_t>(y) * static_cast<size_t>(caption.width) + static_cast<size_t>(x)) * 2;
                cel[static_cast<size_t>(size + 1 + y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    static_cast<uint16_t>(caption.pixels[from] | caption.pixels[from + 1] << 8);
            }
        std::vector<uint16_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
        const double meridian = -r + (2.0 * r) * (c + 0.5) / cels;   // its offset at the equator
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = x - centre, dy = y - centre, d = std::sqrt(dx * dx + dy * dy);
                uint16_t& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
                if (d > r + 0.5) continue;
                p = d > r - 0.7 ? rgb555(31, 31, 31) : rgb555(4, 10, 26);
                const double half = std::sqrt(std::max(0.0, r * r - dy * dy)) / r;   // the row's half width
                const bool parallel = std::abs(dy) < 0.5 || std::abs(std::abs(dy) - r / 2) < 0.5;
                const bool onMeridian = std::abs(dx - meridian * half) < 0.6;
                if (d <= r - 0.7 && (parallel || onMeridian)) p = rgb555(8, 28, 8);
            }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                cel[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(left + x)] =
                    pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)];
        loop.push_back(atsFrame16(width, height, cel, 0));
    }
    return loop;
}

void addView(DataBuilder& builder, int number, std::vector<std::vector<AtsFrame>> loops) {
    AtsSpec spec;
    spec.animations = std::move(loops);
    builder.add(TYPE_VIEW, number, atsBytes(spec));
}

} // namespace

void addBrowserDemo(DataBuilder& builder) {
    const int cw = DEMO_CHROME_W, ch = DEMO_CHROME_H;
    // Chrome: home, back, forward, exit (its fourth cel: the blinking alert),
    // help, (unused), report, mail, mail flash.
    static const char* const kChromeTitles[9] = {"Home", "Back", "Next", "Exit", "Help", "", "Report", "Mail", "Mail"};
    std::vector<std::vector<AtsFrame>> chrome;
    for (int loop = 0; loop < 9; ++loop)
        chrome.push_back(
            buttonLoop(loop >= 6 ? 60 : cw, ch, loop == WEB_EXIT_LOOP ? 4 : 3, loop, kChromeTitles[loop]));
    addView(builder, 666, chrome);
    addView(builder, 604, {globeLoop(30, 4)});                                           // globe
    // The backdrops are light: the pages' text is black. They are as wide as
    // the play area: the home page's right-hand links stand at x 446 and are
    // 60 wide, and a page opened over another must cover it whole.
    addView(builder, 667, {{framedBox(512, 360, rgb555(0, 0, 20), rgb555(24, 26, 30))}});            // home backdrop
    // A link's press is drawn where the home page puts it, and its picture
    // lies over the link's button (mail, agencies, news, going online).
    static const char* const kLinkTitles[4] = {"Mail", "Agencies", "News", "Online"};
    static constexpr int kPressOffset[4][2] = {{3, 4}, {-73, 4}, {-74, -42}, {3, -42}};
    std::vector<std::vector<AtsFrame>> links, presses;
    for (int loop = 0; loop < 4; ++loop) {
        links.push_back(buttonLoop(DEMO_HOME_LINK_W, DEMO_HOME_LINK_H, 3, loop + 4, kLinkTitles[loop]));
        presses.push_back(buttonLoop(DEMO_HOME_LINK_W, DEMO_HOME_LINK_H, 3, loop, kLinkTitles[loop],
                                     kPressOffset[loop][0], kPressOffset[loop][1]));
    }
    addView(builder, 601, links);
    addView(builder, 602, presses);
    addView(builder, 603, {{framedBox(20, 20, rgb555(31, 0, 0), rgb555(20, 0, 0))}});                // mail alert
    static const char* const kAgencyTitles[8] = {"Back", "ATF", "CIA", "DEA", "FBI", "NRO", "NSA", "USSS"};
    std::vector<std::vector<AtsFrame>> agency{buttonLoop(40, 20, 3, 2, kAgencyTitles[0])};
    for (int loop = 1; loop <= 7; ++loop) agency.push_back(buttonLoop(110, 30, 3, loop, kAgencyTitles[loop]));
    addView(builder, 630, agency);
    addView(builder, 631, {{framedBox(512, 360, rgb555(0, 20, 0), rgb555(24, 30, 24))}});           // agency backdrop
    addView(builder, 988, {{framedBox(512, 360, rgb555(20, 20, 0), rgb555(30, 30, 22))}});          // note backdrop
    addView(builder, 450, {{framedBox(320, 120, rgb555(31, 31, 31), rgb555(8, 8, 16))},             // report box
                           buttonLoop(60, 30, 3, 1), buttonLoop(60, 30, 3, 7)});

    // The home page's text early, in the middle and late in the story.
    std::string home = "<H2>";
    home += DEMO_HOME_TEXT;
    home += "</H2>\r\nThe network of the agencies.\r\n";
    for (int page : {2000, 2005, 2006}) addPage(builder, page, home);
    addPage(builder, 91950, "<H2>National Intelligence Daily</H2>\r\nNo news today.\r\n");
    addPage(builder, 92800, "<H2>Online help</H2>\r\nClick a link to follow it.\r\n");
    addPage(builder, 92810, "<H2>Home page help</H2>\r\nThe four buttons lead on.\r\n");
    for (int page : {99600, 99002, 99800, 99250, 99500, 99200, 99700})
        addPage(builder, page,
                "<H2>Agency " + std::to_string(page) + "</H2>\r\nA demo agency page.<BR>\r\n" +
                    (page == 99002 ? "<A HREF=\"" + std::to_string(DEMO_PAGE_FIELD_REPORT) + ".htm\">" +
                                         DEMO_LINK_FIELD_REPORT + "</A>\r\n"
                                   : std::string()));

    // The greetings: the home page's, the data page's and, streamed, the
    // one the opening plays once.
    WavSpec greeting;
    greeting.pcm = pcmRamp(static_cast<uint32_t>(greeting.rate / 5), greeting.bits, greeting.channels);
    for (int sound : {41001, 45001}) builder.add(TYPE_SOUND, sound, wavBytes(greeting), 0, Packing::Stored);
    builder.addStreamed("100004.WAV", wavBytes(greeting));
}

} // namespace quorvane::mkdata
