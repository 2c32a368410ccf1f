#include "tools/mkdata/tool_views.h"

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

uint16_t darker(uint16_t colour, int steps) {
    int r = (colour >> 10) & 31, g = (colour >> 5) & 31, b = colour & 31;
    r = r > steps * 4 ? r - steps * 4 : 0;
    g = g > steps * 4 ? g - steps * 4 : 0;
    b = b > steps * 4 ? b - steps * 4 : 0;
    return rgb555(r, g, b);
}

} // namespace

void addSizedView(DataBuilder& builder, int number, const std::vector<LoopSize>& loops) {
    AtsSpec spec;
    for (const LoopSize& size : loops) {
        std::vector<AtsFrame> cels;
        for (int c = 0; c < size.cels; ++c)
            cels.push_back(framedBox(size.width, size.height, size.frame, darker(size.fill, c)));
        spec.animations.push_back(std::move(cels));
    }
    builder.add(TYPE_VIEW, number, atsBytes(spec));
}

Bytes silentWav(int milliseconds) {
    WavSpec wav;
    const uint32_t frames = static_cast<uint32_t>(wav.rate) * static_cast<uint32_t>(milliseconds) / 1000u;
    wav.pcm.assign(static_cast<size_t>(frames) * 2, 0);
    return wavBytes(wav);
}

} // namespace quorvane::mkdata
