/*
 * Turns game text into keyed sprites and tracks them in a fixed table of slots. txtSetFont and the
 * colour and position setters fill one shared state that txtCreate reads. txtCreate cuts the text
 * to fit, renders it through the shared text port into a bitmap of its exact size and hands that
 * bitmap to a new sprite along with a TextInfo record. txtRecolor later redraws a slot's image
 * with the font stored in that record, and txtRemove, txtStamp and txtDropPlane free slots.
 */
#include "dvelt/gfx/wintext.h"

#include <cstring>
#include <memory>
#include <string>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advbits.h"
#include "dvelt/res/advres.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/fonts.h"

namespace {

struct TextSlot {
    // A slot is in use exactly while plane is 0 or more; txtInit and every release reset it to -1
    // with a null sprite.
    int16_t plane;      // -1 = free
    Sprite* sprite;
};

struct TextState {
    TextSlot slots[kTextSlots];
    std::unique_ptr<platform::Font> font;
    int kind = -1;
    int height = 0;
    uint32_t flags = 0;
    uint32_t colour = 0;
    uint32_t backColour = 255;
    int16_t x = 0, y = 0;
};

TextState gText;

platform::Fonts* fonts() { return engPlatform().fonts; }

TextSlot& slotInUse(int slot) {
    // Out-of-range and free slots are fatal here; txtSprite makes the same test but returns null
    // instead.
    if (slot < 0 || slot >= kTextSlots || gText.slots[slot].plane < 0) ERR_FATAL(ERR_LOGIC);
    return gText.slots[slot];
}

int lineHeight(const platform::Font& font) {
    const platform::FontMetrics m = font.metrics();
    return m.cellHeight + m.internalLeading;
}

// Renders text into the top rows of the text port over the key colour and
// copies the image's own size out of it; the port is left cleared.
void render(Bitmap* image, platform::Font& font, const char* text, uint16_t pixel, uint16_t key) {
    Port* port = backTextPort;
    if (!port || image->width > port->image.width || image->height > port->image.height) ERR_FATAL(ERR_LOGIC);
    auto* pixels = reinterpret_cast<uint16_t*>(port->image.pixels);
    const int pitch = port->image.bytesPerRow / 2;
    const size_t rows = static_cast<size_t>(image->height) * static_cast<size_t>(pitch);
    // Every row of the image's height is keyed across the full port width, so the copied area
    // holds only key pixels and this text.
    for (size_t i = 0; i < rows; ++i) pixels[i] = key;
    font.draw(text, pixels, pitch, port->image.width, image->height, 0, 0, pixel);
    Rect r;
    rectSet(&r, 0, 0, image->width - 1, image->height - 1);
    bitsCopyTextPort(reinterpret_cast<uint16_t*>(image->pixels), port, &r);
    // The rows are zeroed after the copy, leaving the port cleared for the next render.
    std::memset(pixels, 0, rows * sizeof(uint16_t));
    resBitmapChanged(image);
    resBitmapChanged(&port->image);
}

// The text as it will be drawn: at most kTextMaxChars characters and no wider
// than the text port. Cutting is a content fault worth a log line, not a
// reason to end the game.
std::string fitText(const char* text, platform::Font& font, int portWidth) {
    std::string s(text);
    if (s.size() > static_cast<size_t>(kTextMaxChars)) {
        errDebug("text longer than %d characters cut to fit: %s", kTextMaxChars, text);
        s.resize(kTextMaxChars);
    }
    // Characters are cut by count first, then one at a time from the end until the width fits. A
    // text whose first character is already too wide ends up empty, and txtCreate's width check
    // then makes that fatal.
    if (font.width(s) > portWidth) {
        errDebug("text wider than %d pixels cut to fit: %s", portWidth, s.c_str());
        while (!s.empty() && font.width(s) > portWidth) s.pop_back();
    }
    return s;
}

} // namespace

// Keeps the top five bits of each channel, red highest: 0x00FF8040 gives red 8, green 16 and blue
// 31, so 0x221F.
uint16_t txtColour555(uint32_t colour) {
    const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

void txtInit() {
    for (auto& slot : gText.slots) slot = {-1, nullptr};
    gText.font.reset();
    gText.kind = -1;
    gText.height = 0;
    gText.flags = 0;
    gText.colour = 0;
    gText.backColour = 255;
    gText.x = gText.y = 0;
}

void txtShutdown() {
    gText.font.reset();
    gText.kind = -1;
}

int txtSetFont(int kind, int height, uint32_t flags) {
    if (kind < 0) return 0;
    // The old font is freed before the new one opens, so a failed open leaves no font at all,
    // while height and flags keep their earlier values.
    gText.font.reset();
    if (platform::Fonts* f = fonts()) gText.font = f->open(kind, height, flags);
    if (!gText.font) {
        gText.kind = -1;
        return 0;
    }
    gText.kind = kind;
    gText.height = height;
    gText.flags = flags;
    return 1;
}

int txtFontKind() { return gText.kind; }

void txtSetColor(uint32_t colour) { gText.colour = colour; }
uint32_t txtGetColor() { return gText.colour; }
void txtSetBackColor(uint32_t colour) {
    // Values of 256 or more are ignored and the old colour stays.
    if (colour < 256) gText.backColour = colour;
}
uint32_t txtGetBackColor() { return gText.backColour; }

void txtSetPosition(int16_t x, int16_t y) {
    gText.x = x;
    gText.y = y;
}

void txtGetPosition(int16_t* x, int16_t* y) {
    if (x) *x = gText.x;
    if (y) *y = gText.y;
}

int txtWidth(const char* text) {
    if (!gText.font || !text) return 0;
    return gText.font->width(text);
}

int txtHeight() { return gText.font ? lineHeight(*gText.font) : 0; }

int txtFreeSlot() {
    for (int i = 0; i < kTextSlots; ++i)
        if (gText.slots[i].plane < 0) return i;
    return -1;
}

int txtCreate(int plane, int priority, const char* text) {
    // An empty text returns -1 before the fatal checks, so it needs no font.
    if (!text || !*text) return -1;
    if (!gText.font || !backPlane(plane) || !backTextPort) ERR_FATAL(ERR_LOGIC);
    const int slot = txtFreeSlot();
    if (slot < 0) ERR_FATAL(ERR_LOGIC);
    platform::Font& font = *gText.font;
    const std::string fitted = fitText(text, font, backTextPort->image.width);
    int height = lineHeight(font);
    // A line taller than the port is cut to the port's height, since render only draws within it.
    if (height > backTextPort->image.height) {
        errDebug("text taller than %d pixels cut to fit: %s", backTextPort->image.height, fitted.c_str());
        height = backTextPort->image.height;
    }
    const int width = font.width(fitted);
    if (width <= 0 || height <= 0) ERR_FATAL(ERR_LOGIC);

    Bitmap* image = resNewBitmap(width, height, 16);
    if (!image) ERR_FATAL(ERR_MEM_BITMAP);
    auto* info = static_cast<TextInfo*>(memAlloc(sizeof(TextInfo)));
    auto* copy = static_cast<char*>(memAlloc(fitted.size() + 1));
    if (!info || !copy) ERR_FATAL(ERR_MEM_RECORD);
    std::memcpy(copy, fitted.c_str(), fitted.size() + 1);

    // Black text is keyed on 1 so its own pixels stay visible.
    const uint16_t pixel = txtColour555(gText.colour);
    // Any other colour is keyed on 0, which only black would equal.
    const uint16_t key = pixel == 0 ? 1 : 0;
    image->transparent = key;
    render(image, font, copy, pixel, key);

    Sprite* sprite = sprCreate(plane, gText.x, gText.y, kSpriteScaleOne, kSpriteScaleOne, image);
    if (!sprite) ERR_FATAL(ERR_TEXT_SPRITE);
    *info = {copy, gText.colour, gText.flags, static_cast<int16_t>(gText.height), static_cast<int16_t>(gText.kind)};
    // The record keeps the requested font height, not the possibly cut line height, so txtRecolor
    // can reopen the same font.
    sprite->text = info;
    sprSetPriority(sprite, priority);
    gText.slots[slot] = {static_cast<int16_t>(plane), sprite};
    return slot;
}

void txtRemove(int slot) {
    TextSlot& s = slotInUse(slot);
    sprRemove(s.sprite);
    // The slot is free at once; the sprite itself is left to sprRemove.
    s = {-1, nullptr};
}

void txtStamp(int slot) {
    TextSlot& s = slotInUse(slot);
    sprStamp(s.sprite);
    s = {-1, nullptr};
}

void txtRecolor(int slot, uint32_t colour) {
    TextSlot& s = slotInUse(slot);
    Sprite* sprite = s.sprite;
    sprCheck(sprite);
    TextInfo* info = sprite->text;
    if (!info || sprite->image->height > 32) ERR_FATAL(ERR_LOGIC);
    platform::Fonts* f = fonts();
    // The text's own font for this one drawing; the current font stays.
    std::unique_ptr<platform::Font> own = f ? f->open(info->kind, info->height, info->fontFlags) : nullptr;
    if (!own) ERR_FATAL(ERR_LOGIC);
    const uint16_t pixel = txtColour555(colour);
    // Black text is keyed on 0x1F1F here rather than on 1 as in txtCreate; the key is stored in
    // the image before rendering.
    const uint16_t key = pixel != 0 ? 0 : 0x1F1F;
    info->colour = colour;
    sprite->image->transparent = key;
    render(sprite->image, *own, info->text, pixel, key);
    sprSetFrame(sprite, sprite->image);   // marks it changed where it stands
}

void txtDropPlane(int plane) {
    // Only slots are released; no sprite is touched here.
    for (auto& slot : gText.slots)
        if (slot.plane == plane) slot = {-1, nullptr};
}

Sprite* txtSprite(int slot) {
    if (slot < 0 || slot >= kTextSlots || gText.slots[slot].plane < 0) return nullptr;
    return gText.slots[slot].sprite;
}
