#include "tools/mkdata/office_demo.h"

#include <string>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

Bytes box(int width, int height, int shade) { return framedBoxView(width, height, rgb555(shade, 12, 8)); }

struct ViewSize {
    int view, width, height;
};
constexpr ViewSize kViews[] = {
    // On the desk from the room, then close by.
    {24001, 30, 20}, {24006, 16, 12}, {24008, 24, 16}, {24010, 28, 18},
    {24101, 60, 40}, {24106, 40, 30}, {24108, 50, 30}, {24111, 30, 30}, {24112, 60, 40},
    // The catalogue drive at work.
    {97627, 512, 384}, {97611, 250, 120}, {97612, 200, 90},
    // (The close-ups name themselves, drawn with the rooms.)
    // Razer's place: the answering machine's pressed buttons and its light.
    {2101, 60, 40}, {2102, 10, 10}, {2103, 60, 40},
};
constexpr int kSounds[] = {175, 26010, 2211, 981};
constexpr int kRecordings[] = {2111, 2112, 2113, 2114};   // streamed
constexpr int kAmbiences[] = {24000, 2000, 7000};   // streamed

} // namespace

void addOfficeDemo(DataBuilder& builder) {
    int shade = 4;
    for (const ViewSize& v : kViews) builder.add(TYPE_VIEW, v.view, box(v.width, v.height, shade++ % 31), 0, Packing::Zlib);
    for (int number : kSounds) builder.add(TYPE_SOUND, number, oneSecondWav());
    for (int number : kAmbiences) builder.addStreamed(std::to_string(number) + ".WAV", oneSecondWav());
    for (int number : kRecordings) builder.addStreamed(std::to_string(number) + ".WAV", oneSecondWav());
    addPage(builder, 98630, "<H2>Wall box</H2>\r\nThe folder from the wall box.\r\n");
    addPage(builder, 99485, "<H2>EBM catalogue</H2>\r\nYing's catalogue.\r\n");
    addPage(builder, 99730, "<H2>EBM catalogue</H2>\r\nYing's catalogue, marked up.\r\n");
}

} // namespace quorvane::mkdata
