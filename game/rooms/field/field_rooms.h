#pragma once
// The field rooms: their registration at boot, their tables and factories.
//
// Behaviour kept on purpose, though it may look like a slip:
//
//   what                                     where             why it stays
//   ---------------------------------------  ----------------  -------------------------------
//   a second van visit (429, 430 set) stays  Rm38100           no game reaches it (325 hides the
//   by the hole; any click but the folder's                    van button for good); the controls
//   kills (reason 2)                                           stay on, the system dialog works
//   a first visit without the folder can     Rm38100/Rm38200   the crew's demand is the design
//   only end in the crew's answer
//   the wrong-item line with 431 already     StupidRaduz...    the movie and the end still follow
//   set is skipped
//   view 38160 locked again on each entry    Rm38300           until the pack is taken
//   flag 394 read, never set                 Rm57100           set outside, if ever
//   BottomWestExit57000 overlaps the south   Rm57000           list order decides: south first
//   exit's band
//   Rm36301 with 359 and no 485 keeps the    Rm36301           no game sets one without the other
//   old picture and offers its south exit
//   Rm36500 never plays once the hand-over   Rm36000           158 is set on the way in, whatever
//   set 158 without 357 and 505                                357 and 505 say
//   the first of the C4/C7 pair adds no C6   AddMeetBird2      the rule runs before its own
//   to D4                                                      choice is marked used
//   481 and 482 are never cleared: a later   Rm35700           as the story has it
//   Max visit follows 482 whatever is chosen
//   only a restore reaches the stick-or-     Rm35200           so 352 is normally clear and the
//   carrot talk                                                pad plays "37201.avi"
//   the van street shows the last picture,   Rm37000           it draws none of its own
//   after a restore too
#include <span>

#include "game/framework/story/story_flags.h"

class Room;
struct ConversationTable;
struct CloseUpTable;
struct ExitRow;
struct RoomRow;
struct RoomTable;

// Registers the rooms of this area from its rows.
void fieldRoomsBoot();

// The rows, one a room, and the tables read from them.
std::span<const RoomTable* const> fieldRoomTables();
std::span<const RoomRow> fieldRoomRows();

extern const RoomTable kRm38000Table, kRm38100Table, kRm38200Table, kRm38300Table, kRm38400Table, kRm38500Table;
extern const RoomTable kRm56000Table, kRm56001Table, kRm56100Table, kRm56101Table, kRm57000Table, kRm57100Table;
extern const RoomTable kRm32000Table, kRm32100Table, kRm32200Table, kRm32300Table, kRm35200Table, kRm35700Table;
extern const RoomTable kRm37000Table, kRm37200Table, kRm37300Table;
extern const RoomTable kRm35000Table, kRm35100Table, kRm35001Table, kRm35002Table;
extern const RoomTable kRm35300Table, kRm35400Table, kRm35500Table, kRm35600Table, kRm35701Table;
extern const CloseUpTable kPackCloseUp38300, kPhotosInset37300;
// The hacker's disk, which taking it from the files opens.
extern const CloseUpTable kDiskInset35701;
// The close-ups the embassy office's desk opens as its things are taken.
std::span<const CloseUpTable* const> embassyDeskCloseUps();
extern const ConversationTable kStickOrCarrotConversation, kMaxConversation;
// The alley talk as it is built: with Max's trap (481) or without.
const ConversationTable& alleyConversation(bool maxSetTrap);
// What carries the alley's kill timer while the talk runs; null otherwise.
class Object;
Object* alleyKillHolder();
extern const ConversationTable kApartmentConversation, kLangeConversation;
// The north exit of the building: its rectangle depends on flag 157.
const ExitRow& northExit56000(bool apartmentWasVisited);

Room* makeRm32000();
Room* makeRm32100();
Room* makeRm32200();
Room* makeRm32300();
Room* makeRm35000();
Room* makeRm35100();
Room* makeRm35001();
Room* makeRm35002();
Room* makeRm35200();
Room* makeRm35300();
Room* makeRm35400();
Room* makeRm35500();
Room* makeRm35600();
Room* makeRm35701();
Room* makeRm35700();
Room* makeRm37000();
Room* makeRm37200();
Room* makeRm37300();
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
