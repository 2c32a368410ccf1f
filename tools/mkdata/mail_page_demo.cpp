#include "tools/mkdata/mail_page_demo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dvelt/shell/playarea.h"
#include "game/framework/hypertext/mail_page.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

// Boxes of a loop: up, pressed (a yellow frame), disabled (grey), then
// plain steps; a button's cels carry its title.
std::vector<AtsFrame> boxes(int width, int height, int cels, int tint, const char* title = "") {
    std::vector<AtsFrame> loop;
    for (int c = 0; c < cels; ++c)
        loop.push_back(titledBox(width, height, c == 1 ? rgb555(31, 31, 0) : rgb555(31, 31, 31),
                                 c == 2 ? rgb555(6, 6, 6) : rgb555(tint % 24, (tint * 7) % 24, 6 + (c % 8) * 3), title));
    return loop;
}

// The sliding window, one cel a step of its slide: the same window in its own
// tint throughout, each cel only as wide as the play area leaves it at the
// place the slide table gives that cel, so it never runs off the right edge.
std::vector<AtsFrame> windowSlide(int view) {
    constexpr int kOpenBlue = 9;   // the open window's tint, as the pages shown on it were drawn over
    std::vector<AtsFrame> loop;
    const int offset = (view - 403) * 10;
    for (int c = 0; c < 10; ++c) {
        const int room = APP_PLAY_WIDTH - comWindowX[offset + c];
        loop.push_back(titledBox(std::min(DEMO_MAIL_WINDOW_W, room), DEMO_MAIL_WINDOW_H, rgb555(31, 31, 31),
                                 rgb555(view % 24, (view * 7) % 24, kOpenBlue), ""));
    }
    return loop;
}

void addView(DataBuilder& builder, int number, std::vector<std::vector<AtsFrame>> loops) {
    AtsSpec spec;
    spec.animations = std::move(loops);
    builder.add(TYPE_VIEW, number, atsBytes(spec));
}

// Half a second of silence: a voice mail that plays and ends.
void addVoice(DataBuilder& builder, int number) {
    WavSpec voice;
    voice.rate = 11025;
    voice.bits = 8;
    voice.pcm.assign(5512, 0x80);
    builder.addStreamed(std::to_string(number) + ".WAV", wavBytes(voice));
}

} // namespace

void addMailPageDemo(DataBuilder& builder) {
    builder.add(TYPE_SOUND, MAIL_SLIDE_SOUND, toneWav(100));   // the window's slide
    // 400: highlight, kind icons (video, text, voice), inbox and archive
    // buttons, video panel, the wire dot's 33 cels, close, previous, next,
    // video close, attachment lamp, video lamp, operations button.
    addView(builder, 400,
            {boxes(298, 15, 1, 3), boxes(36, 13, 3, 5), boxes(70, 30, 3, 7, "Inbox"), boxes(70, 30, 3, 9, "Archive"),
             boxes(390, 300, 1, 2), boxes(8, 8, 33, 11), boxes(30, 20, 3, 13, "X"), boxes(26, 20, 3, 4, "Up"),
             boxes(26, 20, 3, 6, "Dn"), boxes(30, 20, 3, 8, "X"), boxes(24, 16, 3, 10), boxes(24, 16, 4, 12),
             boxes(30, 30, 3, 14, "Ops")});
    addView(builder, 401, {{framedBox(512, 368, rgb555(10, 10, 20), rgb555(2, 2, 8))}});
    for (int window : {403, 404, 405})
        addView(builder, window, {windowSlide(window)});
    addView(builder, 408, {boxes(120, 140, 1, 15)});
    addView(builder, 412, {boxes(120, 140, 1, 17)});
    for (int voice : {98900, 98002, 980}) addVoice(builder, voice);
    builder.add(TYPE_TEXT, 25002,
                msgBytes({"Patch me through, Reze", "What do we know about Ying?", "Who else knows?",
                          "I'll take it from here"}));
    builder.add(TYPE_TEXT, 25003,
                msgBytes({"Tell me about the pit", "Go on, Max", "Is the team ready?", "Pull them out",
                          "Send them in"}));
    addPage(builder, 98110, std::string("<H2>") + DEMO_MAIL_TEXT_98110 + "</H2>\r\nListen to it twice.\r\n");
    addPage(builder, 98120, "<H2>Report immediately</H2>\r\nSource unknown.\r\n");
    addPage(builder, 98111, "<H2>Dangerous waters</H2>\r\nStay clear of the docks.\r\n");
    addPage(builder, 98140, std::string("<H2>") + DEMO_MAIL_ATTACHMENT_98140 + "</H2>\r\nThe names follow.\r\n");
    addPage(builder, 91500, "<H2>Operations manager</H2>\r\nNo operations open.\r\n");
    addPage(builder, 92860, "<H2>Mail help</H2>\r\nClick a line to read it.\r\n");
    addPage(builder, 92870, "<H2>Archive help</H2>\r\nMails you have read.\r\n");
}

} // namespace quorvane::mkdata
