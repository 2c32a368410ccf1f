/*
 * Draws anti-aliased labels from a FreeType face carried inside the program into a 555
 * framebuffer. load starts FreeType, opens the face from memory and sets its pixel size; the
 * private constructor then measures ascent and line height over every printable Latin-1 glyph.
 * textWidth and draw treat each byte of the string as a character code and move the pen by each
 * glyph's advance, and draw blends the glyph's coverage into each pixel inside the clip through
 * blend555. Impl owns the library and the face.
 */
#include "platform/sdl/label_font.h"

#include <algorithm>
#include <cstddef>

#include "platform/fonts/font_api.h"

namespace platform {

// DejaVu Sans, carried inside the program (written from the font file at
// build time, platform/20_sdl.cmake).
extern const unsigned char kLabelFace[];
extern const std::size_t kLabelFaceSize;

// The face belongs to the library, so the destructor frees the face first.
struct LabelFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Each 5-bit channel is mixed on its own and rounded to nearest by the +127. With dst red 0, src
// red 31 and coverage 128: (0 + 31*128 + 127) / 255 = 16.
uint16_t blend555(uint16_t dst, uint16_t src, unsigned coverage) {
    // Full coverage returns src with its top bit cleared, as the mixed result also has.
    if (coverage >= 255) return src & 0x7FFF;
    if (coverage == 0) return dst;
    auto mix = [coverage](unsigned d, unsigned s) { return (d * (255 - coverage) + s * coverage + 127) / 255; };
    const unsigned r = mix((dst >> 10) & 31, (src >> 10) & 31);
    const unsigned g = mix((dst >> 5) & 31, (src >> 5) & 31);
    const unsigned b = mix(dst & 31, src & 31);
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

LabelFont::LabelFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    // FreeType metrics are 26.6 fixed point; shifting by 6 gives whole pixels.
    ascent_ = static_cast<int>(m.ascender >> 6);
    int below = static_cast<int>(m.height >> 6) - ascent_;
    // At small sizes some glyphs reach past the face's own line: the
    // underscore sits below its descender. A line holds every glyph we can
    // draw whole, so a clip to the line never cuts one.
    for (unsigned c = 32; c < 256; ++c) {
        // Codes 127 to 159 are skipped, and so is any glyph that fails to load.
        if ((c >= 127 && c < 160) || FT_Load_Char(impl_->face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = impl_->face->glyph;
        // Glyphs with no rows, such as the space, do not change the extents.
        if (g->bitmap.rows == 0) continue;
        ascent_ = std::max(ascent_, static_cast<int>(g->bitmap_top));
        below = std::max(below, static_cast<int>(g->bitmap.rows) - static_cast<int>(g->bitmap_top));
    }
    height_ = ascent_ + below;
}

LabelFont::~LabelFont() = default;

std::unique_ptr<LabelFont> LabelFont::load(int pixelSize, std::string& error) {
    // Fails with error already set by the loader.
    if (!freetypeLoad(&error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        error = "cannot start FreeType";
        return nullptr;
    }
    // On any failure here, impl's destructor releases whichever of the library and face were made.
    if (FT_New_Memory_Face(impl->library, kLabelFace, static_cast<FT_Long>(kLabelFaceSize), 0, &impl->face) != 0 ||
        FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = "cannot load the label face";
        return nullptr;
    }
    // The constructor is private, so the object is made with new rather than make_unique.
    return std::unique_ptr<LabelFont>(new LabelFont(std::move(impl)));
}

int LabelFont::textWidth(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) {
        // Loads without rendering, since only the advance is needed; a byte whose glyph fails to
        // load adds nothing.
        if (FT_Load_Char(impl_->face, c, FT_LOAD_DEFAULT) != 0) continue;
        width += static_cast<int>(impl_->face->glyph->advance.x >> 6);
    }
    return width;
}

void LabelFont::draw(uint16_t* pixels, int pitch, const ScreenRect& clip, int x, int baseline,
                     const std::string& text, uint16_t color) {
    FT_Face face = impl_->face;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        const int left = x + g->bitmap_left;
        // bitmap_top is the glyph's height above the baseline, so its first row lies that far
        // above.
        const int top = baseline - g->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const int py = top + static_cast<int>(row);
            // Rows and columns outside the clip are skipped one by one, so a glyph only partly
            // inside still draws its visible part.
            if (py < clip.y || py >= clip.y + clip.h) continue;
            // The bitmap pitch can be negative in FreeType, hence the signed offset.
            const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = left + static_cast<int>(col);
                if (px < clip.x || px >= clip.x + clip.w) continue;
                // pitch counts 16-bit pixels per framebuffer row, not bytes.
                uint16_t& dst = pixels[static_cast<size_t>(py) * static_cast<size_t>(pitch) + static_cast<size_t>(px)];
                dst = blend555(dst, color, src[col]);
            }
        }
        // The pen advances even for glyphs that fell wholly outside the clip.
        x += static_cast<int>(g->advance.x >> 6);
    }
}

} // namespace platform
