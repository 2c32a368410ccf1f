#pragma once
// Text rendering for the engine's text sprites: the five font kinds the game
// names ("System", "Times", "Helv", "Courier", "Symbol") drawn with scalable
// faces found on this machine. Glyphs are rendered without anti-aliasing: a
// text sprite is keyed on one colour, and blended edge pixels would fringe.
// Every backend, headless included, uses the same renderer, so the pixels of
// a text are the same in a test and in the window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Font flags as the game gives them.
constexpr uint32_t FONT_BOLD = 1;
constexpr uint32_t FONT_ITALIC = 2;
constexpr uint32_t FONT_UNDERLINE = 4;

struct FontMetrics {
    int cellHeight = 0;        // the height asked for: ascent plus descent
    int ascent = 0;            // baseline below the cell's top row
    int internalLeading = 0;   // cell height minus the em size
};

// One font: a face at a cell height with its flags. Text is 8-bit
// (Windows-1252; Symbol maps Latin letters onto Greek ones).
class Font {
public:
    virtual ~Font() = default;
    virtual FontMetrics metrics() const = 0;
    virtual int width(std::string_view text) = 0;
    // Draws text with the cell's top-left corner at (x, y) into a 555 image
    // of width by height pixels (rows of pitch pixels); pixels outside it
    // are not touched. Set pixels get colour, the rest stay as they are.
    virtual void draw(std::string_view text, uint16_t* pixels, int pitch, int width, int height, int x, int y,
                      uint16_t colour) = 0;
};

class Fonts {
public:
    virtual ~Fonts() = default;
    // Kinds 0 "System", 1 "Times", 2 "Helv", 3 "Courier", 8 "Symbol"; any
    // other non-negative kind is "System". Null when no face can be had.
    virtual std::unique_ptr<Font> open(int kind, int cellHeight, uint32_t flags) = 0;
};

// The FreeType renderer over the DejaVu faces that fontconfig finds, or over
// the DejaVu files in `folder` when one is given (the tests' own copies, so
// their pixels do not depend on the machine's fonts). The font files are
// looked up on the first open, not at construction.
std::unique_ptr<Fonts> makeFreeTypeFonts(const std::string& folder = {});

} // namespace platform
