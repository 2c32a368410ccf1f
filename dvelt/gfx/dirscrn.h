#pragma once
// The screen: the platform display the play area is copied to, its start-up
// and the locked access the movie player draws through.
#include <cstdint>

#include "dvelt/gfx/winport.h"

// Clears the whole display to black, presents it, and as its last step marks
// the screen ready (appSetScreenReady).
void scrInit();
void scrShutdown();
// Copies the play area (0,0, 512 by 480) of the current plane's screen port
// to the window; nothing when no plane is current or the screen is not ready.
// Used for WM_PAINT-style repaints and by the movie layer.
void scrRepaintPlayArea();
// The display's pixels (rows of scrPitchPixels) for direct drawing; present
// what was drawn with scrPresentScreenRect.
uint16_t* scrLock();
void scrUnlock();
int scrPitchPixels();
// Shows a rectangle of the display given in screen coordinates.
void scrPresentScreenRect(int x, int y, int width, int height);
