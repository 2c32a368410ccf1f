#pragma once
#include "platform/sdl/volume_panel_model.h"

#include <cstdint>

namespace platform {

class LabelFont;

// Draws the volume panel into the 555 framebuffer within its bounds, in the
// system dialog's look: a raised grey box, each slider's name and value
// above a sunken groove with a raised thumb, a dotted frame round the
// focused slider, the OK button. Without a font it is drawn unlabelled.
void paintVolumePanel(const VolumePanelModel& model, uint16_t* pixels, int pitch, LabelFont* font);

} // namespace platform
