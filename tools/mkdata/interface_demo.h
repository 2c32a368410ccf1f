#pragma once
// The interface's part of the demo data: the bar, item and cursor pictures
// (views 904, 960, 903, 970, 906, 900), the bar's sounds (103, 136) and a room with an inset picture for the interface
// scenarios (picture 90900, view 90901).
#include <string>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_INTERFACE_ROOM_PICTURE = 90900;
constexpr int DEMO_INTERFACE_INSET_VIEW = 90901;
// An item's picture: dark, its name in white on it.
constexpr int DEMO_ITEM_W = 64, DEMO_ITEM_H = 32;

// What a person calls a story item (by its index), as its picture and
// close-up name it.
std::string demoItemName(int item);

void addInterfaceDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
