/*
 * Builds the shell's table of engine calls, filling each function-pointer entry with a captureless
 * lambda that forwards to the module's own function. appModules() keeps one process-wide table,
 * built from appDefaultModules() on first use, and hands out a reference to it. A test can
 * therefore overwrite entries before the shell calls them. appDefaultModules() returns a fresh
 * table each time, which restores the defaults.
 */
#include "dvelt/shell/appmodules.h"

#include "dvelt/gfx/advback.h"
#include "dvelt/res/advres.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/res/winio.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "dvelt/gfx/wintext.h"

// Each entry is a small wrapper, so a module may return a status the shell
// does not use without the table caring.
AppModules appDefaultModules() {
    // Value-initialised, so no entry is indeterminate before it is set.
    AppModules m{};
    m.resSetCacheFactor = [](int kind, int value) { resSetCacheFactor(kind, value); };
    m.scrInit = [] { scrInit(); };
    m.resInit = [] { resInit(); };
    m.txtInit = [] { txtInit(); };
    m.sfxInit = [] { sfxInit(); };
    m.backInit = [] { backInit(); };
    // The results are cast to int because the table's slots return int whatever the modules
    // themselves return.
    m.sndInit = [](int r, int d, int c, int o) { return static_cast<int>(sndInit(r, d, c, o)); };
    m.musInit = [] { return static_cast<int>(musInit()); };
    m.scrShutdown = [] { scrShutdown(); };
    m.backShutdown = [] { backShutdown(); };
    m.musShutdown = [] { musShutdown(); };
    m.sndShutdown = [] { sndShutdown(); };
    m.sfxShutdown = [] { sfxShutdown(); };
    m.txtShutdown = [] { txtShutdown(); };
    m.resShutdown = [] { resShutdown(); };
    // A negative backCurrentPlane means no plane; any other value is reported as 1.
    m.planeCurrent = [] { return backCurrentPlane >= 0 ? 1 : 0; };
    m.composeCurrentPlane = [] {
        // Dirty regions are collected for the current plane before sprRedraw uses them.
        sprCollectDirty(backPlane(backCurrentPlane));
        sprRedraw();
    };
    m.sndService = [] { sndService(); };
    m.sfxService = [] { sfxService(); };
    m.repaintPlayArea = [] { scrRepaintPlayArea(); };
    m.sfxIsMovieOpen = [] { return static_cast<int>(sfxIsMovieOpen()); };
    m.sfxIsMoviePlaying = [] { return static_cast<int>(sfxIsMoviePlaying()); };
    m.sfxPauseMovie = [](int restore, int notify) { sfxPauseMovie(restore, notify); };
    m.sfxResumeMovie = [] { sfxResumeMovie(); };
    m.sndAcquireDriver = [] { sndAcquireDriver(); };
    m.musAcquire = [] { musAcquire(); };
    m.sndQueueAllDone = [] { sndQueueAllDone(); };
    m.musStopAll = [] { musStopAll(); };
    m.sndReleaseDriver = [] { sndReleaseDriver(); };
    m.musRelease = [] { musRelease(); };
    m.curMoveTo = [](int x, int y) { curMoveTo(x, y); };
    m.curUseSystemCursor = [](int kind) { curUseSystemCursor(kind); };
    m.curUseSpriteCursor = [] { curUseSpriteCursor(); };
    m.sprShow = [](Sprite* s) { sprShow(s); };
    m.sprHide = [](Sprite* s) { sprHide(s); };
    m.ioSaveDialog = [](const char* ext) { ioSaveDialog(ext); };
    m.ioRestoreDialog = [](const char* ext) { ioRestoreDialog(ext); };
    return m;
}

AppModules& appModules() {
    // A function-local static, built once on the first call; changed entries stay in place for the
    // rest of the process.
    static AppModules modules = appDefaultModules();
    return modules;
}
