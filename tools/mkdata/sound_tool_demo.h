#pragma once
// The sound-analysis tool's demo data: its four views (backdrop, buttons,
// marks, cover), the help page and the sources' information pages. The
// recordings themselves are written by recordings_demo.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addSoundToolDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
