/*
 * Fills the dialog's bounds with the face colour, then draws each button from the model's state,
 * passing its rectangle, label, pressed look, focus and enabled flag to paintPushButton.
 */
#include "platform/sdl/system_dialog_paint.h"

#include "platform/sdl/dialog_canvas.h"

namespace platform {

void paintSystemDialog(const SystemDialogModel& model, uint16_t* pixels, int pitch, LabelFont* font) {
    DialogCanvas canvas{pixels, pitch};
    canvas.fill(model.bounds(), kDialogFace);
    for (int i = 0; i < SystemDialogModel::kButtonCount; ++i) {
        PushButtonLook look;
        look.pressed = model.pressedLook(i);
        look.focused = i == model.focus();
        look.enabled = model.enabled(i);
        paintPushButton(canvas, model.buttonRect(i), SystemDialogModel::kLabels[i], look, font);
    }
}

} // namespace platform
