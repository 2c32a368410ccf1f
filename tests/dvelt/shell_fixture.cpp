#include "tests/dvelt/shell_fixture.h"

#include <algorithm>

#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/engine.h"

FakeWorld world;

int FakeWorld::count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

namespace {

void note(const char* name) { world.calls.emplace_back(name); }

void recordInput(const char* name, EventRecord* event) {
    note(name);
    world.events.push_back(*event);
}

GameEntries fakeGame() {
    GameEntries g;
    g.startGame = [] { note("startGame"); };
    g.gameTick = [](EventRecord*) {
        note("gameTick");
        if (world.onTick) world.onTick();
        ++world.ticks;
    };
    g.onLeftButtonDown = [](EventRecord* e) { recordInput("onLeftButtonDown", e); };
    g.onLeftButtonUp = [](EventRecord* e) { recordInput("onLeftButtonUp", e); };
    g.onRightButtonDown = [](EventRecord* e) { recordInput("onRightButtonDown", e); };
    g.onRightButtonUp = [](EventRecord* e) { recordInput("onRightButtonUp", e); };
    g.onMiddleButtonUp = [](EventRecord* e) { recordInput("onMiddleButtonUp", e); };
    g.onKeyDown = [](EventRecord* e) {
        recordInput("onKeyDown", e);
        if (world.onKey) world.onKey();
    };
    return g;
}

AppModules recordingModules() {
    AppModules m{};
    m.resSetCacheFactor = [](int kind, int value) {
        world.calls.push_back("resSetCacheFactor(" + std::to_string(kind) + "," + std::to_string(value) + ")");
    };
    m.scrInit = [] {
        note("scrInit");
        appSetScreenReady(1);
    };
    m.resInit = [] { note("resInit"); };
    m.txtInit = [] { note("txtInit"); };
    m.sfxInit = [] { note("sfxInit"); };
    m.backInit = [] { note("backInit"); };
    m.sndInit = [](int r, int d, int c, int o) {
        world.calls.push_back("sndInit(" + std::to_string(r) + "," + std::to_string(d) + "," + std::to_string(c) +
                              "," + std::to_string(o) + ")");
        return world.sndInitResult;
    };
    m.musInit = [] {
        note("musInit");
        return world.musInitResult;
    };
    m.scrShutdown = [] {
        note("scrShutdown");
        appSetScreenReady(0);
    };
    m.backShutdown = [] { note("backShutdown"); };
    m.musShutdown = [] { note("musShutdown"); };
    m.sndShutdown = [] { note("sndShutdown"); };
    m.sfxShutdown = [] { note("sfxShutdown"); };
    m.txtShutdown = [] { note("txtShutdown"); };
    m.resShutdown = [] { note("resShutdown"); };
    m.planeCurrent = [] { return world.planeCurrent; };
    m.composeCurrentPlane = [] { note("compose"); };
    m.sndService = [] { note("sndService"); };
    m.sfxService = [] {
        note("sfxService");
        world.movieServiceAtTick.push_back(world.ticks);
    };
    m.repaintPlayArea = [] { note("repaint"); };
    m.sfxIsMovieOpen = [] { return world.movieOpen; };
    m.sfxIsMoviePlaying = [] { return world.moviePlaying; };
    m.sfxPauseMovie = [](int restore, int notify) {
        world.calls.push_back("sfxPauseMovie(" + std::to_string(restore) + "," + std::to_string(notify) + ")");
    };
    m.sfxResumeMovie = [] { note("sfxResumeMovie"); };
    m.sndAcquireDriver = [] { note("sndAcquireDriver"); };
    m.musAcquire = [] { note("musAcquire"); };
    m.sndQueueAllDone = [] { note("sndQueueAllDone"); };
    m.musStopAll = [] { note("musStopAll"); };
    m.sndReleaseDriver = [] { note("sndReleaseDriver"); };
    m.musRelease = [] { note("musRelease"); };
    m.curMoveTo = [](int, int) {};
    m.curUseSystemCursor = [](int kind) { world.calls.push_back("curUseSystemCursor(" + std::to_string(kind) + ")"); };
    m.curUseSpriteCursor = [] { note("curUseSpriteCursor"); };
    m.sprShow = [](Sprite*) { note("sprShow"); };
    m.sprHide = [](Sprite*) { note("sprHide"); };
    m.ioSaveDialog = [](const char* ext) { world.fileDialogs.push_back(std::string("save:") + ext); };
    m.ioRestoreDialog = [](const char* ext) { world.fileDialogs.push_back(std::string("restore:") + ext); };
    return m;
}

} // namespace

void ShellTest::SetUp() {
    world = FakeWorld{};
    curState = CursorState{};
}

void ShellTest::install(const platform::HeadlessOptions& options) {
    hp = std::make_unique<platform::HeadlessPlatform>(options);
    appModules() = recordingModules();
    appSetGameEntries(fakeGame());
}

int ShellTest::boot(const platform::HeadlessOptions& options) {
    install(options);
    int rc = appBoot(hp->platform());
    booted = rc == 0;
    return rc;
}

void ShellTest::TearDown() {
    if (booted && !finished) appFinish();
    appModules() = appDefaultModules();
    appSetGameEntries(GameEntries{});
    curState = CursorState{};
    engSetPlatform(nullptr);
}

void ShellTest::activate(bool active) {
    platform::Message m;
    m.kind = platform::MsgKind::Activate;
    m.active = active;
    push(m);
}

void ShellTest::key(uint32_t vkey, bool shift, bool control) {
    platform::Message m;
    m.kind = platform::MsgKind::KeyDown;
    m.vkey = vkey;
    m.shift = shift;
    m.control = control;
    push(m);
}

void ShellTest::mouse(platform::MsgKind kind, int x, int y) {
    platform::Message m;
    m.kind = kind;
    m.x = x;
    m.y = y;
    push(m);
}

int ShellTest::passes(int limit) {
    int n = 0;
    while (n < limit) {
        ++n;
        if (!appPass()) break;
    }
    return n;
}
