#pragma once
// Raduz's Langley office: what its rooms decide, as plain functions.
#include <cstdint>
#include <span>
#include <vector>

#include "game/rooms/shared/desk_computer.h"

class Room;
struct CloseUpTable;

// What a click on the office computer does, by the held item's verb first
// and the click's verb second.
enum class ComputerAct : uint8_t {
    Pass,        // not taken (0)
    Taken,       // taken, nothing happens
    Launch,      // the disk: the other game
    Catalogue,   // the catalogue on the browser
    Note,        // the note: the computer screen, flag 203
    Screen,      // a plain click: the computer screen on its home page
};
inline constexpr int VERB_NOTE = 30;
inline constexpr int VERB_BLAKE_NUMBER = 34;
ComputerAct computerAction(int heldVerb, int verb, bool roomBusy);

// The things of Ying's lying on the desk in room 24000 or 24100, in drawing
// order: none until they have been delivered; an owned one is gone; the
// disk (25) is only seen close up.
std::vector<int> deskItems(int room, bool delivered, uint32_t ownedItems);

// The close-ups of Ying's things, each opened as the thing is taken.
std::span<const CloseUpTable* const> deskCloseUps();

extern const struct RoomTable kRm24000Table;
extern const struct RoomTable kRm24100Table;
Room* makeRm24000();
Room* makeRm24100();
