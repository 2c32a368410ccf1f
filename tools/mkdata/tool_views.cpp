#include "tools/mkdata/tool_views.h"

#include <algorithm>
#include <memory>

#include "platform/fonts.h"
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

// The buttons' titles: "Helv", bold, at the smallest legible size.
platform::Font* titleFont() {
    static std::unique_ptr<platform::Fonts> fonts = platform::makeFreeTypeFonts();
    static std::unique_ptr<platform::Font> font = fonts ? fonts->open(2, 11, platform::FONT_BOLD) : nullptr;
    return font.get();
}

} // namespace

AtsFrame titledBox(int width, int height, uint16_t border, uint16_t fill, const std::string& title, int hotX,
                   int hotY) {
    AtsFrame box = framedBox(width, height, border, fill, hotX, hotY);
    platform::Font* font = titleFont();
    if (!font || title.empty()) return box;
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(box.pixels[2 * i] | box.pixels[2 * i + 1] << 8);
    const int x = std::max(3, (width - font->width(title)) / 2);
    const int y = std::max(0, (height - font->metrics().cellHeight) / 2);
    font->draw(title, pixels.data(), width, width - 3, height - 2, x, y, border);
    return atsFrame16(width, height, pixels, box.transparent, hotX, hotY);
}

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
