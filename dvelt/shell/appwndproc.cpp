// The window procedure: turns the platform's window messages into the event
// record and the game's input entries, and handles activation.
#include "dvelt/shell/appshell.h"
#include "dvelt/shell/appbox.h"
#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/dirvelt_state.h"
#include "dvelt/shell/engine.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/events.h"

using platform::Message;
using platform::MsgKind;

namespace {

void storePointer(const Message& msg) {
    appSetPointer(msg.x, msg.y);
    appEvent.x = static_cast<int16_t>(msg.x - appPlayAreaOriginX());
    appEvent.y = static_cast<int16_t>(msg.y - appPlayAreaOriginY());
}

void setSystemCursor(platform::SystemCursor cursor) {
    if (auto* display = engPlatform().display) display->setSystemCursor(cursor);
}

// While the sprite cursor is in use, the sprite is the pointer inside the
// play area (edges included) and the system cursor outside it.
void pointerVisibility(int screenX, int screenY) {
    if (!curState.spriteMode) return;
    int left = appPlayAreaOriginX(), top = appPlayAreaOriginY();
    bool inside = screenX >= left && screenX <= left + APP_PLAY_WIDTH && screenY >= top &&
                  screenY <= top + APP_PLAY_HEIGHT;
    if (inside && !curState.shown && !curState.systemForced) {
        if (curState.sprite) sprShow(curState.sprite);
        setSystemCursor(platform::SystemCursor::Hidden);
        curState.shown = 1;
    } else if (!inside && curState.shown) {
        if (curState.sprite) sprHide(curState.sprite);
        setSystemCursor(platform::SystemCursor::Arrow);
        curState.shown = 0;
    }
}

bool devicesGoWhenAway() {
    platform::Audio* audio = engPlatform().audio;
    return audio && audio->handsOverWhenAway();
}

// Away from the focus the game is held as under a box: the clock stands
// still and every voice, stream and song keeps its place, so nothing counts
// the time away and nothing is reported finished; back, everything goes on
// with the time it had. A playing movie keeps its own pause on top. The
// volume program's time is held too: what the player adjusts is heard once
// he is back, as with the game's own volume panel, whose box holds the same.
void onActivate(bool gained) {
    appShell.active = gained ? 1 : 0;
    const bool toVolumeProgram = appFocusGoesToVolumeProgram() && !gained;
    if (gained) {
        // Taken back while still held: the "Stop" box's time does not count.
        if (appShell.soundLent) sndTakeBackDriver();
        if (appShell.musicLent) musTakeBackDriver();
        appShell.soundLent = appShell.musicLent = 0;
        appHoldWhileAway(false);
        if (sfxIsMoviePlaying()) {
            sfxResumeMovie();
            return;
        }
        appPaint();
        // Clicks given to other windows meanwhile must not reach the game.
        if (auto* events = engPlatform().events) events->discardRange(MsgKind::MouseMove, MsgKind::MouseLast);
        return;
    }
    if (sfxIsMoviePlaying()) {
        sfxPauseMovie(0, 0);
        appHoldWhileAway(true);
        return;
    }
    appHoldWhileAway(true);
    // Only a card that one program holds at a time is given away, and not to
    // the volume program, which sets levels and needs no device. What the
    // game already gave away itself (to the desk computer's program, the
    // online link, a movie) stays with its holder: only what is still ours
    // is lent, and only what was lent is taken back.
    if (!toVolumeProgram && devicesGoWhenAway()) {
        if (!appShell.soundLent) appShell.soundLent = sndLendDriver();
        if (!appShell.musicLent) appShell.musicLent = musLendDriver();
    }
}

void callEntry(void (*entry)(EventRecord*)) {
    if (entry) entry(&appEvent);
}

} // namespace

void appPaint() {
    if (!sfxIsMovieOpen() && appScreenReady() && backCurrentPlane >= 0) scrRepaintPlayArea();
}

int appWindowProc(const Message& msg) {
    const GameEntries& game = appGameEntries();
    switch (msg.kind) {
    case MsgKind::Paint:
        appPaint();
        return 0;
    case MsgKind::Activate:
        onActivate(msg.active);
        return 0;
    case MsgKind::KeyDown:
        appEvent.modifiers = msg.shift ? 1u : (msg.control ? 2u : 0u);
        appEvent.keyCode = msg.vkey;
        callEntry(game.onKeyDown);
        return 0;
    case MsgKind::MouseMove:
        storePointer(msg);
        curMoveTo(appEvent.x, appEvent.y);
        pointerVisibility(msg.x, msg.y);
        return 0;
    case MsgKind::LButtonDown:
        storePointer(msg);
        callEntry(game.onLeftButtonDown);
        return 0;
    case MsgKind::LButtonUp:
        storePointer(msg);
        callEntry(game.onLeftButtonUp);
        return 0;
    case MsgKind::RButtonDown:
        storePointer(msg);
        callEntry(game.onRightButtonDown);
        return 0;
    case MsgKind::RButtonUp:
        storePointer(msg);
        callEntry(game.onRightButtonUp);
        return 0;
    case MsgKind::MButtonUp:
        storePointer(msg);
        callEntry(game.onMiddleButtonUp);
        return 0;
    case MsgKind::WindowClose:
        // A desktop window that cannot be closed is a fault: the window
        // manager's close asks the quit question in every mode. Once a quit
        // is under way the window goes anyway.
        if (appShell.quitRequested) return 0;
        if (game.onCloseWindow) {
            game.onCloseWindow();
        } else if (appConfirmQuit()) {
            appRequestQuit();
        }
        return 0;
    case MsgKind::Close: {
        // The window goes away; its destruction posts the quit message.
        Message destroy;
        destroy.kind = MsgKind::Destroy;
        return appWindowProc(destroy);
    }
    case MsgKind::Destroy: {
        Message quit;
        quit.kind = MsgKind::Quit;
        quit.exitCode = 0;
        if (auto* events = engPlatform().events) events->post(quit);
        return 0;
    }
    case MsgKind::MButtonDown:
    case MsgKind::Quit:
    case MsgKind::None:
        return 0;
    }
    return 0;
}
