#pragma once
// London: the street and Blake's front door, and Blake's house behind it
// (the patio, a room and the study). Their registration, tables and the
// words the rooms share, for the boot and the tests.
#include <span>

#include "game/framework/story/story_flags.h"
#include "game/framework/hypertext/video_call.h"
#include "game/rooms/field/house_logic.h"

class Room;
class Script;
struct CloseUpTable;
struct ConversationTable;
struct RoomRow;
struct RoomTable;
struct ScriptTable;

// Registers the five rooms and puts the room files' words back to their
// start values (a new game in the same run starts clean).
void houseRoomsBoot();
// The end of the run: the close-up tracker goes.
void houseRoomsShutdown();

std::span<const RoomTable* const> houseRoomTables();
std::span<const RoomRow> houseRoomRows();
std::span<const CloseUpTable* const> houseCloseUps();

extern const RoomTable kRm1090Table, kRm1091Table, kRm80000Table, kRm80100Table, kRm80200Table;
extern const ConversationTable kBlakeConversation;
extern const ScriptTable kIntroScript80000, kBlakeReturnsScript80000, kBlakeDialogScript80000;
extern const ScriptTable kDoorbellScript1091, kHelloScript1091, kISaidHelloScript1091;

// What the tests read of the room files' state.
const DoorWords& londonDoorWords();
const CloseUpTracker* houseCloseUpTracker();   // null while there is none
Script* blakeReturnsScript();                   // null while Blake is not on his way
bool blakeWatchdogArmed();
int blakeArrivingWord();

// Each room file's own part of the boot and the end.
void houseWordsReset();
void houseTrackerShutdown();
void londonWordsReset();

Room* makeRm1090();
Room* makeRm1091();
Room* makeRm80000();
Room* makeRm80100();
Room* makeRm80200();
