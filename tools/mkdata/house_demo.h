#pragma once
// London and Blake's house in the demo data: the close-up pictures, the
// bell, the answers and Blake's sounds (short, so scenarios wait little),
// the two ambience streams, the conversation's lines and the mail's page.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addHouseDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
