#pragma once
#include "platform/sdl/system_dialog_model.h"

#include <cstdint>

namespace platform {

class LabelFont;

// Draws the dialog into the 555 framebuffer within its bounds, in the plain
// raised-button look of the era: grey faces, light and dark bevels, greyed
// labels on disabled buttons, a dotted frame round the focused label.
// Without a font the buttons are drawn unlabelled.
void paintSystemDialog(const SystemDialogModel& model, uint16_t* pixels, int pitch, LabelFont* font);

} // namespace platform
