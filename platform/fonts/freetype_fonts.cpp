// The game's five font kinds drawn by FreeType from DejaVu faces located with
// fontconfig, glyphs rendered one bit per pixel.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/fonts.h"
#include "platform/fonts/font_api.h"
#include "platform/fonts/font_lookup.h"

namespace platform {
namespace {

// Windows-1252 for the bytes 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Symbol face puts Greek letters on the Latin letter codes.
constexpr char32_t kSymbolUpper[26] = {
    0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396,
};
constexpr char32_t kSymbolLower[26] = {
    0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
};

constexpr int kSymbolKind = 8;

// One bit per pixel with the faces' own hinting keeps every letter's shape
// from a cell of 11 pixels (a nine-pixel em) up; at a cell of 8, which the
// choice lists and tool rows ask for, "A" fills into a triangle, "e" into a
// blob and "5" reads as "S".
constexpr int kSmallestCell = 11;

char32_t toUnicode(unsigned char c, bool symbol) {
    if (symbol) {
        if (c >= 'A' && c <= 'Z') return kSymbolUpper[c - 'A'];
        if (c >= 'a' && c <= 'z') return kSymbolLower[c - 'a'];
    }
    if (c >= 0x80 && c < 0xA0) return kCp1252High[c - 0x80];
    return c;
}

const char* familyFor(int kind) {
    switch (kind) {
    case 1: return "DejaVu Serif";       // "Times"
    case 3: return "DejaVu Sans Mono";   // "Courier"
    default: return "DejaVu Sans";       // "System", "Helv", "Symbol" and the rest
    }
}

// A character's glyph as drawing needs it, kept once rendered: FreeType's
// hinting and rendering of the same glyph again cost more than the drawing.
struct Glyph {
    bool loaded = false;          // FreeType had it
    int advance = 0;
    bool mono = false;            // rendered one bit per pixel (else only advanced over)
    int left = 0, top = 0;        // the bitmap's place from the pen on the baseline
    int width = 0, rows = 0, pitch = 0;
    std::vector<unsigned char> bits;
};

struct SizedFace {
    FT_Face face = nullptr;
    FontMetrics metrics;
    int underlineOffset = 1;      // rows below the baseline
    int underlineThickness = 1;
    bool symbol = false;
    // By byte: the advances width() reads and the glyphs draw() renders,
    // each loaded as it always was (width without rendering).
    std::array<std::optional<std::pair<bool, int>>, 256> advances;
    std::array<std::optional<Glyph>, 256> glyphs;
};

class FreeTypeFont final : public Font {
public:
    explicit FreeTypeFont(SizedFace* sized, bool underline) : sized_(sized), underline_(underline) {}

    FontMetrics metrics() const override { return sized_->metrics; }

    int width(std::string_view text) override {
        int total = 0;
        for (unsigned char c : text) {
            std::optional<std::pair<bool, int>>& a = sized_->advances[c];
            if (!a) a = load(c, FT_LOAD_DEFAULT) ? std::make_pair(true, advance()) : std::make_pair(false, 0);
            if (a->first) total += a->second;
        }
        return total;
    }

    void draw(std::string_view text, uint16_t* pixels, int pitch, int w, int h, int x, int y,
              uint16_t colour) override {
        const int baseline = y + sized_->metrics.ascent;
        const int startX = x;
        for (unsigned char c : text) {
            const Glyph& g = glyph(c);
            if (!g.loaded) continue;
            if (g.mono) {
                const int left = x + g.left;
                const int top = baseline - g.top;
                // Only the rows and columns inside the image.
                const int rowFirst = std::max(0, -top), rowEnd = std::min(g.rows, h - top);
                const int colFirst = std::max(0, -left), colEnd = std::min(g.width, w - left);
                for (int row = rowFirst; row < rowEnd; ++row) {
                    const unsigned char* src = g.bits.data() + static_cast<size_t>(row) * static_cast<size_t>(g.pitch);
                    uint16_t* dst = pixels + static_cast<size_t>(top + row) * static_cast<size_t>(pitch);
                    for (int col = colFirst; col < colEnd; ++col)
                        if (src[col >> 3] & (0x80 >> (col & 7))) dst[left + col] = colour;
                }
            }
            x += g.advance;
        }
        if (underline_) {
            for (int t = 0; t < sized_->underlineThickness; ++t) {
                const int py = baseline + sized_->underlineOffset + t;
                if (py < 0 || py >= h) continue;
                for (int px = std::max(0, startX); px < std::min(w, x); ++px)
                    pixels[static_cast<size_t>(py) * static_cast<size_t>(pitch) + static_cast<size_t>(px)] = colour;
            }
        }
    }

private:
    const Glyph& glyph(unsigned char c) {
        std::optional<Glyph>& cached = sized_->glyphs[c];
        if (cached) return *cached;
        Glyph& g = cached.emplace();
        if (!load(c, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO)) return g;
        g.loaded = true;
        g.advance = advance();
        const FT_GlyphSlot slot = sized_->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return g;
        g.mono = true;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.pitch = (g.width + 7) / 8;
        g.bits.resize(static_cast<size_t>(g.pitch) * static_cast<size_t>(g.rows));
        for (int row = 0; row < g.rows; ++row)
            std::memcpy(g.bits.data() + static_cast<size_t>(row) * static_cast<size_t>(g.pitch),
                        bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, static_cast<size_t>(g.pitch));
        return g;
    }
    bool load(unsigned char c, FT_Int32 loadFlags) {
        const FT_UInt index = FT_Get_Char_Index(sized_->face, toUnicode(c, sized_->symbol));
        return FT_Load_Glyph(sized_->face, index, loadFlags | FT_LOAD_TARGET_MONO) == 0;
    }
    int advance() const { return static_cast<int>((sized_->face->glyph->advance.x + 32) >> 6); }

    SizedFace* sized_;
    bool underline_;
};

class FreeTypeFonts final : public Fonts {
public:
    explicit FreeTypeFonts(std::string folder) : folder_(std::move(folder)) {}
    FreeTypeFonts(const FreeTypeFonts&) = delete;
    FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;
    ~FreeTypeFonts() override {
        for (auto& entry : faces_)
            if (entry.second.face) FT_Done_Face(entry.second.face);
        if (library_) FT_Done_FreeType(library_);
    }

    std::unique_ptr<Font> open(int kind, int cellHeight, uint32_t flags) override {
        if (kind < 0 || cellHeight <= 0) return nullptr;
        if (kind != 1 && kind != 2 && kind != 3 && kind != kSymbolKind) kind = 0;
        const bool bold = (flags & FONT_BOLD) != 0, italic = (flags & FONT_ITALIC) != 0;
        SizedFace* sized = sizedFace(kind, cellHeight, bold, italic);
        if (!sized) return nullptr;
        return std::make_unique<FreeTypeFont>(sized, (flags & FONT_UNDERLINE) != 0);
    }

private:
    // The faces live as long as this object; every font of the same kind,
    // height and style shares one, so selecting a font again costs nothing.
    SizedFace* sizedFace(int kind, int cellHeight, bool bold, bool italic) {
        const auto key = std::make_tuple(kind, cellHeight, bold, italic);
        if (auto it = faces_.find(key); it != faces_.end()) return it->second.face ? &it->second : nullptr;
        SizedFace& sized = faces_[key];
        if (!library_) {
            // Text cannot be drawn without it: the program ends saying why,
            // as it did when the loader refused to start it without FreeType.
            std::string why;
            if (!freetypeLoad(&why)) loadedLibraryUnavailable(why);
        }
        if (!library_ && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return nullptr;
        }
        const std::string file = fileFor(familyFor(kind), bold, italic);
        if (file.empty() || FT_New_Face(library_, file.c_str(), 0, &sized.face) != 0) {
            sized.face = nullptr;
            return nullptr;
        }
        FT_Face face = sized.face;
        // The cell height covers the face's ascender and descender; the em
        // is what remains after the internal leading. A smaller cell than
        // the smallest legible one is drawn at that one, as a bitmap font's
        // smallest size stands in for a smaller one.
        cellHeight = std::max(cellHeight, kSmallestCell);
        const double units = static_cast<double>(face->ascender - face->descender);
        const double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048.0;
        const int em = std::max(1, static_cast<int>(std::lround(cellHeight * upem / (units > 0 ? units : upem))));
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::min(em, cellHeight))) != 0) {
            FT_Done_Face(face);
            sized.face = nullptr;
            return nullptr;
        }
        sized.metrics.cellHeight = cellHeight;
        sized.metrics.ascent = std::clamp(
            static_cast<int>(std::lround(cellHeight * face->ascender / (units > 0 ? units : upem))), 1, cellHeight);
        sized.metrics.internalLeading = std::max(0, cellHeight - em);
        const double scale = std::min(em, cellHeight) / upem;
        sized.underlineOffset = std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
        sized.underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
        sized.symbol = kind == kSymbolKind;
        return &sized;
    }

    std::string fileFor(const char* family, bool bold, bool italic) {
        const auto key = std::make_tuple(std::string(family), bold, italic);
        auto it = files_.find(key);
        if (it == files_.end()) {
            std::string file = folder_.empty() ? fontFilePath(family, bold, italic)
                                               : fontFileInFolder(folder_, family, bold, italic);
            it = files_.emplace(key, std::move(file)).first;
        }
        return it->second;
    }

    std::string folder_;   // the DejaVu files; empty: the installed faces
    FT_Library library_ = nullptr;
    std::map<std::tuple<int, int, bool, bool>, SizedFace> faces_;
    std::map<std::tuple<std::string, bool, bool>, std::string> files_;
};

} // namespace

std::unique_ptr<Fonts> makeFreeTypeFonts(const std::string& folder) { return std::make_unique<FreeTypeFonts>(folder); }

} // namespace platform
