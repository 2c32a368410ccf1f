#pragma once
// Rooms by name. The room factory (restoring a saved game) and the start-up
// build rooms from their name through this table. The areas that own rooms
// register them with explicit calls from their boot function; tests register
// their own small rooms. Registering a name again replaces its factory, so a
// real room takes over from the stand-in of the same name.
#include <span>
#include <string>

class Room;

using RoomFactory = Room* (*)();

// One row of an area's room table. A room without a factory is a stand-in
// until its area builds it (its name, a placeholder picture, a south exit
// to the world map). Restorable rooms are the ones the room factory builds
// for a saved game that names them.
struct RoomRow {
    const char* name;
    RoomFactory make = nullptr;
    bool restorable = true;
};

void registerRooms(std::span<const RoomRow> rows);
void registerRoom(const std::string& name, RoomFactory factory, bool restorable = true);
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
