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
Room* makeRm93020();
// Plays the way to the helicopter once the tool screen over the mail closes.
Script* makeToHeliTransfer();
