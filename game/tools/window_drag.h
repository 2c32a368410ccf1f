#pragma once
// Dragging a tool's window by its outline inside a drag area: the outline
// follows the pointer less the grab offset, stops at the area's edges (the
// pointer kept at the same spot of the window), and the drag ends with a
// release or an event outside the area. The trajectory tool's camera window
// and the face tool's result window drag this way; each moves its own window
// when the drag ends. Both windows dock as a thumbnail: a hidden copy of
// the window made when the window is built.

#include "game/framework/views/view.h"

class Feature;
struct EventRecord;
struct Rect;
struct Sprite;

// One event of a drag, of the type in eventType: the outline (when there is
// one) goes to its place and the pointer is held at an edge it reached.
// True when the event ends the drag; x, y is then the window's new place.
bool windowDragFollow(const Feature& area, const EventRecord& event, int grabOffsetX, int grabOffsetY, View* outline,
                      int& x, int& y);

// A copy of a window's sprite (or of one it was copied into) at (x, y),
// scaled by scale/512 both ways: of the part `area`, or with none of the
// whole picture, which the source must then have. The docking animations
// grow and shrink these.
Sprite* windowClone(Sprite* source, int x, int y, int scale, const Rect* area = nullptr);
// The docked window's thumbnail: a hidden copy of the part `area` of the
// window's sprite; tag is set to the copy's. Null (tag untouched) when the
// window has no sprite.
Sprite* windowHiddenThumbnail(Sprite* window, const Rect& area, int x, int y, int scale, SpriteTag& tag);
