#pragma once
// The stake-out site: the site, the camera close by, the view after the
// chip, the site seen again and the black screen after the opening movie.
#include <span>

#include "game/framework/story/story_flags.h"

class Room;
struct RoomRow;
struct RoomTable;

// Leaving the site by its own exit: the reminder about the camera follows
// unless the chip has been taken.
inline bool stakeoutRemindsOfCamera(bool chipTaken) { return !chipTaken; }

void stakeoutRoomsBoot();
std::span<const RoomTable* const> stakeoutRoomTables();
std::span<const RoomRow> stakeoutRoomRows();

extern const RoomTable kRm50000Table, kRm50001Table, kRm50100Table, kRm50200Table, kRm50300Table;
