#pragma once
// The stake-out site in the demo data: the five rooms' pictures (the black
// screen black), the chip and the close-ups, the chip's sound and the
// site's ambience.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addStakeoutDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
