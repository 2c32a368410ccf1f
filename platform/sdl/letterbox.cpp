/*
 * Fits a logical screen inside a window with its aspect kept and maps points both ways, using only
 * 64-bit integer arithmetic. windowToLogical rounds down and logicalToWindow rounds up, so a
 * logical pixel's first window pixel maps back to it.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {
// C++ division truncates toward zero: -3/2 gives -1, and this corrects it to -2, so a point one
// pixel left of the box maps to -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
// ceil(3/2) = -floor(-3/2) = 2.
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }
} // namespace

Letterbox fitLetterbox(int windowW, int windowH, int logicalW, int logicalH) {
    Letterbox box;
    // A logical size of at least 1 keeps every later divisor nonzero.
    box.logicalW = std::max(1, logicalW);
    box.logicalH = std::max(1, logicalH);
    if (windowW <= 0 || windowH <= 0) {
        box.w = box.logicalW;
        box.h = box.logicalH;
        return box;
    }
    const int64_t wideLhs = int64_t(windowW) * box.logicalH;
    const int64_t wideRhs = int64_t(windowH) * box.logicalW;
    // Compares the two aspects by cross-multiplying: a 1920x1080 window and a 640x480 screen give
    // 921600 > 691200, so h = 1080, w = 691200 / 480 = 1440 and x = 240.
    if (wideLhs > wideRhs) {   // window wider than the screen: bars left and right
        box.h = windowH;
        box.w = static_cast<int>(wideRhs / box.logicalH);
    } else {                   // taller (or the same shape): bars above and below
        box.w = windowW;
        box.h = static_cast<int>(wideLhs / box.logicalW);
    }
    box.w = std::max(1, box.w);
    box.h = std::max(1, box.h);
    box.x = (windowW - box.w) / 2;
    box.y = (windowH - box.h) / 2;
    return box;
}

bool wholeScale(const Letterbox& box) {
    return box.w % box.logicalW == 0 && box.h % box.logicalH == 0 && box.w / box.logicalW == box.h / box.logicalH;
}

void windowToLogical(const Letterbox& box, int wx, int wy, int& lx, int& ly) {
    lx = static_cast<int>(floorDiv(int64_t(wx - box.x) * box.logicalW, box.w));
    ly = static_cast<int>(floorDiv(int64_t(wy - box.y) * box.logicalH, box.h));
}

void logicalToWindow(const Letterbox& box, int lx, int ly, int& wx, int& wy) {
    lx = std::clamp(lx, 0, box.logicalW - 1);
    ly = std::clamp(ly, 0, box.logicalH - 1);
    // With w = 1440 and logicalW = 640, lx = 1 gives ceil(2.25) = 3, and floor(3*640/1440) = 1
    // maps back.
    wx = box.x + static_cast<int>(ceilDiv(int64_t(lx) * box.w, box.logicalW));
    wy = box.y + static_cast<int>(ceilDiv(int64_t(ly) * box.h, box.logicalH));
}

} // namespace platform
