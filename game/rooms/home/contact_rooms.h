#pragma once
// Reze's office at headquarters and Rurova's place: rooms of close-ups and
// document pages, with no story conditions.

class Room;
struct CloseUpTable;
struct RoomTable;

// Zavizuriv's photograph, which a click on him among Reze's photos opens.
extern const CloseUpTable kZavizurivInset26000;
extern const RoomTable kRm26000Table;
extern const RoomTable kRm26100Table;
extern const RoomTable kRm27000Table;
extern const RoomTable kRm27100Table;
extern const RoomTable kRm27200Table;

Room* makeRm26000();
Room* makeRm26100();
Room* makeRm27000();
Room* makeRm27100();
Room* makeRm27200();
