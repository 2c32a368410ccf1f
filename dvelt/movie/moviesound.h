#pragma once
// The movie's sound output: one PCM queue of the mixer that the player feeds
// with the movie's decoded sound. The number of sample frames the mixer has
// played from it is the movie's sound clock.
#include <cstdint>

// Opens the queue at the mixer's rate; 0 when there is no sound device.
int msndSetup();
void msndClose();
int msndIsSetUp();
int msndRate();          // sample frames per second of what msndFeed takes
int msndChannels();
void msndFeed(const int16_t* frames, uint32_t count);
// Start: played count from 0, running. Stop: queue dropped (flushed), halted.
void msndStart();
void msndStop();
void msndPause(int paused);
int msndRunning();
// Milliseconds of sound played since the last start. Lets the mixer catch up
// first when it runs on the main thread (the headless backend).
uint32_t msndPlayedMs();
