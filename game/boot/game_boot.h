#pragma once
// The boot: what starts with the game and stops with it, as one ordered list
// (game_boot.cpp). Objects are built by these explicit calls, never by static
// initialisers, so a test boots a fresh game and shuts it down again.
#include "platform/platform.h"

// Starts every step of the list in order (the object core alone when
// gameBootPlainGame(true)); nothing when already booted.
void gameBootObjects();
// Stops the started steps in reverse order.
void gameShutdownObjects();
bool gameBooted();

// Boots the objects, registers the entries, runs the engine (appMain) and
// shuts the objects down. With QUORVANE_QUIT_AFTER=N a quit is requested
// after N calls of the per-tick entry. Returns the program's exit value.
int quorvaneRun(platform::Platform& p);
