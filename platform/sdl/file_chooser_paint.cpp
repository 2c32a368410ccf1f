#include "platform/sdl/file_chooser_paint.h"

#include "platform/sdl/dialog_canvas.h"
#include "platform/sdl/label_font.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

void sunken(DialogCanvas& canvas, const ScreenRect& r) {
    canvas.fill(r, kDialogWhite);
    canvas.bevel(r, 0, kDialogDark, kDialogWhite);
    canvas.bevel(r, 1, kDialogBlack, kDialogFace);
}

int baselineIn(const ScreenRect& r, LabelFont& font) {
    return r.y + (r.h - font.lineHeight()) / 2 + font.ascent();
}

// A name as the label face can draw it: the face holds the Latin-1
// letters, one byte each, while the folder spells names in UTF-8. A letter
// beyond Latin-1 is shown as '?'; a byte that starts no UTF-8 letter is
// taken as the Latin-1 letter it is (a name written by an older system).
std::string latin1(const std::string& utf8) {
    std::string shown;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        bool letter = length > 1 && lead < 0xF5 && i + length <= utf8.size();
        for (size_t k = 1; letter && k < length; ++k)
            letter = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!letter) {
            shown.push_back(utf8[i++]);
            continue;
        }
        shown.push_back(length == 2 && lead < 0xC4
                            ? static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F))
                            : '?');
        i += length;
    }
    return shown;
}

} // namespace

void paintFileChooser(const FileChooserModel& model, uint16_t* pixels, int pitch, LabelFont* font) {
    DialogCanvas canvas{pixels, pitch};
    const ScreenRect b = model.bounds();
    canvas.fill(b, kDialogFace);
    canvas.bevel(b, 0, kDialogFace, kDialogBlack);
    canvas.bevel(b, 1, kDialogWhite, kDialogDark);

    const ScreenRect list = model.listRect();
    sunken(canvas, list);
    const ScreenRect field = model.fieldRect();
    sunken(canvas, field);
    const ScreenRect inner{field.x + 3, field.y + 2, field.w - 6, field.h - 4};

    const int count = static_cast<int>(model.names().size());
    for (int row = 0; row < FileChooserModel::kVisibleRows; ++row) {
        const int index = model.top() + row;
        if (index >= count) break;
        const ScreenRect r = model.rowRect(row);
        const bool chosen = index == model.selected();
        if (chosen) canvas.fill(r, kDialogHighlight);
        if (font)
            font->draw(pixels, pitch, r, r.x + 2, baselineIn(r, *font), latin1(model.names()[static_cast<size_t>(index)]),
                       chosen ? kDialogWhite : kDialogBlack);
    }

    int caretX = inner.x;
    if (font) {
        const ScreenRect title{b.x + 8, b.y + 6, b.w - 16, font->lineHeight()};
        font->draw(pixels, pitch, title, title.x, title.y + font->ascent(), model.title(), kDialogBlack);
        // A long name shows its end, where the typing happens.
        std::string shown = latin1(model.text());
        while (!shown.empty() && font->textWidth(shown) > inner.w - 2) shown.erase(0, 1);
        const int shownWidth = font->textWidth(shown);
        // A selected name is drawn as a selected row is, white on the highlight.
        const bool selected = model.textSelected() && !shown.empty();
        if (selected) canvas.fill({inner.x, inner.y, std::min(shownWidth + 1, inner.w), inner.h}, kDialogHighlight);
        font->draw(pixels, pitch, inner, inner.x, baselineIn(inner, *font), shown,
                   selected ? kDialogWhite : kDialogBlack);
        caretX = inner.x + shownWidth;
        const ScreenRect status = model.statusRect();
        font->draw(pixels, pitch, status, status.x, baselineIn(status, *font), model.status(), kDialogBlack);
    }
    if (caretX < inner.x + inner.w) canvas.vline(caretX, inner.y + 1, inner.y + inner.h - 2, kDialogBlack);

    for (int i = 0; i < 2; ++i) {
        PushButtonLook look;
        look.pressed = model.pressedLook(i);
        look.focused = i == 0;   // Enter means OK
        paintPushButton(canvas, model.buttonRect(i), FileChooserModel::kButtonLabels[i], look, font);
    }
}

} // namespace platform
