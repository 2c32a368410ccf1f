#pragma once
// The engine modules as the application shell sees them: one table of the
// calls it makes for start-up, shutdown, each loop pass and activation.
// By default every entry calls the module's own function; a test replaces
// entries to watch the shell's order without building a whole engine.

struct Sprite;

struct AppModules {
    // start-up and shutdown
    void (*resSetCacheFactor)(int kind, int value);
    void (*scrInit)();
    void (*resInit)();
    void (*txtInit)();
    void (*sfxInit)();
    void (*backInit)();
    int (*sndInit)(int rateBits, int depthBits, int channelBits, int options);
    int (*musInit)();
    void (*scrShutdown)();
    void (*backShutdown)();
    void (*musShutdown)();
    void (*sndShutdown)();
    void (*sfxShutdown)();
    void (*txtShutdown)();
    void (*resShutdown)();
    // loop pass
    int (*planeCurrent)();          // 1 when a plane is current
    void (*composeCurrentPlane)();  // sprCollectDirty(current plane), then sprRedraw
    void (*sndService)();
    void (*sfxService)();
    // painting and activation
    void (*repaintPlayArea)();
    int (*sfxIsMovieOpen)();
    int (*sfxIsMoviePlaying)();
    void (*sfxPauseMovie)(int restore, int notify);
    void (*sfxResumeMovie)();
    void (*sndAcquireDriver)();
    void (*musAcquire)();
    void (*sndQueueAllDone)();
    void (*musStopAll)();
    void (*sndReleaseDriver)();
    void (*musRelease)();
    // cursor
    void (*curMoveTo)(int x, int y);
    void (*curUseSystemCursor)(int kind);
    void (*curUseSpriteCursor)();
    void (*sprShow)(Sprite* sprite);
    void (*sprHide)(Sprite* sprite);
    // saved-game file dialogs
    void (*ioSaveDialog)(const char* extension);
    void (*ioRestoreDialog)(const char* extension);
};

AppModules& appModules();
AppModules appDefaultModules();
