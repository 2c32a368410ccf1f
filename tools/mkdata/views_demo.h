#pragma once
// The views test room's data: its picture and an animated prop.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_VIEWS_PICTURE = 7100;   // the picture of "RmTestViews"
constexpr int DEMO_VIEWS_PROP = 7101;      // loop 0: four coloured squares; loop 1: two

void addViewsDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
