#include "tools/mkdata/house_demo.h"

#include <string>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

// One second of a sound at 22050 Hz, and a second more for each step.
Bytes shortSound(int seconds) {
    WavSpec wav;
    wav.pcm = pcmRamp(static_cast<uint32_t>(wav.rate * seconds), wav.bits, wav.channels);
    return wavBytes(wav);
}

} // namespace

void addHouseDemo(DataBuilder& builder) {
    // (The close-ups name themselves, drawn with the rooms.) The bell and the two answers; Blake's search and return.
    for (int number : {1091, 1092, 1093, 1094, 80011}) builder.add(TYPE_SOUND, number, shortSound(1));
    builder.add(TYPE_SOUND, 80012, shortSound(2));
    // The street's and the house's ambience.
    for (int number : {1090, 80000}) builder.addStreamed(std::to_string(number) + ".WAV", shortSound(2));
    builder.add(TYPE_TEXT, 80000,
                msgBytes({"Who else knows about the file?", "You were right about them", "I found the disk",
                          "Procat is behind it", "I have to go", "Thanks for the file", "Who is Verlow?",
                          "Tell me about Procat"}));
    addPage(builder, 98110, "<H2>Trust no one</H2>\r\nBlake was right. Watch your back.\r\n- Verlow\r\n");
}

} // namespace quorvane::mkdata
