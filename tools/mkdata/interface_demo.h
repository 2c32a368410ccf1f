#pragma once
// The interface's part of the demo data: the bar, item and cursor pictures
// (views 904, 960, 903, 970, 906, 900), the lock pick's close-up (963), the
// bar's sounds (103, 136) and a room with an inset picture for the interface
// scenarios (picture 90900, view 90901).
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_INTERFACE_ROOM_PICTURE = 90900;
constexpr int DEMO_INTERFACE_INSET_VIEW = 90901;

void addInterfaceDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
