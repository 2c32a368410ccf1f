#pragma once
// The field rooms: their registration at boot, their tables and factories.
#include <span>

class Room;
struct ConversationTable;
struct CloseUpTable;
struct ExitRow;
struct RoomRow;
struct RoomTable;

// Birdsong's apartment has been visited: later visits use the door.
inline constexpr int FLAG_APARTMENT_VISITED = 157;

// Registers the rooms of this area (and stand-ins for the rooms they lead to
// that no area builds yet).
void fieldRoomsBoot();

std::span<const RoomTable* const> fieldRoomTables();
std::span<const RoomRow> fieldRoomRows();

extern const RoomTable kRm38000Table, kRm38100Table, kRm38200Table, kRm38300Table, kRm38400Table, kRm38500Table;
extern const RoomTable kRm56000Table, kRm56001Table, kRm56100Table, kRm56101Table, kRm57000Table, kRm57100Table;
extern const CloseUpTable kPackCloseUp38300;
extern const ConversationTable kApartmentConversation, kLangeConversation;
// The north exit of the building: its rectangle depends on flag 157.
const ExitRow& northExit56000(bool apartmentWasVisited);

Room* makeRm38000();
Room* makeRm38100();
Room* makeRm38200();
Room* makeRm38300();
Room* makeRm38400();
Room* makeRm38500();
Room* makeRm56000();
Room* makeRm56001();
Room* makeRm56100();
Room* makeRm56101();
Room* makeRm57000();
Room* makeRm57100();
