#pragma once
// The boot: what starts with the game and stops with it, as one ordered list
// (game_boot.cpp). Objects are built by these explicit calls, never by static
// initialisers, so a test boots a fresh game and shuts it down again.
#include <vector>

#include "platform/platform.h"

struct RoomRow;

// Starts every step of the list in order (the object core alone when
// gameBootPlainGame(true)); nothing when already booted.
void gameBootObjects();
// Stops the started steps in reverse order.
void gameShutdownObjects();
bool gameBooted();
// Whether the content (the rooms) boots with the next game. The program
// turns it on; it is off by default, because the rooms need the game's data:
// a test of the framework, or a run without data, keeps the framework's
// stand-ins.
void gameBootContent(bool on);

// Every area's room rows, in the order the boot registers them (the grid
// cells, which their grids register, aside).
std::vector<RoomRow> gameRoomRows();

// Boots the objects, registers the entries, runs the engine (appMain) and
// shuts the objects down. With QUORVANE_QUIT_AFTER=N a quit is requested
// after N calls of the per-tick entry. Returns the program's exit value.
int quorvaneRun(platform::Platform& p);
