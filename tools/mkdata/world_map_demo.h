#pragma once
// The world map's pictures on the demo data: the location titles (view
// 1005), the city panel (1006, 1007) and the city buttons (1008), each cel a
// framed box, so that a screenshot shows where they are.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addWorldMapDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
