#pragma once
// The developer rooms: two story-point rooms whose labelled buttons set or
// clear the flags of a chapter, two connector rooms leading to the Badman
// puzzle entry, and a travel menu. No exit of the story leads here; only a
// saved game that names them does ("Rm41100" ... "Rm41400", "Rm1").
#include <array>
#include <cstdint>
#include <span>

class Room;
struct RoomTable;

// Story flags, ended by 0 (no button touches flag 0).
using StoryFlagList = std::array<int16_t, 48>;
// Inventory items, ended by 0 (no button gives the lint).
using StoryItemList = std::array<int8_t, 2>;

// A labelled button: its object name is its label. A click sets and clears
// its flags, gives its items, withdraws its text mail and confirms in a box.
struct StoryButton {
    const char* name;
    int room;             // 41100 or 41200
    int x, y;             // 50 by 25
    StoryFlagList setFlags = {};
    StoryFlagList clearFlags = {};
    StoryItemList items = {};
    int mailPage = 0;     // the text mail with this page leaves the inbox
    const char* box = "";
};
std::span<const StoryButton> storyButtons();
// What a click on the button does (its box included).
void pressStoryButton(const StoryButton& button);

// A choice of the travel menu and the room it leads to.
struct TravelChoice {
    const char* label;
    const char* room;
};
std::span<const TravelChoice> travelChoices();

extern const RoomTable kRm41100Table;
extern const RoomTable kRm41200Table;
extern const RoomTable kRm41300Table;
extern const RoomTable kRm41400Table;
extern const RoomTable kRoom1Table;

Room* makeRm41100();
Room* makeRm41200();
Room* makeRm41300();
Room* makeRm41400();
Room* makeRoom1();   // registered as "Rm1"; its object name is "Room1"
