#pragma once
// The rooms' part of the demo data, drawn from the rooms' own tables: each
// room's placeholder picture shows its name and outlines every exit and
// feature with its name, so a person can walk the story by sight; the
// rooms' push buttons get two cels (up and pressed) with their label.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addRoomsDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
