#pragma once
#include "platform/display.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A small anti-aliased font for the labels of our own dialogs, blended into
// a 555 framebuffer. The face is a DejaVu Sans the program carries inside
// it, never one looked up on the machine: the quit question and the other
// dialogs are written in the window on any machine, fonts installed or not,
// and their labels look the same everywhere.
class LabelFont {
public:
    // Null only when FreeType cannot start or read the carried face.
    static std::unique_ptr<LabelFont> load(int pixelSize, std::string& error);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    int textWidth(const std::string& text);
    int ascent() const { return ascent_; }
    int lineHeight() const { return height_; }
    // Draws text with its baseline at (x, baseline), clipped to clip.
    void draw(uint16_t* pixels, int pitch, const ScreenRect& clip, int x, int baseline,
              const std::string& text, uint16_t color);

private:
    struct Impl;
    explicit LabelFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    int ascent_ = 0;
    int height_ = 0;
};

// Mixes two 555 colours: coverage 0 gives dst, 255 gives src.
uint16_t blend555(uint16_t dst, uint16_t src, unsigned coverage);

} // namespace platform
