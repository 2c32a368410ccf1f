#pragma once
// Inside the digital sound module: what its files share.
#include <cstdint>

#include "dvelt/sound/winsndh.h"

// Main-thread halves of a queued end: before the game's callback (unlock a
// sample's resource, close a stream's file) and after it (free the channel,
// which stayed reserved so its number could not be reused meanwhile). `stops`
// is the channel's stop count when it ended: a channel stopped since then has
// already been given back, and its end is dropped without its callback
// (sndFinishEntry returns false; sndReleaseEntry does nothing).
bool sndFinishEntry(int kind, int channel, int arg, uint32_t stops);
void sndReleaseEntry(int kind, int channel, int arg, uint32_t stops);
void sndQueueReset();
void sndQueueDrain();

// Posting from the mixer's callbacks, which run under the mixer's lock and so
// must never wait: the end is kept aside and handed to the queue by
// sndAfterMix, the mixer's after-mix call, outside the lock (it may wait
// there for the main loop to make room).
void sndPostFromMixer(int kind, SndCallback callback, int channel, int arg, uint32_t stops);
void sndAfterMix(void* context);
