#pragma once
// The screens the movie player draws through: a screen over a pixel buffer
// (the display while it is locked), with a mode (own size or double size),
// a clip rectangle and a window (where the picture's top-left goes).
#include <cstdint>

#include "dvelt/shell/advlist.h"

enum MovieScreenMode : int32_t {
    MSCR_OWN_SIZE = 0,
    MSCR_DOUBLE_SIZE = 3,   // each pixel doubled across on even rows; odd rows left alone
};

struct MovieScreen {
    uint16_t* pixels;       // null while not pointed at a locked surface
    int32_t width, height;  // the surface's size
    int32_t pitch;          // in pixels
    int32_t mode;
    Rect clip;              // screen coordinates, inclusive, inside the surface
    int32_t windowX, windowY;
};

void mscrCreate(MovieScreen* screen, uint16_t* pixels, int width, int height, int pitch, int mode);
// Clip and window from the movie rectangle (clipped to the surface).
void mscrSetRect(MovieScreen* screen, int x, int y, int width, int height);
// Draws a picture (rows top down, `pitch` pixels apart) at the window.
void mscrPresent(const MovieScreen* screen, const uint16_t* picture, int width, int height, int pitch);
// Clears the odd rows (counted from the clip's top) of the clip rectangle.
void mscrBlankOddRows(const MovieScreen* screen);
