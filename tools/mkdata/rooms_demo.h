#pragma once
// The rooms' part of the demo data, drawn from the rooms' own tables: each
// room's placeholder picture shows its name and outlines every exit and
// feature with its name, so a person can walk the story by sight; the
// rooms' push buttons get two cels (up and pressed) with their label.
#include <string>

#include "tools/mkdata/data_builder.h"

struct RoomTable;

namespace quorvane::mkdata {

void addRoomsDemo(DataBuilder& builder);
// The rooms' close-ups that no area draws itself: a view of the close-up's
// size naming it and outlining its features. Runs after every other part.
void addRoomCloseUpsDemo(DataBuilder& builder);

// The placeholder picture of a room: its name, and the exits, features and
// views of its table (a null table: a south exit only) outlined and named.
Bytes roomPlaceholderPicture(const std::string& roomName, const RoomTable* table);

} // namespace quorvane::mkdata
