#include "game/tools/window_drag.h"

#include "game/framework/feature.h"

WindowDragStep windowDragStep(const Feature& area, int pointerX, int pointerY, int grabOffsetX, int grabOffsetY,
                              int boxWidth, int boxHeight, bool released) {
    WindowDragStep step;
    step.pointerX = pointerX;
    step.pointerY = pointerY;
    step.x = pointerX - grabOffsetX;
    step.y = pointerY - grabOffsetY;
    if (step.x < area.left) {
        step.x = area.left;
        step.pointerX = area.left + grabOffsetX;
        step.clamped = true;
    } else if (step.x + boxWidth > area.right) {
        step.x = area.right - boxWidth;
        step.pointerX = area.right - boxWidth + grabOffsetX;
        step.clamped = true;
    }
    if (step.y < area.top) {
        step.y = area.top;
        step.pointerY = area.top + grabOffsetY;
        step.clamped = true;
    } else if (step.y + boxHeight > area.bottom) {
        step.y = area.bottom - boxHeight;
        step.pointerY = area.bottom - boxHeight + grabOffsetY;
        step.clamped = true;
    }
    const bool inside =
        area.left <= pointerX && pointerX <= area.right && area.top <= pointerY && pointerY <= area.bottom;
    step.ends = released || !inside;
    return step;
}
