#pragma once
// The target watch's data: the plan of the square (four cels, one per
// overlay state, with the target and both blocked areas outlined and named),
// the sprites (live light, signal markers, figures, marker), the feed and
// after-scene movies' lengths and the success mail's page.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addWatchDemo(DataBuilder& builder);

}  // namespace quorvane::mkdata
