#pragma once
// Max's office, the stick-or-carrot talk, the alley and Kneecap's pad in the
// demo data: the three talks' lines, the alley's ambience (a stream and a
// song of the same number) and the pad's photo close-up. The rooms' pictures
// come with the room tables.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addAlleyDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
