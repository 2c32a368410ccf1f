/*
 * Creates, changes and destroys the sprites of the planes, clones part of a sprite's image, and
 * retires removed and hidden sprites. Each change sets the sprite's changed flag, and saveOldArea
 * records the rectangle covered at the last composition so that area is restored once. placeRect
 * recomputes the covered rectangle whenever the position, image or scale changes. Sprites sit in a
 * plane's sprites list, sorted by 16-bit priority, or in its hidden list. Hiding or removing a
 * listed sprite only sets a flag; sprPurgeRemoved later frees it or moves it to the hidden list. A
 * serial counter lets sprStillLives tell a kept pointer from a reused block.
 */
#include "dvelt/gfx/advsprt.h"

#include <algorithm>
#include <cstring>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advbits.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/sprite_internal.h"

namespace {

// Options for the next clone only.
int gCloneScaleX = kSpriteScaleOne;
int gCloneScaleY = kSpriteScaleOne;
int gClonePriority = -1;
// Counts the sprites made; it skips 0 on wrapping, so no sprite ever has serial 0.
uint32_t gLastSerial = 0;

// Run by every sprClone, even a failing one, so the options set with sprSetCloneOption apply to a
// single clone.
void resetCloneOptions() {
    gCloneScaleX = kSpriteScaleOne;
    gCloneScaleY = kSpriteScaleOne;
    gClonePriority = -1;
}

// Size and hot spot from the image and the scale; the hot spot stays at x,y.
void placeRect(Sprite* s) {
    int width = s->image->width;
    int height = s->image->height;
    int hotX = s->image->hotX;
    int hotY = s->image->hotY;
    // Cleared first, so a sprite whose scale has grown back loses the flag left by an earlier
    // placement.
    s->flags &= ~SPR_SCALED_TO_NOTHING;
    if (s->flags & SPR_SCALED) {
        width = width * s->scaleX / kSpriteScaleOne;
        height = height * s->scaleY / kSpriteScaleOne;
        hotX = hotX * s->scaleX / kSpriteScaleOne;
        hotY = hotY * s->scaleY / kSpriteScaleOne;
        // A side truncated to 0 marks the sprite as covering nothing: width 1 at scale 256 gives 1
        // * 256 / 512 = 0.
        if (width <= 0 || height <= 0) s->flags |= SPR_SCALED_TO_NOTHING;
    }
    s->hotX = hotX;
    s->hotY = hotY;
    // Image 100 wide with hotX 10 at scaleX 256: width 50, hotX 5; at x 200 the rect runs from
    // column 195 to 244.
    const int left = s->x - hotX;
    const int top = s->y - hotY;
    rectSet(&s->rect, left, top, left + width - 1, top + height - 1);
}

// Keeps the area the sprite covered at the last composition for restoring.
void saveOldArea(Sprite* s) {
    // Only the first change since the last composition stores oldRect, so several moves in one
    // pass restore the area drawn at that composition rather than an intermediate one.
    if (!s->oldArea) {
        s->oldRect = s->rect;
        s->oldArea = 1;
    }
    s->changed = 1;
}

// Clones and texts own their image; every other sprite shows one it was given.
bool ownsImage(const Sprite* s) { return s->text || (s->flags & SPR_OWNS_IMAGE); }

void freeLines(Sprite* s) {
    if (!s->lines) return;
    lstFree(s->lines, nullptr);
    s->lines = nullptr;
}

} // namespace

int sprComparePriority(void* element, void* item) {
    // The comparison given to lstInsert for the sprites lists: true when element's low 16 priority
    // bits are larger than item's.
    return (static_cast<Sprite*>(element)->priority & 0xFFFF) > (static_cast<Sprite*>(item)->priority & 0xFFFF);
}

bool sprListedInItsPlane(const Sprite* sprite) {
    // Searches both the drawn and the hidden list, so a hidden sprite still counts as listed.
    const Plane* plane = backPlane(sprite->plane);
    if (!plane) return false;
    for (const PtrList* list : {plane->sprites, plane->hidden})
        for (int i = 0; list && i < list->count; ++i)
            if (list->items[i] == sprite) return true;
    return false;
}

bool sprStillLives(const Sprite* sprite, int plane, uint32_t serial) {
    const Plane* home = backPlane(plane);
    // Serial 0 is never issued, so it always gives false, as does a plane index with no plane or a
    // plane whose free field is set.
    if (!sprite || serial == 0 || !home || home->free) return false;
    // Only a listed pointer is read: anything else may be freed memory.
    for (const PtrList* list : {home->sprites, home->hidden})
        for (int i = 0; list && i < list->count; ++i)
            if (list->items[i] == sprite) return sprite->serial == serial;
    return false;
}

void sprCheck(const Sprite* sprite) {
    if (!sprite || sprite->mark != kSpriteMark || !sprite->image) ERR_FATAL(ERR_LOGIC);
}

void sprDestroy(Sprite* s) {
    sprCheck(s);
    if (s->text) {
        memFree(s->text->text);
        memFree(s->text);
    }
    // Owned images and colour tables are freed here; images and palettes that were handed in are
    // left to whoever gave them.
    if (ownsImage(s)) resFreeBitmap(s->image);
    if (s->flags & SPR_OWNS_COLOURS) memFree(s->colourTable);
    memFree(s->scaleTableX);
    memFree(s->scaleTableY);
    freeLines(s);
    // Clearing the mark before freeing makes sprCheck fail on this pointer for as long as the
    // memory still holds the record.
    s->mark = 0;
    memFree(s);
}

Sprite* sprCreate(int planeIndex, int x, int y, int scaleX, int scaleY, Bitmap* bitmap) {
    Plane* plane = backPlane(planeIndex);
    if (!plane || !bitmap) ERR_FATAL(ERR_LOGIC);
    auto* s = static_cast<Sprite*>(memAlloc(sizeof(Sprite)));
    s->mark = kSpriteMark;
    s->x = x;
    s->y = y;
    s->scaleX = kSpriteScaleOne;
    s->scaleY = kSpriteScaleOne;
    s->changed = 1;
    // The starting priority is the low 16 bits of y, so a sprite placed lower on the screen is
    // drawn later.
    s->priority = static_cast<uint32_t>(y) & 0xFFFF;
    s->flags = SPR_NEW_FLAGS;
    s->transparent = bitmap->transparent;
    s->plane = planeIndex;
    // Skipping 0 on wrap-around keeps 0 as the serial that sprStillLives always rejects.
    if (++gLastSerial == 0) ++gLastSerial;
    s->serial = gLastSerial;
    s->image = bitmap;
    // The sprite is placed unscaled and inserted first; sprSetScale then marks the old area and
    // places it again at the requested scale.
    placeRect(s);
    lstInsert(plane->sprites, s, sprComparePriority);
    if (scaleX != kSpriteScaleOne || scaleY != kSpriteScaleOne) sprSetScale(s, scaleX, scaleY);
    return s;
}

void sprSetFrame(Sprite* s, Bitmap* bitmap) {
    sprCheck(s);
    if (!bitmap) ERR_FATAL(ERR_LOGIC);
    saveOldArea(s);
    if (bitmap != s->image && ownsImage(s)) {
        // The new image belongs to whoever handed it in (usually the cache).
        resFreeBitmap(s->image);
        s->flags &= ~SPR_OWNS_IMAGE;
        if (s->text) {
            // The text can no longer be drawn again into an image it does not own.
            memFree(s->text->text);
            memFree(s->text);
            s->text = nullptr;
        }
    }
    s->image = bitmap;
    s->transparent = bitmap->transparent;
    // A scaled sprite keeps its scale: the new frame is shown scaled too,
    // through tables rebuilt for its extents.
    placeRect(s);
    if (s->flags & SPR_SCALED) s->flags |= SPR_REBUILD_TABLES;
}

void sprSetAtsFrame(Sprite* s, AnimationSet* set, int animation, int frame) {
    sprCheck(s);
    Bitmap* bitmap = atsFrame(set, animation, frame);
    // A set with no frame to show also leaves the sprite's colour table untouched.
    if (!bitmap) return;
    // An owned palette is freed only when the set brings a different pointer; the same pointer is
    // kept and stays owned.
    if (set->palette != s->colourTable && (s->flags & SPR_OWNS_COLOURS)) {
        memFree(s->colourTable);
        s->flags &= ~SPR_OWNS_COLOURS;
    }
    s->colourTable = set->palette;
    sprSetFrame(s, bitmap);
}

void sprMove(Sprite* s, int x, int y) {
    sprCheck(s);
    saveOldArea(s);
    s->x = x;
    s->y = y;
    placeRect(s);
}

void sprHide(Sprite* s) {
    sprCheck(s);
    // Hiding only sets the flag; sprPurgeRemoved later moves the sprite from the sprites list to
    // the hidden list.
    if (s->flags & SPR_HIDDEN) return;
    saveOldArea(s);
    s->flags |= SPR_HIDDEN;
}

void sprShow(Sprite* s) {
    sprCheck(s);
    if (!(s->flags & SPR_HIDDEN)) return;
    s->flags &= ~SPR_HIDDEN;
    s->changed = 1;
    Plane* plane = backPlane(s->plane);
    // Only a sprite actually found in the hidden list is reinserted; one hidden and shown again
    // before a purge never left the sprites list.
    if (plane && lstRemove(plane->hidden, s)) lstInsert(plane->sprites, s, sprComparePriority);
}

void sprRemove(Sprite* s) {
    sprCheck(s);
    // A second removal is ignored, so the old area is not saved again.
    if (s->removed) return;
    Plane* plane = backPlane(s->plane);
    if ((s->flags & SPR_HIDDEN) && plane && lstRemove(plane->hidden, s)) {
        // Already off screen and out of every composition: free it now.
        sprDestroy(s);
        return;
    }
    saveOldArea(s);
    // A visible sprite stays listed until sprPurgeRemoved hands its old area to sprKeepOldArea and
    // destroys it.
    s->removed = 1;
}

void sprSetScale(Sprite* s, int scaleX, int scaleY) {
    sprCheck(s);
    saveOldArea(s);
    s->scaleX = static_cast<uint16_t>(scaleX);
    s->scaleY = static_cast<uint16_t>(scaleY);
    // At 1.0 on both axes the tables are freed and both scaling flags are cleared, so nothing is
    // rebuilt later.
    if (s->scaleX == kSpriteScaleOne && s->scaleY == kSpriteScaleOne) {
        s->flags &= ~(SPR_SCALED | SPR_REBUILD_TABLES);
        memFree(s->scaleTableX);
        memFree(s->scaleTableY);
        s->scaleTableX = s->scaleTableY = nullptr;
    } else {
        // The tables are not built here: SPR_REBUILD_TABLES asks for them to be built later.
        s->flags |= SPR_SCALED | SPR_REBUILD_TABLES;
    }
    placeRect(s);
}

void sprSetPriority(Sprite* s, int priority) {
    sprCheck(s);
    s->priority = static_cast<uint32_t>(priority) & 0xFFFF;
    s->flags |= SPR_FIXED_PRIORITY;
    Plane* plane = backPlane(s->plane);
    // Removing and reinserting sorts the sprite by its new priority; a sprite that is not in the
    // sprites list, such as a hidden one, is left where it is.
    if (plane && lstRemove(plane->sprites, s)) lstInsert(plane->sprites, s, sprComparePriority);
    // Its place among the others changed, so it and whatever now lies above
    // it are drawn again.
    s->changed = 1;
}

void sprSetShade(Sprite* s, int mode, uint32_t colour, int percent) {
    sprCheck(s);
    // Shading changes the pixels under the sprite, so the area is restored
    // first rather than shaded twice.
    saveOldArea(s);
    s->shade.mode = mode;
    s->shade.colour = colour;
    // Percent becomes a 0..31 step: 50 gives 50 * 31 / 100 = 15, 200 gives 62 and so 31, and a
    // negative percent gives 0.
    s->shade.strength = std::clamp(percent * 31 / 100, 0, 31);
    s->flags |= SPR_SHADED;
}

int sprAddLine(Sprite* s, int x1, int y1, int x2, int y2, uint32_t colour) {
    sprCheck(s);
    int32_t cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    // The line is clipped to the sprite's current rect; a sprite with an empty rect, or a line
    // wholly outside the rect, adds nothing and gives -1.
    if (s->rect.width <= 0 || s->rect.height <= 0 || !bitsClipLine(&s->rect, &cx1, &cy1, &cx2, &cy2)) return -1;
    if (!s->lines) s->lines = lstNewSized(kSpriteMaxLines);
    const int index = s->lines->count;
    auto* line = static_cast<SpriteLine*>(memAlloc(sizeof(SpriteLine)));
    *line = SpriteLine{index, cx1, cy1, cx2, cy2, colour};
    lstInsert(s->lines, line, nullptr);
    s->changed = 1;
    return index;
}

void sprRemoveLine(Sprite* s, int index) {
    sprCheck(s);
    if (!s->lines) return;
    for (int i = 0; i < s->lines->count; ++i) {
        auto* line = static_cast<SpriteLine*>(s->lines->items[i]);
        if (line->index != index) continue;
        // Only the first line carrying that index is removed.
        lstRemoveFree(s->lines, line, nullptr);
        // An opaque sprite covers the line's pixels when drawn again; a keyed
        // one needs the background back first.
        if (s->flags & SPR_KEYED) saveOldArea(s);
        s->changed = 1;
        return;
    }
}

void sprSetCloneOption(int kind, int value) {
    switch (kind) {
    case 0:
        gCloneScaleX = value;
        break;
    case 1:
        gCloneScaleY = value;
        break;
    case 2:
        gClonePriority = value;
        break;
    default:
        break;
    }
}

Sprite* sprClone(Sprite* source, int x, int y, const Rect* area) {
    sprCheck(source);
    const int scaleX = gCloneScaleX, scaleY = gCloneScaleY, priority = gClonePriority;
    resetCloneOptions();
    // A scaled source or a null area gives no clone; the options have already been reset either
    // way.
    if (source->flags & SPR_SCALED || !area) return nullptr;
    const Bitmap* image = source->image;
    Rect r;
    // The area is clipped to the image: columns -5..300 on an image 200 wide become 0..199.
    rectSet(&r, std::max(area->left, 0), std::max(area->top, 0), std::min(area->right, image->width - 1),
            std::min(area->bottom, image->height - 1));
    if (r.width <= 0 || r.height <= 0) return nullptr;
    const bool keyed = (source->flags & SPR_KEYED) != 0;
    Bitmap* copy = nullptr;
    if (scaleX == kSpriteScaleOne && scaleY == kSpriteScaleOne) {
        copy = bitsClone(source, &r);
    } else {
        // The target size is the clipped area times the scale: 100 columns at scaleX 1024 give
        // 200.
        const int width = r.width * scaleX / kSpriteScaleOne;
        const int height = r.height * scaleY / kSpriteScaleOne;
        copy = keyed ? bitsCloneScaledKeyed(source, &r, width, height)
                     : bitsCloneScaled(source, &r, width, height);
    }
    // The clone is created unscaled because the scaling is already in the copied image.
    Sprite* clone = sprCreate(source->plane, x, y, kSpriteScaleOne, kSpriteScaleOne, copy);
    // Replaces the flags sprCreate set: SPR_KEYED is kept only when the source has it, and
    // SPR_OWNS_IMAGE lets sprDestroy and sprSetFrame free the copy.
    clone->flags = (keyed ? SPR_NEW_FLAGS : (SPR_NEW_FLAGS & ~SPR_KEYED)) | SPR_OWNS_IMAGE;
    if (source->colourTable) {
        // The clone gets a 256-entry copy of its own, marked owned, so it frees the table itself.
        clone->colourTable = static_cast<uint32_t*>(memAlloc(sizeof(uint32_t) * 256));
        std::memcpy(clone->colourTable, source->colourTable, sizeof(uint32_t) * 256);
        clone->flags |= SPR_OWNS_COLOURS;
    }
    // A stored -1 means the source's priority.
    sprSetPriority(clone, priority == -1 ? static_cast<int>(source->priority) : priority);
    sprMove(clone, x, y);
    return clone;
}

void sprStamp(Sprite* s) {
    sprCheck(s);
    Plane* plane = backPlane(s->plane);
    // Draws the sprite into the plane's drawable background, when there is one, before removing
    // it, so its pixels stay there after the sprite is gone.
    if (Bitmap* background = backDrawableBackground(plane)) sprDrawPart(background, s, &s->rect);
    sprRemove(s);
}

void sprDestroyAll(Plane* plane) {
    if (!plane) return;
    for (PtrList* list : {plane->sprites, plane->hidden}) {
        if (!list) continue;
        // Sprites are destroyed directly, with no removal step; the lists are then cleared of the
        // freed pointers, while the parked list is only cleared.
        for (int i = 0; i < list->count; ++i) sprDestroy(static_cast<Sprite*>(list->items[i]));
        lstClear(list);
    }
    if (plane->parked) lstClear(plane->parked);
}

void sprPurgeRemoved() {
    Plane* plane = backPlane(backCurrentPlane);
    if (!plane) return;
    // i moves on only when the sprite stays, because removing one shifts the next item into slot
    // i.
    for (int i = 0; i < plane->sprites->count;) {
        auto* s = static_cast<Sprite*>(plane->sprites->items[i]);
        // The old area is handed to sprKeepOldArea before the sprite is destroyed or moved, so the
        // composition can still restore where it was drawn.
        if (s->removed || (s->flags & SPR_HIDDEN)) sprKeepOldArea(plane, s);
        if (s->removed) {
            lstRemove(plane->sprites, s);
            sprDestroy(s);
        } else if (s->flags & SPR_HIDDEN) {
            lstRemove(plane->sprites, s);
            lstInsert(plane->hidden, s, nullptr);
        } else {
            ++i;
        }
    }
}
