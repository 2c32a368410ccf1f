#pragma once
// The story's last scenes in the demo data: the suite's back-room pictures,
// views and sounds, the confrontation's after-scene pictures, and the
// dacha's answers.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addFinaleDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
