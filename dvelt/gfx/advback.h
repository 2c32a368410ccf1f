#pragma once
// Planes and backgrounds: the two drawing surfaces a room or tool screen
// opens with its picture. Both draw into one shared screen port; the current
// plane is the one the main loop composes.
#include <cstdint>

#include "dvelt/shell/advlist.h"
#include "dvelt/gfx/tgapic.h"
#include "dvelt/gfx/winport.h"

constexpr int kPlaneCount = 2;
constexpr int kHiddenCapacity = 32;

// The game's 16-bit rectangle, all edges inclusive.
struct ShortRect {
    int16_t top, left, bottom, right;
};

struct Plane {
    Port* port;                 // the shared screen port
    Bitmap* background;         // the picture, or a black bitmap of its own
    Rect view;
    PtrList* sprites;           // in priority order
    PtrList* entries;           // draw entries of the running composition
    PtrList* window;            // rectangles to copy to the window
    PtrList* restore;           // rectangles to restore from the background
    PtrList* parked;            // removed and hidden sprites of the running composition
    PtrList* hidden;            // hidden sprites
    uint8_t palette[256 * 3];   // kept clear
    int32_t picture;            // -1 for a black background
    int32_t free;               // 1 free, 0 in use
    int32_t ownBackground;      // 1 once the background is the plane's own copy of its picture
};

// Index of the current plane; -1 before the first plane is shown.
extern int backCurrentPlane;
extern Plane* backPlanes[kPlaneCount];
// The 512 by 32 port the text module renders into.
extern Port* backTextPort;

Plane* backPlane(int index);
void backInit();
void backShutdown();
int backFindFree();
// Takes a free plane with picture `picture` (-1 for black) and a view
// rectangle; returns its index. The plane is not yet current.
int backOpenPlane(int picture, ShortRect view);
void backClosePlane(int index);
// Mode 0 or 8: makes the plane current and redraws it completely.
void backShowPlane(int mode, int index);
void backSetPlaneRect(int index, ShortRect view);
// The background to draw into (stamps, grabs). A plane still showing the
// cached picture takes its own copy first, so the picture in the cache stays
// as it was loaded for the next plane that opens it.
Bitmap* backDrawableBackground(Plane* plane);
// The screen port all planes draw into (null before backInit).
Port* backScreenPort();
