/*
 * Plain pixel loops over DialogCanvas::set, with no clipping, build fills, lines, bevels and
 * dotted frames. paintPushButton layers them into a button: the face, two bevel rings, the centred
 * label and, on the focused button, a dotted frame.
 */
#include "platform/sdl/dialog_canvas.h"

#include "platform/sdl/label_font.h"

#include <algorithm>

namespace platform {

void DialogCanvas::fill(const ScreenRect& r, uint16_t c) {
    // Draws nothing when w or h is 0 or less.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) set(x, y, c);
}

void DialogCanvas::hline(int x0, int x1, int y, uint16_t c) {
    for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void DialogCanvas::vline(int x, int y0, int y1, uint16_t c) {
    for (int y = y0; y <= y1; ++y) set(x, y, c);
}

// The dark edges are drawn last, so they take the bottom-left and top-right corners.
void DialogCanvas::bevel(const ScreenRect& r, int inset, uint16_t light, uint16_t dark) {
    const int l = r.x + inset, t = r.y + inset;
    const int rr = r.x + r.w - 1 - inset, b = r.y + r.h - 1 - inset;
    hline(l, rr, t, light);
    vline(l, t, b, light);
    hline(l, rr, b, dark);
    vline(rr, t, b, dark);
}

void DialogCanvas::dotted(const ScreenRect& r, uint16_t c) {
    const int rr = r.x + r.w - 1, b = r.y + r.h - 1;
    // Marks every other pixel from the corner: a width of 5 gives dots at x, x+2 and x+4.
    for (int x = r.x; x <= rr; x += 2) {
        set(x, r.y, c);
        set(x, b, c);
    }
    for (int y = r.y; y <= b; y += 2) {
        set(r.x, y, c);
        set(rr, y, c);
    }
}

void paintPushButton(DialogCanvas& canvas, const ScreenRect& r, const std::string& label,
                     const PushButtonLook& look, LabelFont* font) {
    canvas.fill(r, kDialogFace);
    if (look.pressed) {
        // Pressed: black outer ring and dark inner ring, with no light edge, so the button looks
        // sunk.
        canvas.bevel(r, 0, kDialogBlack, kDialogBlack);
        canvas.bevel(r, 1, kDialogDark, kDialogDark);
    } else {
        // The focused button gets an all-black outer ring, with the white highlight moved to the
        // inner ring.
        canvas.bevel(r, 0, look.focused ? kDialogBlack : kDialogWhite, kDialogBlack);
        canvas.bevel(r, 1, look.focused ? kDialogWhite : kDialogFace, kDialogDark);
    }
    if (!font) return;
    // A pressed label moves one pixel right and down with the face.
    const int shift = look.pressed ? 1 : 0;
    const int w = font->textWidth(label);
    const int x = r.x + (r.w - w) / 2 + shift;
    // Centres the line box vertically. For example, r.h 23, line height 13 and ascent 10 give a
    // baseline at r.y + 5 + 10.
    const int baseline = r.y + (r.h - font->lineHeight()) / 2 + font->ascent() + shift;
    if (look.enabled) {
        font->draw(canvas.pixels, canvas.pitch, r, x, baseline, label, kDialogBlack);
    } else {
        // Disabled text is a white copy, one pixel down and right, under dark text: an engraved
        // look.
        font->draw(canvas.pixels, canvas.pitch, r, x + 1, baseline + 1, label, kDialogWhite);
        font->draw(canvas.pixels, canvas.pitch, r, x, baseline, label, kDialogDark);
    }
    if (look.focused) {
        // Kept inside the bevels whatever the font's size.
        const int fx0 = std::max(r.x + 3, x - 3), fy0 = std::max(r.y + 3, baseline - font->ascent() - 1);
        const int fx1 = std::min(r.x + r.w - 4, x + w + 2);
        const int fy1 = std::min(r.y + r.h - 4, fy0 + font->lineHeight() + 1);
        if (fx1 > fx0 && fy1 > fy0) canvas.dotted({fx0, fy0, fx1 - fx0 + 1, fy1 - fy0 + 1}, kDialogBlack);
    }
}

} // namespace platform
