#pragma once
// MIDI music: songs (resource type 3) played from memory by our sequencer,
// with a fade-in, a tempo, a loop count and a completion callback. A song's
// end is finished on the main thread, through the sound completion queue.
#include <cstdint>

using MusCallback = void (*)(int song);

constexpr int MUS_SONGS = 32;

int musInit();             // 1 on success, 0 when music cannot be used
void musShutdown();
// The song handle; -1 when the song cannot be had or started; 0 when music is
// not initialised. loops: repeats after the first play, -1 endless.
int musPlay(int resource, int volume, int fade, int tempo, int spare, int32_t loops, MusCallback callback);
int musStop(int song);     // silent: the callback is dropped
// Another program gets the synthesiser: every song stops, its slot kept
// until musAcquire frees it. 0 when refused (still held).
int musRelease();
int musAcquire();
// The window away from the focus on a card one program holds at a time:
// lent and taken back while the held mixer keeps every song where it was.
// 0 when the synthesiser is not ours to lend (released) or refused.
int musLendDriver();
int musTakeBackDriver();
// Reads a loose ".mid" file whole for the resource loader (a memAlloc block;
// its size in *size). A missing or empty file is fatal (file open).
void* musLoadFile(const char* path, int32_t* size);
// The resource number a song slot plays, -1 when free (for tests and tools).
int musSongResource(int song);
