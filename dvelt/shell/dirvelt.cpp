#include "dvelt/shell/dirvelt.h"

#include "dvelt/shell/appbox.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/gfx/wintext.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/res/advres.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "dvelt/shell/dirvelt_state.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"

EventRecord appEvent;
ShellState appShell;

namespace {

constexpr const char* kProductName = "Quorvane";

void appInitEngine() {
    memInit();
    appStartClock();
    scrInit();
    resInit();
    txtInit();
    curReset();
    curSetMovieQuery(sfxIsMovieOpen);
    sfxInit();
    backInit();
    if (!sndInit(32, 8, 2, 1)) errBox("Can not initialize sound driver, please restart your computer.");
    if (!musInit()) errBox("Can not initialize music driver, please restart your computer.");
    appLoadVolume();
}

void appShutdownEngine() {
    scrShutdown();
    backShutdown();
    musShutdown();
    sndShutdown();
    sfxShutdown();
    txtShutdown();
    resShutdown();
}

} // namespace

int appBoot(platform::Platform& p) {
    engSetPlatform(&p);
    appShell = ShellState{};
    appEvent = EventRecord{};
    appResetPlayArea();
    appSetScreenReady(0);
    // Where the pointer was is the last game's: a game booted again in the
    // same process would show its cursor there before the pointer moves.
    appSetPointer(0, 0);

    // There is no window class to register here: the platform owns the one
    // window. The colour depth is checked before anything starts.
    platform::Display* display = p.display;
    if (!display || !p.events || !p.clock) return 1;
    if (display->depthBits() != 16) {
        errBox("This program requires 16-bit High-color mode.");
        return 1;
    }

    int screenWidth = display->width();
    int screenHeight = display->height();
    appSetPlayArea(APP_PLAY_WIDTH, APP_PLAY_HEIGHT, APP_SPRITE_CAPACITY);
    const PlayOrigin origin = appCentredPlayOrigin(screenWidth, screenHeight);
    appSetPlayAreaOrigin(origin.x, origin.y);

    if (!display->open(kProductName)) return 1;

    resSetCacheFactor(0, 24);
    appInitEngine();
    if (auto start = appGameEntries().startGame) start();
    return 0;
}

bool appPass() {
    platform::Platform& p = engPlatform();
    if (appShell.finished || !p.events) return false;

    platform::Message msg;
    if (p.events->poll(msg)) {
        if (msg.kind == platform::MsgKind::Quit) {
            appShell.finished = 1;
            appShell.exitValue = msg.exitCode;
            return false;
        }
        appWindowProc(msg);
    }

    // A quit request stops all composing, sound and ticks at once; the
    // close message ends the window, and its destruction posts the quit.
    if (appShell.quitRequested) {
        if (!appShell.closePosted) {
            platform::Message close;
            close.kind = platform::MsgKind::Close;
            p.events->post(close);
            appShell.closePosted = 1;
        }
        return true;
    }

    if (appShell.active) {
        if (backCurrentPlane >= 0) {
            sprCollectDirty(backPlane(backCurrentPlane));
            sprRedraw();
        }
        sndService();
        uint32_t taken = appShell.passCounter++;
        if (taken % 8 == 0) sfxService();
        appEvent.time = appClock();
        if (auto tick = appGameEntries().gameTick) tick(&appEvent);
    }
    return true;
}

void appComposeAndPace() {
    if (backCurrentPlane >= 0) {
        sprCollectDirty(backPlane(backCurrentPlane));
        sprRedraw();
    }
    platform::Platform& p = engPlatform();
    if (p.clock) p.clock->pacePass();
}

// The networking library the original unloaded here has no counterpart.
int appFinish() {
    // A game ended while the window was away starts the next one unheld.
    appHoldWhileAway(false);
    appShutdownEngine();
    appResetPlayArea();
    engSetPlatform(nullptr);
    return appShell.exitValue;
}

int appMain(platform::Platform& p) {
    int rc = appBoot(p);
    if (rc != 0) {
        engSetPlatform(nullptr);
        return rc;
    }
    while (appPass()) p.clock->pacePass();
    return appFinish();
}

void appRequestQuit() { appShell.quitRequested = 1; }

void appEnableSave(int flag) { appShell.saveAllowed = flag != 0 ? 1 : 0; }
int appSaveEnabled() { return appShell.saveAllowed; }

int appIsActive() { return appShell.active; }
int appQuitRequested() { return appShell.quitRequested; }
uint32_t appPassCount() { return appShell.passCounter; }
