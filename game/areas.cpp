/*
 * Boots each game area in a fixed order when the game starts.
 */
#include "game/areas.h"

#include "game/rooms/home/home_rooms.h"

void gameBootAreas() {
    homeRoomsBoot();
}
