/*
 * Keeps the play area's screen origin, the screen-ready flag and the last pointer position in
 * file-level variables, set and read through paired functions without any checks.
 */
#include "dvelt/shell/appshell.h"

namespace {
int gOriginX = 0, gOriginY = 0;
int gScreenReady = 0;
int gPointerX = 0, gPointerY = 0;
} // namespace

void appSetPlayAreaOrigin(int x, int y) {
    gOriginX = x;
    gOriginY = y;
}
int appPlayAreaOriginX() { return gOriginX; }
int appPlayAreaOriginY() { return gOriginY; }

void appSetScreenReady(int ready) { gScreenReady = ready; }
int appScreenReady() { return gScreenReady; }

void appSetPointer(int x, int y) {
    gPointerX = x;
    gPointerY = y;
}
int appPointerX() { return gPointerX; }
int appPointerY() { return gPointerY; }
