#pragma once
// Raduz's embassy office in the demo data: the desk's things as seen from
// the room and close by, the voice-mail light, the swan's drive pictures,
// the folder's pages, the hacker's disk, the close-ups, the office's sounds,
// Yuri's lines and the office's mail pages. The rooms' pictures come with
// the room tables.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addEmbassyOfficeDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
