#include "platform/sdl/system_dialog_paint.h"

#include "platform/sdl/label_font.h"

#include <algorithm>

namespace platform {

namespace {

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kDark = (16 << 10) | (16 << 5) | 16;    // 0x808080
constexpr uint16_t kFace = (24 << 10) | (24 << 5) | 24;    // 0xC0C0C0
constexpr uint16_t kWhite = 0x7FFF;

struct Canvas {
    uint16_t* pixels;
    int pitch;
    void set(int x, int y, uint16_t c) { pixels[size_t(y) * size_t(pitch) + size_t(x)] = c; }
    void fill(const ScreenRect& r, uint16_t c) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) set(x, y, c);
    }
    void hline(int x0, int x1, int y, uint16_t c) {
        for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
    void vline(int x, int y0, int y1, uint16_t c) {
        for (int y = y0; y <= y1; ++y) set(x, y, c);
    }
    // Light top-left and dark bottom-right edges, inset by `inset` pixels.
    void bevel(const ScreenRect& r, int inset, uint16_t light, uint16_t dark) {
        const int l = r.x + inset, t = r.y + inset;
        const int rr = r.x + r.w - 1 - inset, b = r.y + r.h - 1 - inset;
        hline(l, rr, t, light);
        vline(l, t, b, light);
        hline(l, rr, b, dark);
        vline(rr, t, b, dark);
    }
    void dotted(const ScreenRect& r, uint16_t c) {
        const int rr = r.x + r.w - 1, b = r.y + r.h - 1;
        for (int x = r.x; x <= rr; x += 2) {
            set(x, r.y, c);
            set(x, b, c);
        }
        for (int y = r.y; y <= b; y += 2) {
            set(r.x, y, c);
            set(rr, y, c);
        }
    }
};

} // namespace

void paintSystemDialog(const SystemDialogModel& model, uint16_t* pixels, int pitch, LabelFont* font) {
    Canvas canvas{pixels, pitch};
    const ScreenRect bounds = model.bounds();
    canvas.fill(bounds, kFace);

    for (int i = 0; i < SystemDialogModel::kButtonCount; ++i) {
        const ScreenRect r = model.buttonRect(i);
        const bool pressed = model.pressedLook(i);
        const bool focused = i == model.focus();
        canvas.fill(r, kFace);
        if (pressed) {
            canvas.bevel(r, 0, kBlack, kBlack);
            canvas.bevel(r, 1, kDark, kDark);
        } else {
            // The focused button is the default one: a black frame round it.
            canvas.bevel(r, 0, focused ? kBlack : kWhite, kBlack);
            canvas.bevel(r, 1, focused ? kWhite : kFace, kDark);
        }
        if (!font) continue;
        const char* label = SystemDialogModel::kLabels[i];
        const int shift = pressed ? 1 : 0;
        const int w = font->textWidth(label);
        const int x = r.x + (r.w - w) / 2 + shift;
        const int baseline = r.y + (r.h - font->lineHeight()) / 2 + font->ascent() + shift;
        if (model.enabled(i)) {
            font->draw(pixels, pitch, r, x, baseline, label, kBlack);
        } else {
            font->draw(pixels, pitch, r, x + 1, baseline + 1, label, kWhite);
            font->draw(pixels, pitch, r, x, baseline, label, kDark);
        }
        if (focused) {
            // Kept inside the bevels whatever the font's size.
            const int fx0 = std::max(r.x + 3, x - 3), fy0 = std::max(r.y + 3, baseline - font->ascent() - 1);
            const int fx1 = std::min(r.x + r.w - 4, x + w + 2);
            const int fy1 = std::min(r.y + r.h - 4, fy0 + font->lineHeight() + 1);
            if (fx1 > fx0 && fy1 > fy0) canvas.dotted({fx0, fy0, fx1 - fx0 + 1, fy1 - fy0 + 1}, kBlack);
        }
    }
}

} // namespace platform
