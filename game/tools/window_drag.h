#pragma once
// Dragging a tool's window by its outline inside a drag area: the outline
// follows the pointer less the grab offset, stops at the area's edges (the
// pointer kept at the same spot of the window), and the drag ends with a
// release or an event outside the area. The trajectory tool's camera window
// and the face tool's result window drag the same way.

class Feature;

struct WindowDragStep {
    int x = 0, y = 0;            // where the outline goes
    bool clamped = false;        // an axis hit an edge: the pointer moves
    int pointerX = 0, pointerY = 0;
    bool ends = false;           // the window goes to x, y and the outline goes
};

WindowDragStep windowDragStep(const Feature& area, int pointerX, int pointerY, int grabOffsetX, int grabOffsetY,
                              int boxWidth, int boxHeight, bool released);
