#include "tools/mkdata/embassy_office_demo.h"

#include <string>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

Bytes halfSecond() {
    WavSpec wav;
    wav.pcm = pcmRamp(static_cast<uint32_t>(wav.rate / 2), wav.bits, wav.channels);
    return wavBytes(wav);
}

Bytes box(int width, int height, int shade, int cels = 1) {
    AtsSpec view;
    view.animations.emplace_back();
    for (int c = 0; c < cels; ++c)
        view.animations.back().push_back(
            framedBox(width, height, rgb555(31, 31, 31), rgb555((shade + 9 * c) % 31, 14, 10)));
    return atsBytes(view);
}

struct ViewSize {
    int view, width, height, cels = 1;
};
constexpr ViewSize kViews[] = {
    // On the desk from the room, then close by.
    {35002, 24, 20}, {35003, 26, 14}, {35007, 24, 18}, {35102, 60, 50}, {35103, 90, 60}, {35107, 70, 44},
    // The voice-mail light, blinking.
    {35300, 12, 12, 2},
    // The folder: the blank left page, then pages one to six.
    {35610, 230, 330}, {35620, 230, 330}, {35630, 230, 330}, {35640, 230, 330}, {35650, 230, 330},
    {35660, 230, 330}, {35670, 230, 330},
    // The hacker's disk and the swan's last drive picture (the close-ups
    // name themselves, drawn with the rooms).
    {35720, 40, 40}, {97614, 200, 100},
};
constexpr int kSounds[] = {35127, 35120, 35018, 50011, 35121, 35012, 36023};

} // namespace

void addEmbassyOfficeDemo(DataBuilder& builder) {
    int shade = 3;
    for (const ViewSize& v : kViews)
        builder.add(TYPE_VIEW, v.view, box(v.width, v.height, shade++ % 31, v.cels), 0, Packing::Zlib);
    for (int number : kSounds) builder.add(TYPE_SOUND, number, halfSecond());
    builder.add(TYPE_TEXT, 35005,
                msgBytes({"Yuri? It's Raduz", "Where are you?", "Who is following you?", "I'll find you"}));
    addPage(builder, 97150, "<H2>Music swan</H2>\r\nWhat the swan held, decoded.\r\n");
    addPage(builder, 98086, "<H2>Sound Hack</H2>\r\nSound Hack is your friend.\r\n");
    addPage(builder, 98092, "<H2>Camera</H2>\r\nThe camera's footage.\r\n");
    addPage(builder, 98114, "<H2>Newscasts</H2>\r\nYou and Asai, on every channel.\r\n");
}

} // namespace quorvane::mkdata
