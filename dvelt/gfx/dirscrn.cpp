/*
 * Drives the platform display: start-up registers the resource readers, clears and presents the
 * whole screen, then marks it ready, and shutdown deselects the port and clears that mark. The
 * other calls reach the display only when the engine has one; without it scrLock gives null, the
 * pitch is 0 and presenting does nothing.
 */
#include "dvelt/gfx/dirscrn.h"

#include <algorithm>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/shell/engine.h"
#include "dvelt/gfx/gfxreaders.h"
#include "platform/display.h"

namespace {

platform::Display* display() { return engPlatform().display; }

} // namespace

void scrInit() {
    // Pictures and views can be loaded from here on.
    gfxRegisterResourceReaders();
    platform::Display* d = display();
    if (d) {
        uint16_t* pixels = d->pixels();
        // Counts pitchPixels per row rather than the width, so any padding at row ends is cleared
        // too.
        const size_t count = static_cast<size_t>(d->pitchPixels()) * d->height();
        std::fill(pixels, pixels + count, uint16_t{0});
        platform::ScreenRect all{0, 0, d->width(), d->height()};
        d->present(&all, 1);
    }
    appSetScreenReady(1);
}

void scrShutdown() {
    scrSelectPort(nullptr);
    appSetScreenReady(0);
}

void scrRepaintPlayArea() {
    Plane* plane = backPlane(backCurrentPlane);
    if (!appScreenReady() || !plane || !plane->port) return;
    Rect all;
    rectSet(&all, 0, 0, plane->port->image.width - 1, plane->port->image.height - 1);
    scrBlitRect(plane->port, &all);
}

uint16_t* scrLock() {
    platform::Display* d = display();
    return d ? d->pixels() : nullptr;
}

void scrUnlock() {}

int scrPitchPixels() {
    platform::Display* d = display();
    return d ? d->pitchPixels() : 0;
}

void scrPresentScreenRect(int x, int y, int width, int height) {
    platform::Display* d = display();
    if (!d) return;
    // Clipped to the display; a rectangle wholly outside it, or with no width or height, presents
    // nothing.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, d->width()), bottom = std::min(y + height, d->height());
    if (left >= right || top >= bottom) return;
    platform::ScreenRect r{left, top, right - left, bottom - top};
    d->present(&r, 1);
}
