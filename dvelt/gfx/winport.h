#pragma once
// Off-screen ports and the copies between ports, backgrounds and the window
// (the platform display): the window list of a plane with its merge rule,
// flushing, repainting and grabbing what is on screen.
#include <cstdint>

#include "dvelt/shell/advlist.h"
#include "dvelt/gfx/tgapic.h"

struct Plane;

// An off-screen image the compositor draws into. It begins with a Bitmap so
// every blitter draws into a port like into any image.
struct Port {
    Bitmap image;
};

// Depth 8 or 16 (else fatal ERR_LOGIC); the pixels start zeroed.
Port* portCreate(int width, int height, int depth);
void portDestroy(Port* port);     // null is ignored
// The port the window copies read from (scrFlushDirty).
void scrSelectPort(Port* port);

// Cost of copying a w by h rectangle to the window; the merge rule weighs it.
int64_t scrRectCost(int32_t width, int32_t height);
// Adds a memAlloc'ed rectangle to a window list; the list takes it over and
// may change it, merge it into another one or free it.
void scrAddDirtyRect(PtrList* windowList, Rect* rect);
// The same for a copy of a rectangle; nothing is allocated when the list
// already covers it (most parts of sprites redrawn in a pass are).
void scrAddDirtyRectCopy(PtrList* windowList, const Rect* rect);
// Copies every rectangle of the plane's window list from the selected port to
// the window (play-area origin + rectangle), presents them and empties the list.
void scrFlushDirty(Plane* plane);
// Copies a rectangle of a port to the same place of the play area and presents it.
void scrBlitRect(Port* port, const Rect* rect);
// The same for a rectangle in window (screen) coordinates.
void scrRestoreRect(Port* port, const Rect* rect);
// The plane's whole background into its port.
void scrCopyBackground(Plane* plane);
// Makes what the window shows in that play-area rectangle the current plane's
// background (and port) there, e.g. to keep a movie's last frame.
void scrGrabRect(int x, int y, int width, int height);
void scrGrabMovieArea();          // the double-size movie area: 0,16, 512 by 384
