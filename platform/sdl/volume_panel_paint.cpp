/*
 * Fills the panel in a fixed order: the box's face and frame first, then each slider, then the OK
 * button, so later parts draw over the face. Every position comes from the model's rectangles, and
 * the model is only read, never changed.
 */
#include "platform/sdl/volume_panel_paint.h"

#include "platform/sdl/dialog_canvas.h"
#include "platform/sdl/label_font.h"

#include <string>

namespace platform {

namespace {

// Draws one slider's labels, groove, thumb and, when it has the focus, the dotted frame round it.
void paintSlider(DialogCanvas& canvas, const VolumePanelModel& model, int slider, LabelFont* font) {
    const ScreenRect row = model.labelRow(slider);
    const ScreenRect track = model.trackRect(slider);
    if (font) {
        // Centres the font's line height in the label row, then adds the ascent to reach the
        // baseline. For example, a row 16 high with a line height of 12 leaves 2 px above, so the
        // baseline falls at row.y + 2 + ascent.
        const int baseline = row.y + (row.h - font->lineHeight()) / 2 + font->ascent();
        font->draw(canvas.pixels, canvas.pitch, row, row.x, baseline, VolumePanelModel::kLabels[slider],
                   kDialogBlack);
        const std::string value = std::to_string(model.level(slider)) + " %";
        // Right-aligns the value: its start is the row's right edge less the text's width, so "5
        // %" and "100 %" both end at the same column.
        font->draw(canvas.pixels, canvas.pitch, row, row.x + row.w - font->textWidth(value), baseline, value,
                   kDialogBlack);
    }
    // The groove the thumb runs in, sunken, across the track's middle.
    const ScreenRect groove{track.x + VolumePanelModel::kThumbWidth / 2, track.y + track.h / 2 - 2,
                            track.w - VolumePanelModel::kThumbWidth, 4};
    // The groove is inset by half a thumb width at each end and is 4 px tall, centred on the
    // track's middle.
    canvas.fill(groove, kDialogWhite);
    // The groove's two rings take dark and black on one side and white and face on the other; the
    // thumb swaps these, so the groove reads as sunken and the thumb as raised.
    canvas.bevel(groove, 0, kDialogDark, kDialogWhite);
    canvas.bevel(groove, 1, kDialogBlack, kDialogFace);
    const ScreenRect thumb = model.thumbRect(slider);
    canvas.fill(thumb, kDialogFace);
    canvas.bevel(thumb, 0, kDialogWhite, kDialogBlack);
    canvas.bevel(thumb, 1, kDialogFace, kDialogDark);
    // The frame grows the label row by 4 px on each side and is row.h + track.h + 4 tall, so it
    // takes in the name, the value and the track together.
    if (model.focus() == slider)
        canvas.dotted({row.x - 4, row.y - 2, row.w + 8, row.h + track.h + 4}, kDialogBlack);
}

} // namespace

void paintVolumePanel(const VolumePanelModel& model, uint16_t* pixels, int pitch, LabelFont* font) {
    DialogCanvas canvas{pixels, pitch};
    const ScreenRect box = model.bounds();
    canvas.fill(box, kDialogFace);
    canvas.bevel(box, 0, kDialogFace, kDialogBlack);
    canvas.bevel(box, 1, kDialogWhite, kDialogDark);
    // Sliders are painted before the button, in index order.
    for (int s = 0; s < VolumePanelModel::kSliders; ++s) paintSlider(canvas, model, s, font);
    PushButtonLook ok;
    ok.pressed = model.okPressedLook();
    ok.focused = model.focus() == VolumePanelModel::kOkFocus;
    // Pressed is shown only while the pointer is both held and over OK, as okPressedLook()
    // decides.
    paintPushButton(canvas, model.okRect(), "OK", ok, font);
}

} // namespace platform
