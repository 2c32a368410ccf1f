#pragma once
// Rooms by name. The room factory (restoring a saved game) and the start-up
// build rooms from their name through this table. The areas that own rooms
// register them with explicit calls from their boot function; tests register
// their own small rooms. Registering a name again replaces its factory, so a
// real room takes over from the stand-in of the same name.
#include <span>
#include <string>
#include <vector>

class Room;
struct RoomTable;

using RoomFactory = Room* (*)();

// One room: the row its area keeps for it, and the only place that says
// how it is built, what it shows and whether a save may name it. Every other
// list of rooms (the tables the demo builder and the checks walk, the names
// a restore accepts) is read from these rows.
struct RoomRow {
    const char* name;
    // Null: a stand-in until its area builds it (its name, a placeholder
    // picture, a south exit to the world map).
    RoomFactory make = nullptr;
    // The room's fixed content, when it is built from a table.
    const RoomTable* table = nullptr;
    // Whether a saved game may name the room: the restore builds it, and the
    // game may be saved while it is up. Scenes that only pass (a cut scene
    // the story moves on from, a room in the middle of a run whose state a
    // save does not hold) are not, so the game cannot be saved there.
    bool restorable = true;
    const char* about = "";   // what the room is, in one line
};

// The tables of the rows that have one, in the rows' order.
std::vector<const RoomTable*> roomTablesOf(std::span<const RoomRow> rows);

void registerRooms(std::span<const RoomRow> rows);
void registerRoom(const std::string& name, RoomFactory factory, bool restorable);
bool isRoomRestorable(const std::string& name);   // false when unknown
RoomFactory findRoomFactory(const std::string& name);   // null when unknown or a stand-in
Room* buildRoomNamed(const std::string& name);          // a new room, or null when unknown
bool isRoomRegistered(const std::string& name);
int registeredRoomCount();
void clearRoomRegistry();

// The stand-ins of the start menu "Rm60500" and the game-over room "Rm60000"
// (which keeps its reason); registered by the boot until the home-front
// rooms register the real ones.
void registerStandInRooms();
Room* makeGameOverStandIn(int reason);
int gameOverStandInReason(const Room* room);   // -1 when room is no such stand-in
