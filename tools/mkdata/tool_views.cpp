/*
 * Draws the tools' button, menu and text-box cels. Each starts as a framed box, is unpacked into
 * 16-bit pixels, gets its text drawn with a demo font opened once on first use, and is packed back
 * into a frame with the box's transparency. When no font opens, the plain box comes back untitled.
 * sizedLoop turns a LoopSize into cels whose fill darkens cel by cel, and addSizedView stores one
 * view of such loops. The two WAV helpers size their sample buffers from the spec's rate.
 */
#include "tools/mkdata/tool_views.h"

#include <algorithm>
#include <memory>

#include "platform/fonts.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

// Subtracts 4 * steps from each 5-bit channel, clamping at 0; e.g. red 20 with steps 2 gives 12,
// and with steps 5 gives 0.
uint16_t darker(uint16_t colour, int steps) {
    int r = (colour >> 10) & 31, g = (colour >> 5) & 31, b = colour & 31;
    r = r > steps * 4 ? r - steps * 4 : 0;
    g = g > steps * 4 ? g - steps * 4 : 0;
    b = b > steps * 4 ? b - steps * 4 : 0;
    return rgb555(r, g, b);
}

// The buttons' titles: "Helv", bold, at the smallest legible size.
platform::Font* titleFont() {
    // Statics, so the font opens only on the first call; when demoFonts yields nothing, every call
    // returns null.
    static std::unique_ptr<platform::Fonts> fonts = demoFonts();
    static std::unique_ptr<platform::Font> font = fonts ? fonts->open(2, 11, platform::FONT_BOLD) : nullptr;
    return font.get();
}

// The same face and size as titleFont without FONT_BOLD, kept in its own statics.
platform::Font* menuFont() {
    static std::unique_ptr<platform::Fonts> fonts = demoFonts();
    static std::unique_ptr<platform::Font> font = fonts ? fonts->open(2, 11, 0) : nullptr;
    return font.get();
}

// Reads the frame's bytes as little-endian 16-bit pixels, two bytes each in row order; the frame
// must hold at least width * height * 2 bytes.
std::vector<uint16_t> pixelsOf(const AtsFrame& frame) {
    std::vector<uint16_t> pixels(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(frame.pixels[2 * i] | frame.pixels[2 * i + 1] << 8);
    return pixels;
}

} // namespace

AtsFrame menuBox(int width, int rowHeight, uint16_t border, uint16_t fill, const std::vector<std::string>& rows) {
    // At least one row tall, so an empty list still gives a box; e.g. 3 rows of 12 give height 36.
    const int height = rowHeight * std::max<int>(1, static_cast<int>(rows.size()));
    AtsFrame box = framedBox(width, height, border, fill);
    platform::Font* font = menuFont();
    if (!font) return box;
    std::vector<uint16_t> pixels = pixelsOf(box);
    // Centres the font cell in its row; e.g. row 16 and cell 11 give 2, and a cell taller than the
    // row gives 0.
    const int inset = std::max(0, (rowHeight - font->metrics().cellHeight) / 2);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = static_cast<int>(r) * rowHeight;
        // The bottom limit is the row's own end, capped at the box's height, so each row's text
        // stays in its band.
        font->draw(rows[r], pixels.data(), width, width - 3, std::min(height, top + rowHeight), 5, top + inset, border);
    }
    return atsFrame16(width, height, pixels, box.transparent);
}

AtsFrame titledBox(int width, int height, uint16_t border, uint16_t fill, const std::string& title, int hotX,
                   int hotY) {
    AtsFrame box = framedBox(width, height, border, fill, hotX, hotY);
    platform::Font* font = titleFont();
    if (!font || title.empty()) return box;
    std::vector<uint16_t> pixels = pixelsOf(box);
    // Centred across, but never nearer than 3 pixels to the left edge; e.g. width 60 and a title
    // 40 wide give x 10, and a title 70 wide gives 3.
    const int x = std::max(3, (width - font->width(title)) / 2);
    const int y = std::max(0, (height - font->metrics().cellHeight) / 2);
    font->draw(title, pixels.data(), width, width - 3, height - 2, x, y, border);
    return atsFrame16(width, height, pixels, box.transparent, hotX, hotY);
}

AtsFrame wrappedBox(int width, int height, uint16_t border, uint16_t fill, const std::string& title, bool atTop) {
    AtsFrame box = framedBox(width, height, border, fill);
    platform::Font* font = titleFont();
    if (!font || title.empty()) return box;
    // Whole words to a line while they fit inside the frame.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < title.size()) {
        size_t end = title.find(' ', start);
        if (end == std::string::npos) end = title.size();
        const std::string word = title.substr(start, end - start);
        // A word joins the last line only if the joined text is at most width - 6 wide; the first
        // word, and any word too wide for the last line, starts a new line.
        if (!lines.empty() && font->width(lines.back() + " " + word) <= width - 6) lines.back() += " " + word;
        else lines.push_back(word);
        start = end + 1;
    }
    std::vector<uint16_t> pixels = pixelsOf(box);
    const int lineHeight = font->metrics().cellHeight;
    // With atTop the text starts 2 rows down; otherwise the block of lines is centred, e.g. height
    // 40 with 2 lines of 11 gives top 9.
    const int top = atTop ? 2 : std::max(0, (height - lineHeight * static_cast<int>(lines.size())) / 2);
    for (size_t i = 0; i < lines.size(); ++i)
        font->draw(lines[i], pixels.data(), width, width - 3, height - 2, std::max(3, (width - font->width(lines[i])) / 2),
                   top + static_cast<int>(i) * lineHeight, border);
    return atsFrame16(width, height, pixels, box.transparent);
}

std::vector<AtsFrame> sizedLoop(const LoopSize& size) {
    std::vector<AtsFrame> cels;
    for (int c = 0; c < size.cels; ++c)
        cels.push_back(titledBox(size.width, size.height, size.frame, darker(size.fill, c), size.title ? size.title : ""));
    return cels;
}

void addSizedView(DataBuilder& builder, int number, const std::vector<LoopSize>& loops) {
    AtsSpec spec;
    // One loop per LoopSize, in order, so a loop's number is its position in loops.
    for (const LoopSize& size : loops) spec.animations.push_back(sizedLoop(size));
    builder.add(TYPE_VIEW, number, atsBytes(spec));
}

Bytes silentWav(int milliseconds) {
    WavSpec wav;
    // Frames from the spec's rate; e.g. 22050 Hz for 500 ms gives 11025 frames, each two zero
    // bytes below.
    const uint32_t frames = static_cast<uint32_t>(wav.rate) * static_cast<uint32_t>(milliseconds) / 1000u;
    wav.pcm.assign(static_cast<size_t>(frames) * 2, 0);
    return wavBytes(wav);
}

Bytes toneWav(int milliseconds) {
    WavSpec wav;
    const uint32_t frames = static_cast<uint32_t>(wav.rate) * static_cast<uint32_t>(milliseconds) / 1000u;
    // The same frame count, filled by pcmRamp for the spec's bits and channels.
    wav.pcm = pcmRamp(frames, wav.bits, wav.channels);
    return wavBytes(wav);
}

} // namespace quorvane::mkdata
