#pragma once
// The hotel in Heidelberg: the conversation with Onyx, her hotel room, the
// handcuffing, the closet (closed, open and from inside) and the card.
#include <span>

#include "game/rooms/field/hotel_logic.h"

class Cursor;
class Room;
struct ConversationTable;
struct RoomRow;
struct RoomTable;
struct ScriptTable;

// Registers the rooms (every one but the handcuffing for restores).
void hotelRoomsBoot();
// The end of the run: the cuff cursor goes.
void hotelRoomsShutdown();

std::span<const RoomTable* const> hotelRoomTables();
std::span<const RoomRow> hotelRoomRows();

extern const RoomTable kRm69000Table, kRm69002Table, kRm69003Table, kRm69100Table, kRm69101Table,
    kRm69102Table, kRm69200Table;
extern const ConversationTable kHotelConversation;
// The room files' scripts: the talk, the handcuffing, the closet doors and
// the handcuffs' sound.
std::span<const ScriptTable> hotelScripts();

// The one cursor shown over Onyx while the player carries the handcuffs;
// made the first time it is asked for, kept for the run.
Cursor* cuffCursor();
// What the closet's click rule reads, from the story flags.
ClosetFlags closetFlagsNow();
