#include "dvelt/gfx/cursor.h"

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/advlist.h"
#include "dvelt/res/advres.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/gfx/sprite_internal.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/playarea.h"
#include "platform/display.h"

CursorState curState;

namespace {

int (*gMovieOpen)() = nullptr;

bool movieOpen() { return gMovieOpen && gMovieOpen() != 0; }

void systemCursor(platform::SystemCursor cursor) {
    if (auto* display = engPlatform().display) display->setSystemCursor(cursor);
}

int pointerX() { return appPointerX() - appPlayAreaOriginX(); }
int pointerY() { return appPointerY() - appPlayAreaOriginY(); }

bool pointerInPlayArea() {
    const int x = pointerX(), y = pointerY();
    return x >= 0 && x <= APP_PLAY_WIDTH && y >= 0 && y <= APP_PLAY_HEIGHT;
}

// Composes the current plane now, so a change of cursor shows at once
// rather than at the next pass of the main loop.
void composeNow() {
    if (Plane* plane = backPlane(backCurrentPlane)) {
        sprCollectDirty(plane);
        sprRedraw();
    }
}

} // namespace

void curSetMovieQuery(int (*isMovieOpen)()) { gMovieOpen = isMovieOpen; }

void curReset() { curState = CursorState{}; }

int curSetImage(int view, int animation, int frame) {
    if (backCurrentPlane < 0 || !backPlane(backCurrentPlane)) return CUR_ERR_NO_PLANE;
    if (view == 0) return CUR_ERR_NO_VIEW;
    auto* set = static_cast<AnimationSet*>(resGet(view, RES_VIEW));
    if (!set) return CUR_ERR_NO_VIEW;
    Bitmap* image = atsFrame(set, animation, frame);
    if (!image) return CUR_ERR_NO_PLANE;
    resLock(view, RES_VIEW);
    const int x = pointerX(), y = pointerY();

    if (Sprite* old = curState.sprite) {
        // The old sprite goes from its own plane at the next composition;
        // a plane it was carried away from must not list it any more.
        for (int i = 0; i < kPlaneCount; ++i) {
            Plane* plane = backPlane(i);
            if (!plane || i == old->plane) continue;
            lstRemove(plane->sprites, old);
            lstRemove(plane->hidden, old);
        }
        // Taken out by a plane that closed and not yet carried to the next
        // one, it is in no composition and goes now.
        if (sprListedInItsPlane(old))
            sprRemove(old);
        else
            sprDestroy(old);
        resUnlock(curState.view, RES_VIEW);
        curState.sprite = nullptr;
    }

    Sprite* sprite = sprCreate(backCurrentPlane, x, y, kSpriteScaleOne, kSpriteScaleOne, image);
    if (!sprite) {
        resUnlock(view, RES_VIEW);
        return CUR_ERR_NO_PLANE;
    }
    sprSetAtsFrame(sprite, set, animation, frame);
    sprSetPriority(sprite, 65535);
    curState.sprite = sprite;
    curState.view = view;
    curState.x = x;
    curState.y = y;
    curState.spriteMode = 1;
    if (!curState.shown) {
        systemCursor(platform::SystemCursor::Hidden);
        curState.shown = 1;
    }
    curState.systemForced = 0;
    return 0;
}

void curSetPriority(int priority) {
    if (curState.sprite) sprSetPriority(curState.sprite, priority);
}

void curShow() {
    if (curState.sprite && curState.shown) sprShow(curState.sprite);
}

void curHide() {
    if (curState.sprite && curState.shown) sprHide(curState.sprite);
}

void curMoveTo(int x, int y) {
    curState.x = x;
    curState.y = y;
    // Hidden outside the play area, the sprite still follows: shown again
    // as the pointer comes in, it must be where the pointer is.
    if (curState.sprite && !curState.systemForced) sprMove(curState.sprite, x, y);
}

void curFollowMouse() { curMoveTo(pointerX(), pointerY()); }

int curSetPosition(int x, int y) {
    const int screenX = appPlayAreaOriginX() + x, screenY = appPlayAreaOriginY() + y;
    if (auto* display = engPlatform().display) display->warpPointer(screenX, screenY);
    appSetPointer(screenX, screenY);
    curMoveTo(x, y);
    return 1;
}

void curUseSystemCursor(int kind) {
    const bool wasShown = curState.shown != 0;
    if (curState.sprite && !curState.systemForced) {
        sprHide(curState.sprite);
        if (!movieOpen() && wasShown) composeNow();
        curState.systemForced = 1;
    }
    systemCursor(kind == CUR_WAIT ? platform::SystemCursor::Wait : platform::SystemCursor::Arrow);
    if (wasShown) {
        curState.shown = 0;
        if (curState.sprite) curState.spriteMode = 0;
    }
}

int curUseSpriteCursor() {
    if (!curState.sprite || curState.shown) return 0;
    curState.systemForced = 0;
    curState.spriteMode = 1;
    curFollowMouse();
    // Outside the play area the system arrow stays the pointer; the sprite
    // takes over as the pointer comes in.
    if (!pointerInPlayArea()) {
        systemCursor(platform::SystemCursor::Arrow);
        return 1;
    }
    curState.shown = 1;
    systemCursor(platform::SystemCursor::Hidden);
    sprShow(curState.sprite);
    if (!movieOpen()) composeNow();
    return 1;
}
