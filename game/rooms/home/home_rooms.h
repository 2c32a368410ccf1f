#pragma once
// The home-front rooms: their registration at boot and their factories.
#include <span>

class Room;
struct RoomRow;
struct RoomTable;

// Registers the rooms of this area from its rows and installs the game-over
// room.
void homeRoomsBoot();

// The tables of the rooms built here (read from the rows), for the demo
// data's pictures and the table checks.
std::span<const RoomTable* const> homeRoomTables();
// The rows registered at boot, one a room.
std::span<const RoomRow> homeRoomRows();

extern const RoomTable kRm60500Table;
extern const RoomTable kRm60000Table;
extern const RoomTable kRm1270Table;
extern const RoomTable kRm41500Table;

Room* makeRm60500();
Room* makeRm60000(int reason);
Room* makeRm60000WithoutReason();
Room* makeRm1270();
Room* makeRm41500();
// The reason a game-over room was built with; -1 for any other room.
int gameOverReasonOf(const Room* room);

// Outside the house: the Zone and the house.
class Script;
extern const RoomTable kRm7000Table;
extern const RoomTable kRm10000Table;
extern const RoomTable kRm10100Table;
extern const RoomTable kRm10200Table;
extern const RoomTable kRm12000Table;
Room* makeRm7000();
Script* makeCOScript7000();
Room* makeRm10000();
Room* makeRm10100();
Room* makeRm10200();
Room* makeRm12000();
int houseKnockCount();   // knock scripts running at the door
