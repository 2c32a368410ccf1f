#pragma once
// The assassination suite: the stairs, the corridor, the side room, the back
// room with the case and the PEG, and the assembly room of the opened case.
class Room;
struct RoomTable;

extern const RoomTable kRm96000Table, kRm96100Table, kRm96200Table, kRm96300Table, kRm96700Table;

Room* makeRm96000();
Room* makeRm96100();
Room* makeRm96200();
Room* makeRm96300();
Room* makeRm96700();
