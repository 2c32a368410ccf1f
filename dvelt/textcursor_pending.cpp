// The smallest text and cursor services the planes and the application shell
// need until the text-sprite and sprite-cursor modules are built: no text
// slots exist, and the cursor only follows the pointer once a cursor sprite
// has been handed in through curState.
#include <cstdint>

#include "dvelt/advsprt.h"
#include "dvelt/appshell.h"
#include "dvelt/cursor.h"
#include "dvelt/wintext.h"

CursorState curState;

void txtInit() {}
void txtShutdown() {}
void txtDropPlane(int) {}

void curMoveTo(int x, int y) {
    curState.x = x;
    curState.y = y;
    if (curState.sprite && curState.shown && !curState.systemForced) sprMove(curState.sprite, x, y);
}

void curFollowMouse() {
    curMoveTo(appPointerX() - appPlayAreaOriginX(), appPointerY() - appPlayAreaOriginY());
}

void curUseSystemCursor(int) {}
int curUseSpriteCursor() { return 0; }
