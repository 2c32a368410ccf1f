#pragma once
// The engine clock and the play-area settings fixed once by the entry point.
#include <cstdint>

void appStartClock();
uint32_t appClock();               // milliseconds since appStartClock, safe across a timer wrap

void appSetPlayArea(int width, int height, int spriteCapacity);
void appSetSpriteCapacity(int n);
int appPlayAreaWidth();
int appPlayAreaHeight();
int appSpriteCapacity();
