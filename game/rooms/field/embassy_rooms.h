#pragma once
// Inside the embassy: the entrance, the office, the drawer rooms and the
// four conversation scenes; their tables for tests and the demo data.
struct ConversationTable;
struct ExitRow;
struct RoomTable;
struct ViewRow;
class Room;

extern const RoomTable kRm36000Table, kRm36100Table, kRm36200Table, kRm36300Table, kRm36301Table, kRm36302Table,
    kRm36303Table;
extern const RoomTable kRm36400Table, kRm36500Table, kRm36600Table, kRm36700Table;
extern const ConversationTable kTalk36400, kTalk36500, kTalk36600, kTalk36700;
// The office door of the entrance, offered while flag 319 is set.
const ExitRow& officeDoor36000();
// The prop the entrance adds on every entry, past its table's build.
const ViewRow& minuteMax36000();

Room* makeRm36000();
Room* makeRm36100();
Room* makeRm36200();
Room* makeRm36300();
Room* makeRm36301();
Room* makeRm36302();
Room* makeRm36303();
Room* makeRm36400();
Room* makeRm36500();
Room* makeRm36600();
Room* makeRm36700();
