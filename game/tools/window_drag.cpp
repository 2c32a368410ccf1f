/*
 * Each drag event puts the outline at the pointer less the grab offset and clamps it to the area
 * one axis at a time. When a clamp moved the outline, the cursor is warped back to the same spot
 * of the outline. The clone helpers set the sprite library's two clone options to the scale just
 * before each copy.
 */
#include "game/tools/window_drag.h"

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/advlist.h"
#include "dvelt/shell/gameentry.h"
#include "game/framework/game/game.h"
#include "game/framework/views/view.h"

namespace {

// One axis: the outline's start kept in [low, high - size]; the pointer
// follows it when it was moved.
bool clampAxis(int& at, int& pointer, int low, int high, int size, int grab) {
    // For example, low 0, high 100, size 30 and at 85 give at 70, and the pointer becomes 70 plus
    // the grab offset.
    if (at < low) {
        at = low;
    } else if (at + size > high) {
        at = high - size;
    } else {
        return false;
    }
    pointer = at + grab;
    return true;
}

} // namespace

bool windowDragFollow(const Feature& area, const EventRecord& event, int grabOffsetX, int grabOffsetY, View* outline,
                      int& x, int& y) {
    // With no outline the size is 0 on both axes, so only the window's start point is held inside
    // the area.
    const int width = outline ? outline->width : 0, height = outline ? outline->height : 0;
    int pointerX = event.x, pointerY = event.y;
    x = pointerX - grabOffsetX;
    y = pointerY - grabOffsetY;
    const bool clampedX = clampAxis(x, pointerX, area.left, area.right, width, grabOffsetX);
    const bool clampedY = clampAxis(y, pointerY, area.top, area.bottom, height, grabOffsetY);
    if (clampedX || clampedY) curSetPosition(pointerX, pointerY);
    if (outline) outline->setPosition(x, y);
    // Tested on the event's own coordinates, not the clamped pointer, so a pointer that has left
    // the area ends the drag while x, y stay at the edge.
    const bool inside = area.left <= event.x && event.x <= area.right && area.top <= event.y && event.y <= area.bottom;
    return eventType == EVENT_LEFT_UP || !inside;
}

Sprite* windowClone(Sprite* source, int x, int y, int scale, const Rect* area) {
    Rect whole;
    if (!area) {
        // The right and bottom are the last pixel column and row, hence the minus one.
        rectSet(&whole, 0, 0, source->image->width - 1, source->image->height - 1);
        area = &whole;
    }
    sprSetCloneOption(0, scale);
    sprSetCloneOption(1, scale);
    return sprClone(source, x, y, area);
}

Sprite* windowHiddenThumbnail(Sprite* window, const Rect& area, int x, int y, int scale, SpriteTag& tag) {
    if (!window) return nullptr;
    Sprite* thumbnail = windowClone(window, x, y, scale, &area);
    // Written even when the clone returns null; only a null window leaves tag as it was.
    tag = spriteTag(thumbnail);
    if (thumbnail) sprHide(thumbnail);
    return thumbnail;
}
