#pragma once
// Every box and dialog the engine puts up (message boxes, the system dialog,
// the saved-game choosers, the volume panel) is shown through appDialogs().
// While one is up the game waits for the player: the engine clock stands
// still and the sound card holds every voice, so whatever counts game time
// (ticks, seconds, a movie's frames, a sound's length) goes on afterwards
// with what it had left, as though the box had never been up.
#include "platform/dialogs.h"

// The platform's dialogs behind that hold; null when the platform has none.
platform::Dialogs* appDialogs();

// The window away from the focus (another window clicked, the window
// minimised) holds the game the same way until it is back. The two count
// together: the game goes on once no box is up and the window is back.
void appHoldWhileAway(bool away);
