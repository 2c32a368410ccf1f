/*
 * Keeps the two planes a room or tool screen draws on. backInit allocates both planes with their
 * sprite and composition lists over one shared screen port and a text port. backOpenPlane hands
 * out the lowest free plane with a cached picture or a fresh bitmap as its background.
 * backShowPlane makes a plane current and carries the cursor sprite into it, and backClosePlane
 * returns the plane to the free pool. A plane holds the lock on its cached picture from open to
 * close, and a bitmap the plane owns is freed when it closes.
 */
#include "dvelt/gfx/advback.h"

#include <algorithm>
#include <cstring>

#include "dvelt/res/advres.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/sprite_internal.h"
#include "dvelt/gfx/wintext.h"

int backCurrentPlane = -1;
Plane* backPlanes[kPlaneCount] = {nullptr, nullptr};
Port* backTextPort = nullptr;

namespace {

constexpr int kTextPortWidth = 512;
constexpr int kTextPortHeight = 32;

Port* gScreenPort = nullptr;

Plane* planeOrFatal(int index) {
    Plane* plane = backPlane(index);
    if (!plane) ERR_FATAL(ERR_LOGIC);
    return plane;
}

Rect viewRect(ShortRect r) {
    Rect view;
    rectSet(&view, r.left, r.top, r.right, r.bottom);
    return view;
}

void releaseBackground(Plane* plane) {
    // The bitmap is freed only when the plane owns it (picture -1, or a copy from
    // backDrawableBackground); the picture's lock is released whenever a picture was opened, copy
    // or not, and a plane never opened (background still null) unlocks nothing.
    if (plane->picture == -1 || plane->ownBackground) resFreeBitmap(plane->background);
    if (plane->picture != -1 && plane->background) resUnlock(plane->picture, RES_PIC);
    plane->background = nullptr;
    plane->picture = -1;
    plane->ownBackground = 0;
}

// The cursor sprite lives in the current plane and is carried from plane to plane.
bool takeOutCursor(Plane* plane) {
    Sprite* cursor = curState.sprite;
    if (!cursor) return false;
    // Looks in the priority list first, then in the hidden list; false when there is no cursor
    // sprite or it is in neither, which backClosePlane treats as fatal.
    return lstRemove(plane->sprites, cursor) || lstRemove(plane->hidden, cursor);
}

void emptyLists(Plane* plane) {
    // The three composition lists have their items passed to sprFreeAll, while parked only goes
    // through lstClear.
    sprFreeAll(plane->entries);
    sprFreeAll(plane->window);
    sprFreeAll(plane->restore);
    lstClear(plane->parked);
}

} // namespace

Plane* backPlane(int index) {
    // Null for an index out of range, and for any index before backInit or after backShutdown.
    if (index < 0 || index >= kPlaneCount) return nullptr;
    return backPlanes[index];
}

Port* backScreenPort() { return gScreenPort; }

void backInit() {
    // Reads the play-area settings, so appSetPlayArea must have run first; entries get 4n slots,
    // window and restore 2n each, and hidden a fixed kHiddenCapacity.
    const int n = appSpriteCapacity();
    gScreenPort = portCreate(appPlayAreaWidth(), appPlayAreaHeight(), 16);
    backTextPort = portCreate(kTextPortWidth, kTextPortHeight, 16);
    for (auto& plane : backPlanes) {
        plane = static_cast<Plane*>(memAlloc(sizeof(Plane)));
        // Both planes point to the same screen port; picture -1 and free 1 make the plane
        // claimable by backFindFree and make backShutdown skip releasing its background.
        plane->port = gScreenPort;
        plane->sprites = lstNewSized(n);
        plane->entries = lstNewSized(4 * n);
        plane->window = lstNewSized(2 * n);
        plane->restore = lstNewSized(2 * n);
        plane->parked = lstNewSized(n);
        plane->hidden = lstNewSized(kHiddenCapacity);
        plane->picture = -1;
        plane->free = 1;
    }
    backCurrentPlane = -1;
}

void backShutdown() {
    // A cursor sprite taken out by a plane that closed is in no list the
    // planes free below.
    if (Sprite* cursor = curState.sprite; cursor && !sprListedInItsPlane(cursor)) {
        // Cleared before the sprite is destroyed, so curState never points at a destroyed cursor.
        curState.sprite = nullptr;
        sprDestroy(cursor);
    }
    for (int i = 0; i < kPlaneCount; ++i) {
        Plane* plane = backPlanes[i];
        if (!plane) continue;
        // Only an open plane holds a background or a picture lock to release.
        if (!plane->free) releaseBackground(plane);
        txtDropPlane(i);
        // The cursor sprite goes with the plane that holds it.
        if (curState.sprite && curState.sprite->plane == i) curState.sprite = nullptr;
        sprDestroyAll(plane);
        emptyLists(plane);
        for (PtrList* list : {plane->sprites, plane->entries, plane->window, plane->restore, plane->parked,
                              plane->hidden})
            lstFree(list, nullptr);
        memFree(plane);
        backPlanes[i] = nullptr;
    }
    // The screen stops selecting the port before the port is destroyed.
    scrSelectPort(nullptr);
    portDestroy(gScreenPort);
    portDestroy(backTextPort);
    gScreenPort = nullptr;
    backTextPort = nullptr;
    backCurrentPlane = -1;
}

int backFindFree() {
    // The lowest index wins, so with both planes free, plane 0 opens first; -1 when both are in
    // use or backInit has not run.
    for (int i = 0; i < kPlaneCount; ++i)
        if (backPlanes[i] && backPlanes[i]->free) return i;
    return -1;
}

int backOpenPlane(int picture, ShortRect r) {
    // A view that is empty, or wider or taller than the play area, is fatal, as is having no free
    // plane.
    const Rect view = viewRect(r);
    if (view.width <= 0 || view.height <= 0 || view.width > appPlayAreaWidth() ||
        view.height > appPlayAreaHeight())
        ERR_FATAL(ERR_LOGIC);
    const int index = backFindFree();
    if (index < 0) ERR_FATAL(ERR_LOGIC);
    Bitmap* background = nullptr;
    if (picture == -1) {
        // Picture -1 gets a new bitmap the size of the play area; ownBackground stays 0, and
        // releaseBackground recognises the bitmap as the plane's own by the picture -1.
        background = resNewBitmap(appPlayAreaWidth(), appPlayAreaHeight(), 16);
    } else {
        background = static_cast<Bitmap*>(resGet(picture, RES_PIC));
        if (!background) ERR_FATAL(ERR_MEM_BITMAP);
    }
    // The background must cover the view and be 16-bit; the picture is locked only after this
    // check.
    if (background->width < view.width || background->height < view.height || background->depth != 16)
        ERR_FATAL(ERR_LOGIC);
    if (picture != -1) resLock(picture, RES_PIC);
    Plane* plane = backPlanes[index];
    plane->picture = picture;
    plane->background = background;
    plane->free = 0;
    plane->view = view;
    // The port is selected but backCurrentPlane is left alone; backShowPlane makes the plane
    // current.
    scrSelectPort(plane->port);
    return index;
}

void backClosePlane(int index) {
    // Only 0 and 1, the two planes of kPlaneCount.
    if (index != 0 && index != 1) ERR_FATAL(ERR_LOGIC);
    Plane* plane = planeOrFatal(index);
    releaseBackground(plane);
    txtDropPlane(index);
    // A cursor belonging to this plane must be found in its lists, and it is taken out before
    // sprDestroyAll so it survives the close; its plane field still names this index, which is why
    // backShutdown checks whether it is still listed.
    if (curState.sprite && curState.sprite->plane == index && !takeOutCursor(plane)) ERR_FATAL(ERR_LOGIC);
    sprDestroyAll(plane);
    emptyLists(plane);
    plane->free = 1;
}

void backShowPlane(int mode, int index) {
    // Modes other than 0 and 8 are fatal; the mode is not used further here.
    if (mode != 0 && mode != 8) ERR_FATAL(ERR_LOGIC);
    Plane* plane = planeOrFatal(index);
    if (plane->free) ERR_FATAL(ERR_LOGIC);
    sprRedrawAll(plane, 0, 0);
    Sprite* cursor = curState.sprite;
    // On the very first show, backCurrentPlane is -1 and the cursor stays where it is; after that,
    // it is removed from the plane it was in and listed in this one.
    if (backCurrentPlane != -1 && cursor) {
        if (Plane* previous = backPlane(cursor->plane); previous && previous != plane) takeOutCursor(previous);
        cursor->plane = index;
        // A hidden cursor goes to the hidden list unsorted and a visible one into sprites by
        // priority; the scan keeps it from being listed twice when it was already in this plane.
        PtrList* home = (cursor->flags & SPR_HIDDEN) ? plane->hidden : plane->sprites;
        bool listed = false;
        for (int i = 0; i < home->count && !listed; ++i) listed = home->items[i] == cursor;
        if (!listed) {
            if (home == plane->sprites)
                lstInsert(home, cursor, sprComparePriority);
            else
                lstInsert(home, cursor, nullptr);
        }
        // Marked changed so the next composition draws it in its new plane; curFollowMouse then
        // moves it to the pointer.
        cursor->changed = 1;
    }
    backCurrentPlane = index;
    curFollowMouse();
}

Bitmap* backDrawableBackground(Plane* plane) {
    if (!plane || !plane->background) return nullptr;
    // A bitmap the plane already owns is returned as is; otherwise the cached picture's pixels,
    // transparent value and hot spot are copied once and the copy takes its place. E.g. when two
    // planes open the same picture, the first stamp on one plane makes its copy, and the cache and
    // the other plane still see the loaded pixels.
    if (plane->picture == -1 || plane->ownBackground) return plane->background;
    const Bitmap* cached = plane->background;
    Bitmap* copy = resNewBitmap(cached->width, cached->height, cached->depth);
    std::memcpy(copy->pixels, cached->pixels, static_cast<size_t>(cached->bytesPerRow) * cached->height);
    copy->transparent = cached->transparent;
    copy->hotX = cached->hotX;
    copy->hotY = cached->hotY;
    plane->background = copy;   // the picture stays locked until the plane closes
    plane->ownBackground = 1;
    return copy;
}

void backSetPlaneRect(int index, ShortRect r) {
    // An index out of range is fatal here and a free plane is fatal in backShowPlane; the plane
    // then becomes current and is fully redrawn with the new view.
    Plane* plane = planeOrFatal(index);
    plane->view = viewRect(r);
    backShowPlane(0, index);
}
