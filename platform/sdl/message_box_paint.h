#pragma once
#include "platform/sdl/message_box_model.h"

#include <cstdint>

namespace platform {

class LabelFont;

// Draws the box into the 555 framebuffer within its bounds, in the look of
// our other dialogs: a raised grey face, the caption and text in black, the
// focused button framed.
void paintMessageBox(const MessageBoxModel& model, uint16_t* pixels, int pitch, LabelFont& font);

} // namespace platform
