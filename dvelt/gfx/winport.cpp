/*
 * Keeps each plane's list of dirty window rectangles cheap to copy, and copies that list from an
 * off-screen port to the platform display. scrAddDirtyRect trims, reshapes and merges each new
 * rectangle against the list using scrRectCost. scrFlushDirty copies every listed rectangle
 * through copyToScreen, presents them in one call and frees them. The source is the port set by
 * scrSelectPort, or else the plane's own port. scrGrabRect copies the other way, from the display
 * into the current plane's port and background.
 */
#include "dvelt/gfx/winport.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advbits.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/display.h"

namespace {

// Null makes scrFlushDirty use the plane's own port; portDestroy clears it so that no flush reads
// a freed port.
Port* gSelected = nullptr;

// Fixed parts of the cost of one copy to the window: per pixel, per row, per call.
constexpr int64_t kCostPerPixel = 16;
constexpr int64_t kCostPerRow = 109;
// A 10 by 10 rectangle costs (10*16+109)*10+15400 = 18090, so for small rectangles the per-copy
// part dominates.
constexpr int64_t kCostPerCopy = 15400;

// Edges are inclusive; a rectangle trimmed past itself gets size 0, never a negative size, which
// isEmpty then catches.
void fixSize(Rect* r) {
    r->width = std::max(r->right - r->left + 1, 0);
    r->height = std::max(r->bottom - r->top + 1, 0);
}

bool isEmpty(const Rect* r) { return r->width <= 0 || r->height <= 0; }

int64_t area(const Rect* r) { return static_cast<int64_t>(r->width) * r->height; }

int64_t cost(const Rect* r) { return scrRectCost(r->width, r->height); }

// Trims b by a: when a spans b's whole width and reaches over exactly one of
// b's top and bottom edges, b loses the rows a covers; otherwise, when a
// spans b's whole height and reaches over exactly one of its side edges, b
// loses those columns. True when b was trimmed.
bool trim(const Rect* a, Rect* b) {
    // Example: a covers rows 0..9 and is at least as wide as b, which covers rows 5..20. a reaches
    // over b's top only, so b becomes rows 10..20. When a reaches over both edges it contains b,
    // and nothing is trimmed.
    if (a->left <= b->left && a->right >= b->right) {
        const bool overTop = a->top <= b->top && a->bottom >= b->top;
        const bool overBottom = a->top <= b->bottom && a->bottom >= b->bottom;
        if (overTop != overBottom) {
            if (overTop)
                b->top = a->bottom + 1;
            else
                b->bottom = a->top - 1;
            fixSize(b);
            return true;
        }
    }
    if (a->top <= b->top && a->bottom >= b->bottom) {
        const bool overLeft = a->left <= b->left && a->right >= b->left;
        const bool overRight = a->left <= b->right && a->right >= b->right;
        if (overLeft != overRight) {
            if (overLeft)
                b->left = a->right + 1;
            else
                b->right = a->left - 1;
            fixSize(b);
            return true;
        }
    }
    return false;
}

// One starts before the other and the other starts inside it and ends past it.
bool staggered(int32_t firstStart, int32_t firstEnd, int32_t secondStart, int32_t secondEnd) {
    // 0..10 and 5..20 are staggered; 0..10 and 0..20 are not, because the starts are equal.
    return firstStart < secondStart && secondStart <= firstEnd && secondEnd > firstEnd;
}

// Reshapes two overlapping staggered rectangles into a taller-and-narrower
// pair when that covers fewer pixels than they do now.
void reshape(Rect* p, Rect* q) {
    Rect* upper = p;
    Rect* lower = q;
    if (q->top < p->top) std::swap(upper, lower);
    if (!staggered(upper->top, upper->bottom, lower->top, lower->bottom)) return;
    // upperLeft means upper starts left of lower and lower reaches past upper's right edge;
    // upperRight is the mirror case.
    const bool upperLeft = staggered(upper->left, upper->right, lower->left, lower->right);
    const bool upperRight = staggered(lower->left, lower->right, upper->left, upper->right);
    if (!upperLeft && !upperRight) return;
    const int32_t unionLeft = std::min(upper->left, lower->left);
    const int32_t unionRight = std::max(upper->right, lower->right);
    const int64_t unionWidth = unionRight - unionLeft + 1;
    // Example: upper is rows 0..9, cols 0..9 and lower is rows 2..21, cols 2..11. The sum is 300
    // and the union width 12. costA is 10*2+12*20 = 260 and costB is 12*10+10*12 = 240, so B wins:
    // upper becomes cols 0..11 and lower rows 10..21, 240 pixels in all.
    const int64_t sum = area(upper) + area(lower);
    // A: the upper one keeps its rows above the lower one, which is widened.
    const int64_t costA = static_cast<int64_t>(upper->width) * (lower->top - upper->top) + unionWidth * lower->height;
    // B: the upper one is widened, the lower one keeps its rows below it.
    const int64_t costB = unionWidth * upper->height + static_cast<int64_t>(lower->width) * (lower->bottom - upper->bottom);
    // Only a strict gain counts: a tie between A and B, or no gain over the current sum, leaves
    // both rectangles unchanged.
    const bool takeA = costA < costB && costA < sum;
    const bool takeB = costB < costA && costB < sum;
    if (takeA) {
        upper->bottom = lower->top - 1;
        lower->left = unionLeft;
        lower->right = unionRight;
    } else if (takeB) {
        lower->top = upper->bottom + 1;
        upper->left = unionLeft;
        upper->right = unionRight;
    } else {
        return;
    }
    fixSize(upper);
    fixSize(lower);
}

platform::Display* display() { return engPlatform().display; }

// Copies a play-area rectangle of a port to the display and records the
// screen rectangle it touched (nothing when it misses either).
bool copyToScreen(const Port* port, const Rect* r, platform::ScreenRect* touched) {
    platform::Display* d = display();
    if (!d || !port || !port->image.pixels || port->image.depth != 16) return false;
    const int ox = appPlayAreaOriginX(), oy = appPlayAreaOriginY();
    // Clamped so that the port position and the screen position (port plus play-area origin) both
    // stay inside their images; an origin x of -8 keeps left at 8 or more.
    const int left = std::max({r->left, 0, -ox});
    const int top = std::max({r->top, 0, -oy});
    const int right = std::min({r->right, port->image.width - 1, d->width() - 1 - ox});
    const int bottom = std::min({r->bottom, port->image.height - 1, d->height() - 1 - oy});
    if (left > right || top > bottom) return false;
    uint16_t* screen = d->pixels();
    const int pitch = d->pitchPixels();
    // left*2 is the byte offset of the first pixel in a port row, as only 16-bit ports get this
    // far.
    const size_t bytes = sizeof(uint16_t) * static_cast<size_t>(right - left + 1);
    for (int y = top; y <= bottom; ++y)
        std::memcpy(screen + static_cast<size_t>(y + oy) * pitch + (left + ox),
                    port->image.pixels + static_cast<size_t>(y) * port->image.bytesPerRow + left * 2, bytes);
    *touched = platform::ScreenRect{left + ox, top + oy, right - left + 1, bottom - top + 1};
    return true;
}

} // namespace

Port* portCreate(int width, int height, int depth) {
    // Width is capped at half of UINT16_MAX so that a 16-bit row's byte count fits the 16-bit
    // bytesPerRow: a width of 512 gives 1024.
    if (depth != 8 && depth != 16) ERR_FATAL(ERR_LOGIC);
    if (width <= 0 || height <= 0 || width > UINT16_MAX / 2 || height > UINT16_MAX) ERR_FATAL(ERR_GDI);
    auto* port = static_cast<Port*>(memAlloc(sizeof(Port)));
    port->image.width = static_cast<uint16_t>(width);
    port->image.height = static_cast<uint16_t>(height);
    port->image.depth = depth;
    port->image.bytesPerRow = static_cast<uint16_t>(width * (depth / 8));
    port->image.pixels = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(port->image.bytesPerRow) * height));
    return port;
}

void portDestroy(Port* port) {
    if (!port) return;
    if (gSelected == port) gSelected = nullptr;
    resBitmapChanged(&port->image);
    memFree(port->image.pixels);
    memFree(port);
}

void scrSelectPort(Port* port) { gSelected = port; }

int64_t scrRectCost(int32_t width, int32_t height) {
    return (static_cast<int64_t>(width) * kCostPerPixel + kCostPerRow) * height + kCostPerCopy;
}

void scrAddDirtyRect(PtrList* list, Rect* r) {
    if (!list || !r) return;
    if (list->count == 0) {
        if (isEmpty(r)) {
            memFree(r);
            return;
        }
        lstInsert(list, r, nullptr);
        return;
    }
    // The list owns r from here, so a rectangle that a listed one already covers is freed, not
    // returned.
    for (int i = 0; i < list->count; ++i) {
        if (rectContains(static_cast<Rect*>(list->items[i]), r)) {
            memFree(r);
            return;
        }
    }
    // Cut overlaps away where a whole band of one is covered by the other.
    for (int i = 0; i < list->count; ++i) {
        auto* q = static_cast<Rect*>(list->items[i]);
        if (!rectOverlaps(q, r)) continue;
        // The new rectangle is trimmed by the listed one first; only when that does nothing is the
        // listed one trimmed by the new one.
        if (!trim(q, r)) trim(r, q);
        if (isEmpty(r)) {
            memFree(r);
            return;
        }
        if (isEmpty(q)) {
            // Stepping i back revisits the index that now holds the next rectangle.
            lstRemoveFree(list, q, nullptr);
            --i;
        }
    }
    for (int i = 0; i < list->count; ++i) {
        auto* q = static_cast<Rect*>(list->items[i]);
        if (rectOverlaps(q, r)) reshape(q, r);
    }
    // One copy of the union is cheaper than two copies: merge.
    for (int i = 0; i < list->count; ++i) {
        auto* q = static_cast<Rect*>(list->items[i]);
        Rect u;
        rectUnion(q, r, &u);
        // Example: 10 by 10 rectangles at columns 0..9 and 20..29 of the same rows cost 36180
        // together, while their 30 by 10 union costs 21290. So q becomes the union and r is freed.
        // The grown q is not weighed against the rest of the list again.
        if (cost(q) + cost(r) >= cost(&u)) {
            *q = u;
            memFree(r);
            return;
        }
    }
    if (isEmpty(r)) {
        memFree(r);
        return;
    }
    lstInsert(list, r, nullptr);
}

void scrAddDirtyRectCopy(PtrList* list, const Rect* rect) {
    if (!list || !rect) return;
    for (int i = 0; i < list->count; ++i) {
        const auto* q = static_cast<const Rect*>(list->items[i]);
        // Edge containment alone decides; a partly covered rectangle goes through the full rule.
        if (rect->left >= q->left && rect->right <= q->right && rect->top >= q->top && rect->bottom <= q->bottom)
            return;
    }
    auto* copy = static_cast<Rect*>(memAlloc(sizeof(Rect)));
    *copy = *rect;
    scrAddDirtyRect(list, copy);
}

void scrFlushDirty(Plane* plane) {
    if (!plane || !plane->window) return;
    const Port* port = gSelected ? gSelected : plane->port;
    std::vector<platform::ScreenRect> touched;
    touched.reserve(static_cast<size_t>(plane->window->count));
    for (int i = 0; i < plane->window->count; ++i) {
        platform::ScreenRect s;
        // Rectangles that miss the port or the screen are still freed below but present nothing.
        if (copyToScreen(port, static_cast<Rect*>(plane->window->items[i]), &s)) touched.push_back(s);
    }
    for (int i = 0; i < plane->window->count; ++i) memFree(plane->window->items[i]);
    lstClear(plane->window);
    if (!touched.empty() && display()) display()->present(touched.data(), static_cast<int>(touched.size()));
}

void scrBlitRect(Port* port, const Rect* rect) {
    platform::ScreenRect s;
    // copyToScreen fails without a display, so present has a display whenever it is reached here.
    if (rect && copyToScreen(port, rect, &s)) display()->present(&s, 1);
}

void scrRestoreRect(Port* port, const Rect* rect) {
    if (!rect) return;
    Rect local;
    // Converts window coordinates to play-area ones: with an origin x of 64, window column 100 is
    // port column 36.
    rectSet(&local, rect->left - appPlayAreaOriginX(), rect->top - appPlayAreaOriginY(),
            rect->right - appPlayAreaOriginX(), rect->bottom - appPlayAreaOriginY());
    scrBlitRect(port, &local);
}

void scrCopyBackground(Plane* plane) {
    if (!plane || !plane->port || !plane->background) return;
    Rect all;
    rectSet(&all, 0, 0, plane->port->image.width - 1, plane->port->image.height - 1);
    bitsCopyRect(&plane->port->image, plane->background, &all);
}

void scrGrabRect(int x, int y, int width, int height) {
    Plane* plane = backPlane(backCurrentPlane);
    platform::Display* d = display();
    if (!plane || !d || width <= 0 || height <= 0) return;
    Bitmap& port = plane->port->image;
    const int ox = appPlayAreaOriginX(), oy = appPlayAreaOriginY();
    // Clamped like copyToScreen, so only pixels that are both in the port and on the display are
    // read.
    const int left = std::max({x, 0, -ox});
    const int top = std::max({y, 0, -oy});
    const int right = std::min({x + width - 1, port.width - 1, d->width() - 1 - ox});
    const int bottom = std::min({y + height - 1, port.height - 1, d->height() - 1 - oy});
    if (left > right || top > bottom) return;
    const uint16_t* screen = d->pixels();
    const int pitch = d->pitchPixels();
    for (int row = top; row <= bottom; ++row)
        std::memcpy(port.pixels + static_cast<size_t>(row) * port.bytesPerRow + left * 2,
                    screen + static_cast<size_t>(row + oy) * pitch + (left + ox),
                    sizeof(uint16_t) * static_cast<size_t>(right - left + 1));
    resBitmapChanged(&port);
    Rect r;
    rectSet(&r, x, y, x + width - 1, y + height - 1);
    // The background takes the port over the requested rectangle, not the clamped one, and only
    // when the plane has a drawable background.
    if (Bitmap* background = backDrawableBackground(plane)) bitsCopyRect(background, &port, &r);
}

void scrGrabMovieArea() { scrGrabRect(0, 16, 512, 384); }
