#pragma once
// The X server's refusals, taken by the backend instead of ending the
// process. Xlib's own handler ends the program on the first error it is
// told of, and SDL hands it every error SDL did not ask for: a window that
// another program destroyed (a task manager, `xdotool windowclose`, a window
// manager going down) ended the game with exit 1 at SDL's next call on it.
//
// The handler is put in place before SDL starts its X11 video: SDL keeps the
// handler it finds, passes on to it the errors it does not want, and puts it
// back when it stops, so every error ends here for the life of the process.
// An error on the watched window marks it gone (the events then end the
// game, as a logout does); any other is written to the log and the game
// carries on. A lost window is left to SDL until the process ends: SDL's
// teardown of it can wait forever (sdl_display.cpp).
#include <SDL.h>

namespace platform {

class Log;

// Loads libX11 (once) and puts the handler in place; errors are reported to
// log until x11ErrorsRelease(). False when libX11 cannot be had (a desktop
// without X: nothing to catch).
bool x11ErrorsCatch(Log& log);
// Reports go nowhere from here on, and nothing is watched.
void x11ErrorsRelease();

// The window whose loss ends the game: SDL's window when it is an X11 one,
// null for none. Watching a window starts it as present.
void x11ErrorsWatch(SDL_Window* window);
// True once an error said the watched window is no longer there.
bool x11WindowGone();

} // namespace platform
