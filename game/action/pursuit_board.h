#pragma once
// The pursuit puzzle's board: one building of three floors, each floor the
// same grid of 22 rooms (rooms 0-19 in five rows of four, room = row * 4 +
// column; side room 20 west of room 8, side room 21 east of room 11). Each
// floor map has its own picture, its grouping of rooms into the building's
// rooms, its door cells and what the rooms hold at the start.
//
// Maps are indexed by their number 0-2 everywhere; map 1 is shown first.
#include <array>
#include <cstdint>

namespace action {

inline constexpr int PURSUIT_MAPS = 3;
inline constexpr int PURSUIT_ROOMS = 22;
inline constexpr int PURSUIT_GRID_ROOMS = 20;   // rooms 0-19; 20 and 21 are side rooms
inline constexpr int PURSUIT_DOORS = 33;
inline constexpr int SIDE_ROOM_WEST = 20;
inline constexpr int SIDE_ROOM_EAST = 21;
inline constexpr int NO_ROOM = 99;               // no neighbour on that side
inline constexpr int NO_DOOR = -1;               // no door cell on that side
inline constexpr int FIRST_MAP = 1;

// Sides in table order.
enum Side : int { NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3 };
inline constexpr int SIDES = 4;

// Door cell values.
inline constexpr int32_t DOOR_WALL = 0;     // no passage (Schiff can breach it)
inline constexpr int32_t DOOR_OPEN = 10;
inline constexpr int32_t DOOR_BREACH = 11;  // passable, a breach marker is painted on it
inline constexpr int32_t DOOR_CLOSED = 12;  // passable; stops Henderson's listening

// Room contents.
inline constexpr int32_t CONTENT_NOTHING = 0;
inline constexpr int32_t CONTENT_OPPONENT_FIRST = 110;
inline constexpr int32_t CONTENT_OPPONENT_LAST = 122;
inline constexpr int32_t CONTENT_GRENADED = 123;
inline constexpr int32_t CONTENT_EMPTY = 124;
inline constexpr int32_t CONTENT_WANTED = 125;
inline constexpr int32_t CONTENT_FIGHTER = 126;       // stays after beating an agent
inline constexpr int32_t CONTENT_THING_FIRST = 127;   // 127-133: things to comment on
inline constexpr int32_t CONTENT_THING_LAST = 133;
inline constexpr int32_t CONTENT_SEARCHED = 140;
inline constexpr int32_t CONTENT_CORRIDOR = 141;
inline constexpr int32_t CONTENT_EXTRA_TURN = 150;
inline constexpr int32_t CONTENT_TRAPPED = 151;

struct BoardRect {
    int x, y, w, h;
    int right() const { return x + w - 1; }
    int bottom() const { return y + h - 1; }
    int centreX() const { return x + w / 2; }
    int centreY() const { return y + h / 2; }
};

struct BoardRoom {
    BoardRect rect;
    std::array<int8_t, SIDES> neighbour;   // NO_ROOM where none
    std::array<int8_t, SIDES> door;        // NO_DOOR where none
};

struct BoardMap {
    int picture;
    std::array<int8_t, PURSUIT_ROOMS> group;
    std::array<int32_t, PURSUIT_DOORS> doors;
    std::array<int32_t, PURSUIT_ROOMS> contents;
};

extern const std::array<BoardRoom, PURSUIT_ROOMS> boardRooms;
extern const std::array<BoardMap, PURSUIT_MAPS> boardMaps;

inline bool validMap(int map) { return map >= 0 && map < PURSUIT_MAPS; }
inline bool validRoom(int room) { return room >= 0 && room < PURSUIT_ROOMS; }
inline bool isSideRoom(int room) { return room == SIDE_ROOM_WEST || room == SIDE_ROOM_EAST; }

}  // namespace action
