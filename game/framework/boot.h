#pragma once
// Building and tearing down the game's long-lived objects, handing the
// engine the game's entries, and the whole run of the program.
//
// Objects are built by an explicit call, never by static initialisers, in
// this order: the game object (which builds the global lists and the
// room-name Print), the story flag store, the input object, deathList and
// cueList. They are destroyed in reverse order.
#include "dvelt/shell/gameentry.h"
#include "platform/platform.h"

class Game;
class Room;

void gameBootObjects();
void gameShutdownObjects();
bool gameBooted();

// The nine entry functions for appSetGameEntries.
GameEntries gameEntries();

// Boots the objects, registers the entries, runs the engine (appMain) and
// shuts the objects down. With QUORVANE_QUIT_AFTER=N a quit is requested
// after N calls of the per-tick entry. Returns the program's exit value.
int quorvaneRun(platform::Platform& p);

// The game object the boot builds: the game's own MainGame (with the key
// filter and the stand-ins of the later areas), or, for tests of the object
// core alone, a plain Game whose start switches to the first room.
void gameBootPlainGame(bool plain);

// The first room the game switches to at start. Until the start-up work
// builds its start menu, this is a small stand-in room ("Rm0"); the start-up
// work (or a test) installs its own. Null restores the stand-in.
using FirstRoomFactory = Room* (*)();
void gameSetFirstRoom(FirstRoomFactory factory);
Room* gameMakeFirstRoom();

// Counts calls of the per-tick entry made through gameEntries(); a quit is
// requested when it reaches the limit (0 = never). quorvaneRun sets it from
// QUORVANE_QUIT_AFTER.
void gameSetQuitAfterTicks(long ticks);
long gameTicksRun();
