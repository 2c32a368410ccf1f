// Stand-in: the screen, plane, sprite, text and cursor modules are not built
// yet. No plane ever becomes current, so the shell composes nothing.
#include "dvelt/advback.h"
#include "dvelt/advsprt.h"
#include "dvelt/appshell.h"
#include "dvelt/cursor.h"
#include "dvelt/dirscrn.h"
#include "dvelt/wintext.h"

int backCurrentPlane = -1;
CursorState curState;

void scrInit() { appSetScreenReady(1); }
void scrShutdown() { appSetScreenReady(0); }
void scrRepaintPlayArea() {}

Plane* backPlane(int) { return nullptr; }
void backInit() {}
void backShutdown() { backCurrentPlane = -1; }

void sprCollectDirty(Plane*) {}
void sprRedraw() {}
void sprShow(Sprite*) {}
void sprHide(Sprite*) {}

void txtInit() {}
void txtShutdown() {}

void curMoveTo(int x, int y) {
    curState.x = x;
    curState.y = y;
}
void curUseSystemCursor(int) {}
int curUseSpriteCursor() { return 0; }
void curReset() { curState = CursorState{}; }
void curSetMovieQuery(int (*)()) {}
