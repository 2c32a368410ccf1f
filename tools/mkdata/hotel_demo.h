#pragma once
// The hotel in Heidelberg in the demo data: the rooms' pictures (the open
// closet with and without the handcuffs), the handcuffs and the card, the
// closet's and the handcuffs' sounds, the hotel room's ambience and the
// conversation's lines.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addHotelDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
