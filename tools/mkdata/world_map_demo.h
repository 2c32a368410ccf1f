#pragma once
// The world map's pictures on the demo data: the location titles (view
// 1005), the city panel (1006, 1007) and the city buttons (1008), each cel a
// framed box, so that a screenshot shows where they are.
#include <string>

#include "game/rooms/home/world_map_data.h"
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addWorldMapDemo(DataBuilder& builder);
// What a location button's title says on the demo's map.
std::string mapButtonCaption(MapButton button);

} // namespace quorvane::mkdata
