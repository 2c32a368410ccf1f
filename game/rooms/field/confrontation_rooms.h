#pragma once
// The final confrontation: the standoff after the Tunisia shoot-out, its
// second form after the final shoot-out, the backpack scene and the scene
// that sends the mail leading to the helicopter.
class Room;
class Script;
struct RoomTable;

extern const RoomTable kRm93000Table, kRm93500Table, kRm93010Table, kRm93020Table;

Room* makeRm93000();
Room* makeRm93500();
Room* makeRm93010();
// Its mail read, the next closing tool screen attaches ToHeliTransfer
// (heli_handover.h), which leads into the helicopter.
Room* makeRm93020();
