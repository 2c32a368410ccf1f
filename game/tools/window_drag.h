#pragma once
// Dragging a tool's window by its outline inside a drag area: the outline
// follows the pointer less the grab offset, stops at the area's edges (the
// pointer kept at the same spot of the window), and the drag ends with a
// release or an event outside the area. The trajectory tool's camera window
// and the face tool's result window drag this way; each moves its own window
// when the drag ends.

class Feature;
class View;
struct EventRecord;

// One event of a drag, of the type in eventType: the outline (when there is
// one) goes to its place and the pointer is held at an edge it reached.
// True when the event ends the drag; x, y is then the window's new place.
bool windowDragFollow(const Feature& area, const EventRecord& event, int grabOffsetX, int grabOffsetY, View* outline,
                      int& x, int& y);
