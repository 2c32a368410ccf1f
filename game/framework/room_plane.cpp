/*
 * Stub plane calls: opening always answers -1, the others do nothing.
 */
#include "game/framework/room_plane.h"

int roomOpenPlane(int, const RoomRect&) { return -1; }
void roomShowPlane(int, int) {}
void roomSetPlaneRect(int, const RoomRect&) {}
void roomClosePlane(int) {}
