#pragma once
// The late field scenes' data: the refinery talk's choice lines.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addSceneDemo(DataBuilder& builder);

}  // namespace quorvane::mkdata
