#pragma once
// The photo doctoring tool's data: the tool's pieces (view 700: the resize
// handle, the photo 244 by 260, the buttons, the tab strips, the box edges),
// the three palettes with every object at its slot's size (701-703), the
// background (704), the status bar (705), the printed photo (706), and the
// verdict and help pages.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addPhotoDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
