#pragma once
// The engine clock and the play-area settings fixed once by the entry point.
#include <cstdint>

void appStartClock();
uint32_t appClock();               // milliseconds since appStartClock, safe across a timer wrap
// While held the clock stands still; released, it goes on from where it
// stood and the time between never counts. A box holds it while it is up
// (appDialogs).
void appHoldClock(bool held);

// Takes effect on its first call only.
void appSetPlayArea(int width, int height, int spriteCapacity);
// Back to the defaults and unlocked: the shell calls it after shutdown so a
// new boot in the same process starts from scratch.
void appResetPlayArea();
void appSetSpriteCapacity(int n);
int appPlayAreaWidth();
int appPlayAreaHeight();
int appSpriteCapacity();
