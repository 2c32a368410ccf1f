// The compositor: once per main-loop pass it finds what changed, restores the
// background there, redraws the affected sprites in stacking order into the
// screen port and hands the changed rectangles to the window list.
#include <algorithm>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advbits.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/sprite_internal.h"
#include "dvelt/gfx/winport.h"

namespace {

Plane* gRedrawPlane = nullptr;
bool gWindowCopyAllowed = true;

Rect* newRect(const Rect& r) {
    auto* copy = static_cast<Rect*>(memAlloc(sizeof(Rect)));
    *copy = r;
    return copy;
}

bool isDrawable(const Sprite* s) { return !s->changed && !s->removed && !(s->flags & SPR_HIDDEN); }

bool isEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

// Inclusive rectangles with something in both. Inline and without branches:
// the compositor asks this of every sprite for every changed one, and the
// answers follow no pattern a branch predictor could learn.
inline bool overlaps(const Rect& a, const Rect& b) {
    return (a.left <= b.right) & (b.left <= a.right) & (a.top <= b.bottom) & (b.top <= a.bottom) &
           (a.left <= a.right) & (a.top <= a.bottom) & (b.left <= b.right) & (b.top <= b.bottom) &
           (a.width > 0) & (a.height > 0) & (b.width > 0) & (b.height > 0);
}

inline bool contains(const Rect& a, const Rect& b) {
    return b.left >= a.left && b.right <= a.right && b.top >= a.top && b.bottom <= a.bottom;
}

inline int orderOf(void* item) { return static_cast<const DrawEntry*>(item)->order; }

// Entries are kept in stacking order: by the sprite's place in the sorted
// list (which already follows priority, and among equal priorities puts the
// later sprite on top), and in insertion order for parts of one sprite. One
// sprite has one place during a collection, so its entries stand together:
// a binary search finds them, and a new part goes after the last of them,
// which is where an insertion before the first higher place puts it.
void addEntry(Plane* plane, Sprite* s, int order, const Rect& r) {
    if (isEmpty(r)) return;
    PtrList* entries = plane->entries;
    void** begin = entries->items;
    void** end = begin + entries->count;
    void** first = std::partition_point(begin, end, [&](void* e) { return orderOf(e) < order; });
    void** last = std::partition_point(first, end, [&](void* e) { return orderOf(e) <= order; });
    for (void** e = first; e != last; ++e) {
        const auto* entry = static_cast<const DrawEntry*>(*e);
        if (entry->sprite == s && contains(entry->rect, r)) return;
    }
    const auto at = last - begin;
    auto* entry = static_cast<DrawEntry*>(memAlloc(sizeof(DrawEntry)));
    entry->sprite = s;
    entry->rect = r;
    entry->order = order;
    // Appended (a full list is fatal there), then rotated into its place.
    lstInsert(entries, entry, nullptr);
    std::rotate(entries->items + at, entries->items + entries->count - 1, entries->items + entries->count);
}

// Every other untouched sprite that shows in area gets an entry for that part.
void addOverlapping(Plane* plane, const Rect& area, int from, const Sprite* except) {
    if (isEmpty(area)) return;
    PtrList* sprites = plane->sprites;
    for (int i = from; i < sprites->count; ++i) {
        auto* t = static_cast<Sprite*>(sprites->items[i]);
        if (!overlaps(t->rect, area) || t == except || !isDrawable(t)) continue;
        Rect part;
        rectIntersect(&t->rect, &area, &part);
        addEntry(plane, t, i, part);
    }
}

void clipToPort(const Plane* plane, Rect* r) {
    const Bitmap& port = plane->port->image;
    rectSet(r, std::max(r->left, 0), std::max(r->top, 0), std::min(r->right, port.width - 1),
            std::min(r->bottom, port.height - 1));
}

} // namespace

void sprFreeAll(PtrList* list) {
    if (!list) return;
    for (int i = 0; i < list->count; ++i) memFree(list->items[i]);
    lstClear(list);
}

void sprDrawPart(Bitmap* destination, Sprite* s, const Rect* clip) {
    if (s->flags & SPR_SCALED) {
        if (s->flags & SPR_KEYED)
            bitsBlitScaledKeyed(destination, s, clip);
        else
            bitsBlitScaled(destination, s, clip);
    } else if (s->flags & SPR_SHADED) {
        bitsBlitShaded(destination, s, clip);
    } else {
        bitsBlit(destination, s, clip);
    }
    bitsDrawSpriteLines(destination, s, clip);
}

void sprKeepOldArea(Plane* plane, Sprite* s) {
    if (!s->oldArea) return;
    s->oldArea = 0;
    if (overlaps(s->oldRect, plane->view)) lstInsert(plane->restore, newRect(s->oldRect), nullptr);
}

void sprCollectDirty(Plane* plane) {
    gRedrawPlane = plane;
    if (!plane) return;
    PtrList* sprites = plane->sprites;
    // Areas kept from sprites purged since the last composition: what lies
    // over them is drawn again after the background comes back.
    for (int r = 0; r < plane->restore->count; ++r)
        addOverlapping(plane, *static_cast<const Rect*>(plane->restore->items[r]), 0, nullptr);
    for (int i = 0; i < sprites->count; ++i) {
        auto* s = static_cast<Sprite*>(sprites->items[i]);
        if (!s->changed) continue;
        if (s->oldArea) {
            s->oldArea = 0;
            if (overlaps(s->oldRect, plane->view)) {
                lstInsert(plane->restore, newRect(s->oldRect), nullptr);
                addOverlapping(plane, s->oldRect, 0, s);
            }
        }
        if (s->removed || (s->flags & SPR_HIDDEN)) {
            lstInsert(plane->parked, s, nullptr);
        } else if (!((s->flags & SPR_VIEW_CLIP) && !overlaps(s->rect, plane->view))) {
            addEntry(plane, s, i, s->rect);
            addOverlapping(plane, s->rect, i + 1, s);
        }
    }
    for (int i = 0; i < sprites->count; ++i) static_cast<Sprite*>(sprites->items[i])->changed = 0;
}

void sprRedraw() {
    Plane* plane = gRedrawPlane;
    if (!plane) return;
    Bitmap* port = &plane->port->image;
    for (int i = 0; i < plane->restore->count; ++i) {
        auto* r = static_cast<Rect*>(plane->restore->items[i]);
        bitsCopyRect(port, plane->background, r);
        clipToPort(plane, r);
        scrAddDirtyRect(plane->window, r);
    }
    lstClear(plane->restore);
    for (int i = 0; i < plane->entries->count; ++i) {
        auto* e = static_cast<DrawEntry*>(plane->entries->items[i]);
        Sprite* s = e->sprite;
        if (s->flags & SPR_SCALED_TO_NOTHING) {
            s->flags &= ~SPR_SCALED_TO_NOTHING;
            continue;
        }
        sprDrawPart(port, s, &e->rect);
        Rect shown = e->rect;
        clipToPort(plane, &shown);
        scrAddDirtyRectCopy(plane->window, &shown);
    }
    if (gWindowCopyAllowed)
        scrFlushDirty(plane);
    else
        gWindowCopyAllowed = true;
    sprFreeAll(plane->entries);
    for (int i = 0; i < plane->parked->count; ++i) {
        auto* s = static_cast<Sprite*>(plane->parked->items[i]);
        lstRemove(plane->sprites, s);
        if (s->removed)
            sprDestroy(s);
        else
            lstInsert(plane->hidden, s, nullptr);
    }
    lstClear(plane->parked);
}

void sprRedrawAll(Plane* plane, int dx, int dy) {
    gRedrawPlane = plane;
    if (!plane) return;
    sprFreeAll(plane->restore);
    sprFreeAll(plane->entries);
    lstClear(plane->parked);
    Rect all;
    rectSet(&all, 0, 0, plane->port->image.width - 1, plane->port->image.height - 1);
    lstInsert(plane->restore, newRect(all), nullptr);
    // The plane's image is drawn whole below; the first time, its pages are
    // not in yet.
    memPrepareToWrite(plane->port->image.pixels,
                      static_cast<size_t>(plane->port->image.bytesPerRow) * plane->port->image.height);
    PtrList* sprites = plane->sprites;
    for (int i = 0; i < sprites->count; ++i) {
        auto* s = static_cast<Sprite*>(sprites->items[i]);
        if (s->removed || (s->flags & SPR_HIDDEN)) {
            lstInsert(plane->parked, s, nullptr);
            continue;
        }
        if (s->flags & SPR_VIEW_CLIP) {
            s->x += dx;
            s->y += dy;
            rectSet(&s->rect, s->rect.left + dx, s->rect.top + dy, s->rect.right + dx, s->rect.bottom + dy);
        }
        // Everything is drawn afresh, so an area noted for restoring is done with.
        s->oldArea = 0;
        if (overlaps(s->rect, plane->view)) {
            s->changed = 0;
            addEntry(plane, s, i, s->rect);
        }
    }
    // The entries are drawn once, by the redraw below, so shaded sprites are
    // not shaded twice; the window gets the whole play area next pass.
    gWindowCopyAllowed = false;
    sprRedraw();
}
