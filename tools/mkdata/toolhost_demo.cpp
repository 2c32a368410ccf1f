/*
 * Writes the tool-screen host's data. Its one view has four loops, in the order of the
 * DEMO_TOOL_*_LOOP constants: the button's up, pressed and disabled cels, the slider knob, the
 * popup panel, and four coloured prop cels. It also writes a 512 x 480 patterned picture and a
 * streamed ramp.
 */
#include "tools/mkdata/toolhost_demo.h"

#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {


} // namespace

void addToolHostDemo(DataBuilder& builder) {
    const int bw = DEMO_TOOL_BUTTON_W, bh = DEMO_TOOL_BUTTON_H;
    AtsSpec spec;
    spec.animations = {
        {framedBox(bw, bh, rgb555(31, 31, 31), rgb555(0, 16, 0)), framedBox(bw, bh, rgb555(31, 31, 0), rgb555(0, 28, 0)),
         framedBox(bw, bh, rgb555(12, 12, 12), rgb555(8, 8, 8))},
        {framedBox(8, 16, rgb555(31, 31, 31), rgb555(31, 0, 0))},
        {framedBox(DEMO_TOOL_PANEL_W, DEMO_TOOL_PANEL_H, rgb555(31, 31, 31), rgb555(4, 4, 16))},
        {framedBox(20, 20, rgb555(31, 0, 0), rgb555(8, 0, 0)), framedBox(20, 20, rgb555(0, 31, 0), rgb555(0, 8, 0)),
         framedBox(20, 20, rgb555(0, 0, 31), rgb555(0, 0, 8)), framedBox(20, 20, rgb555(31, 31, 0), rgb555(8, 8, 0))},
    };
    // The loop sizes here must stay in step with the DEMO_TOOL_*_W/H constants and loop numbers.
    builder.add(TYPE_VIEW, DEMO_TOOL_VIEW, atsBytes(spec));
    TgaSpec picture;
    picture.pixels = patternPixels(512, 480, 950);
    builder.add(TYPE_PIC, DEMO_TOOL_PICTURE, tgaBytes(picture), 0, Packing::Zlib);
    WavSpec stream;
    // 22050 16-bit mono frames, which at 22050 Hz make the one-second track.
    stream.pcm = pcmRamp(22050, 16, 1);
    // The stream is named by its number plus .WAV, so DEMO_TOOL_STREAM becomes 90952.WAV.
    builder.addStreamed(std::to_string(DEMO_TOOL_STREAM) + ".WAV", wavBytes(stream));
}

} // namespace quorvane::mkdata
