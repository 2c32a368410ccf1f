#pragma once
// The Langley office's and Razer's place's part of the demo data: the
// things on the desk, the close-ups, the catalogue drive's pictures, the
// answering machine, the sounds, recordings and pages.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addOfficeDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
