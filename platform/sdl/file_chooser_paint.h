#pragma once
#include "platform/file_chooser_model.h"

#include <cstdint>

namespace platform {

class LabelFont;

// Draws the chooser into the 555 framebuffer within its bounds, in the look
// of the system dialog: a raised grey box, a sunken white list with the
// selected name highlighted, a sunken name field with a caret (a name
// selected there highlighted too), a status line and the OK and Cancel
// buttons. Without a font only the shapes are drawn.
void paintFileChooser(const FileChooserModel& model, uint16_t* pixels, int pitch, LabelFont* font);

} // namespace platform
