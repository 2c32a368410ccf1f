#pragma once
// Inside the digital sound module: what its files share.
#include "dvelt/sound/winsndh.h"

// Main-thread halves of a queued end: before the game's callback (unlock a
// sample's resource, close a stream's file) and after it (free the channel,
// which stayed reserved so its number could not be reused meanwhile).
void sndFinishEntry(int kind, int channel, int arg);
void sndReleaseEntry(int kind, int channel, int arg);
void sndQueueReset();
void sndQueueDrain();
