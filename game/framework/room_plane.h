#pragma once
// The engine plane calls a room makes for its picture: open a plane with the
// picture and the room's view rectangle, show it, re-aim it when the room
// scrolls, close it when the next picture comes.
// Minimal form: until the planes module exists no picture can be opened
// (open answers -1); the graphics work connects these to backOpenPlane,
// backShowPlane, backSetPlaneRect and backClosePlane.
#include "game/framework/game.h"

int roomOpenPlane(int picture, const RoomRect& view);   // plane handle, -1 when none
void roomShowPlane(int mode, int handle);
void roomSetPlaneRect(int handle, const RoomRect& view);
void roomClosePlane(int handle);
