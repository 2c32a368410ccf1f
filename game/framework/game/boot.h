#pragma once
// The framework's part of the boot (game/boot holds the whole list): the game
// object, the first room, and the engine's entries into the game.
#include "dvelt/shell/gameentry.h"

class Game;
class Room;

// The nine entry functions for appSetGameEntries.
GameEntries gameEntries();

// The game object the boot builds: the game's own MainGame (with the key
// filter and the stand-ins of the later areas), or, for tests of the object
// core alone, a plain Game whose start switches to the first room.
void gameBootPlainGame(bool plain);
bool gameBootsPlainGame();
// Resets the game's globals and builds the game object (which sets
// gameObject and builds the global lists and the room-name Print).
void gameMakeGameObject();

// The first room the game switches to at start: the registered start menu
// "Rm60500", else a small stand-in room ("Rm0"); a test may install its
// own. Null restores that choice.
using FirstRoomFactory = Room* (*)();
void gameSetFirstRoom(FirstRoomFactory factory);
Room* gameMakeFirstRoom();

// Counts calls of the per-tick entry made through gameEntries(); a quit is
// requested when it reaches the limit (0 = never). quorvaneRun sets it from
// QUORVANE_QUIT_AFTER.
void gameSetQuitAfterTicks(long ticks);
void gameEndQuitAfter();   // no quit request any more; the count stays readable
long gameTicksRun();
