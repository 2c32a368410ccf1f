/*
 * Draws a MessageBoxModel into a 555 framebuffer with DialogCanvas and LabelFont, taking every
 * position from the model so what is drawn matches where clicks land. Steps run back to front:
 * face, two bevel rings, caption with its rule, text lines, then buttons.
 */
#include "platform/sdl/message_box_paint.h"

#include "platform/sdl/dialog_canvas.h"
#include "platform/sdl/label_font.h"

namespace platform {

void paintMessageBox(const MessageBoxModel& model, uint16_t* pixels, int pitch, LabelFont& font) {
    DialogCanvas canvas{pixels, pitch};
    const ScreenRect b = model.bounds();
    canvas.fill(b, kDialogFace);
    canvas.bevel(b, 0, kDialogFace, kDialogBlack);
    canvas.bevel(b, 1, kDialogWhite, kDialogDark);

    const ScreenRect caption = model.captionRect();
    // The baseline sits 2 pixels below the top of the caption rectangle plus the ascent, and the
    // caption is clipped to that rectangle.
    font.draw(pixels, pitch, caption, caption.x, caption.y + 2 + font.ascent(), model.caption(), kDialogBlack);
    // A dark row on the caption's last line and a white one just below give an etched rule.
    canvas.hline(caption.x, caption.x + caption.w - 1, caption.y + caption.h - 1, kDialogDark);
    canvas.hline(caption.x, caption.x + caption.w - 1, caption.y + caption.h, kDialogWhite);

    for (size_t i = 0; i < model.lines().size(); ++i) {
        const ScreenRect r = model.lineRect(static_cast<int>(i));
        font.draw(pixels, pitch, r, r.x, r.y + font.ascent(), model.lines()[i], kDialogBlack);
    }
    for (int i = 0; i < model.buttonCount(); ++i) {
        PushButtonLook look;
        // A button looks pressed only while the pointer stays on the button that was pressed.
        look.pressed = model.pressedLook(i);
        look.focused = i == model.focus();
        paintPushButton(canvas, model.buttonRect(i), model.label(i), look, &font);
    }
}

} // namespace platform
