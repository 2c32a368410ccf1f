#pragma once

namespace platform {

// Where the logical screen lies inside a window of another size: scaled as
// large as fits with its aspect kept, centred, with black bars on the rest.
// Kept apart from SDL so the arithmetic can be checked without a window.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;   // the logical screen's rectangle in window pixels
    int logicalW = 0, logicalH = 0;
};

Letterbox fitLetterbox(int windowW, int windowH, int logicalW, int logicalH);

// Whether the box shows every logical pixel as a whole number of window
// pixels each way (1x, 2x, ...): then the picture is scaled by repeating
// pixels; at any other size repeating them unevenly makes stripes beat
// (moire), so the picture is filtered smoothly instead.
bool wholeScale(const Letterbox& box);

// Window pixel -> logical pixel. Points in the bars map outside the logical
// screen (negative or beyond its size), as a click outside a window would.
void windowToLogical(const Letterbox& box, int wx, int wy, int& lx, int& ly);
// Logical pixel -> the first window pixel that maps back to it (clamped to
// the logical screen), so windowToLogical(logicalToWindow(p)) == p whenever
// the window is at least as large as the logical screen.
void logicalToWindow(const Letterbox& box, int lx, int ly, int& wx, int& wy);

} // namespace platform
