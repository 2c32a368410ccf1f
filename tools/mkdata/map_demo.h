#pragma once
// The map tool's data: the buttons (view 625), the background (626), the
// Russia map with its five clue overlays (643), every city's picture and
// overlay views (725-765), the silent ambience streams, the report form 205
// and its answer pages, and the help page.
#include <string>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addMapDemo(DataBuilder& builder);

// The places of form 205's second list, by index.
std::string mapPlaceName(int place);

} // namespace quorvane::mkdata
