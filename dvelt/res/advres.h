#pragma once
// Resource archives, discs and caches. Every item of game data is a resource
// named by a type and a number. It is found in a disc archive (installed
// layout, "resource.map" present), in the local "resource" folder, or as a
// loose file in a folder per kind ("\where"); the player is asked for the
// disc that holds it; loaded resources stay in one cache per type with lock
// counts and are purged least recently used first.
#include <cstdint>
#include <string>

#include "dvelt/res/bitmap.h"

struct StreamReader;

enum ResType : int {
    RES_VIEW = 0,    // .ats -> AnimationSet
    RES_SOUND = 1,   // .wav, raw bytes
    RES_MUSIC = 3,   // .mid, raw bytes
    RES_PIC = 4,     // .tga -> Bitmap
    RES_TEXT = 6,    // .msg -> MessageTable
    RES_AVI = 7,     // streamed only, never loaded
    RES_HTM = 8,     // .htm, raw bytes; size for resPageSize
    RES_FACE = 9,    // .fnt, raw bytes
};

// Sets a cache setting before resInit: kind 0 views, 1 sounds, 3 songs,
// 4 pictures, 5 texts, 9 fonts; other kinds are ignored.
void resSetCacheFactor(int kind, int value);
// Reads the map, the disc list or the kind folders, finds the disc that is
// in, builds the caches. Missing set-up files are fatal as the player is told.
void resInit();
void resShutdown();

// The loaded form of a resource, loaded on first use; null only before resInit.
void* resGet(int number, int type);
// 1 when resGet would find the resource (cached, in the data, or made up as
// a demo placeholder); never loads it, never fatal.
int resExists(int number, int type);
// One lock more or less on a cached resource: 1, or 0 when it is not cached.
int resLock(int number, int type);
int resUnlock(int number, int type);
// Frees an unlocked cached resource: this one; with number -1 the least
// recently used of the type; with type -1 the least recently used of all.
// 1 when one was freed.
int resPurge(int number, int type);

// The path of the streamed file of number and kind (RES_SOUND ".WAV",
// RES_AVI ".AVI", RES_HTM ".HTM"); in the installed layout also makes sure
// the disc that holds it is in. A file the disc list does not name is fatal
// (ERR_RESOURCE_SETUP); so is any other kind (ERR_LOGIC).
std::string resStreamPath(int number, int kind);
// Writes the first CD-ROM drive from D: to Z: ("E:") into buffer (room for 3);
// leaves it unchanged when there is none.
void resFindCdDrive(char* buffer);

// The text of page resource number (not zero-terminated) as the current page;
// null while another page is current or when it cannot be had.
const char* resOpenPage(int number);
int32_t resPageSize();
int resClosePage();

// A zero-filled bitmap (hot spot 0,0, transparent colour 0) and its release.
Bitmap* resNewBitmap(int width, int height, int depth);
void resFreeBitmap(Bitmap* bitmap);
// Every routine that writes a bitmap's pixels calls this once it has: what
// was worked out from the old pixels (the keyed blit's table of opaque
// stretches) is dropped, so no blit draws pixels the image no longer has.
// Inline because every blit calls it on its destination, and most images
// never had a table worked out: the tiny blits (a cursor) must not pay a call.
void resDropBitmapSpans(Bitmap* bitmap);
inline void resBitmapChanged(Bitmap* bitmap) {
    if (!bitmap) return;
    if (bitmap->spans) resDropBitmapSpans(bitmap);
    bitmap->keyedBlits = 0;
}

// How a type's bytes become its loaded form. The picture, animation and text
// readers sit above this module, so the engine's start-up hands them over
// before the first resGet; a type without readers keeps its raw bytes.
struct ResTypeReaders {
    void* (*fromStream)(StreamReader* reader) = nullptr;     // views, pictures
    void* (*fromBlock)(void* block, int32_t size) = nullptr; // entries read whole; takes the block
                                                             // (an empty one it refuses stays ours)
    void* (*fromFile)(const char* path) = nullptr;           // loose files with a loader of their own
    void (*release)(void* data) = nullptr;                   // cache free routine
    // A plain stand-in of the type (its loaded form, freed by release; size =
    // the bytes it stands for) for a resource the demo data does not hold.
    void* (*placeholder)(int number, int32_t* size) = nullptr;
};
void resSetTypeReaders(int type, const ResTypeReaders& readers);

// The demo data folder holds this file: a resource it does not hold is then
// made up as a plain placeholder of its type (where the type has one)
// instead of ending the game. Real data never holds it.
constexpr const char* kResPlaceholderMarker = "demo.placeholders";
// True while resources run on demo data with placeholders (after resInit).
bool resPlaceholdersOn();

// Cache capacity of a type (0 for a type without a cache); for tests and tools.
int resCacheCapacity(int type);
// The disc whose archive is open, -1 before any check.
int resCurrentDisc();
