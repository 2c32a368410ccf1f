/*
 * Implements the ShellTest fixture that runs the whole engine over a headless platform. A global
 * FakeWorld records, by name, each call the fake game's entries receive. Those entries are
 * installed with appSetGameEntries. Tests build the platform with install, boot it through
 * appBoot, then drive the engine by pushing platform messages and running appPass through passes.
 * TearDown finishes a booted engine unless the test already did, then frees sprite images and
 * clears the game entries, cursor state and engine platform, so the next test starts fresh.
 */
#include "tests/dvelt/shell_fixture.h"

#include <algorithm>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/shell/engine.h"
#include "dvelt/sound/winsndh.h"

// The entries below capture nothing, so this global is how they reach the recorder; SetUp resets
// it before each test.
FakeWorld world;

int FakeWorld::count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

namespace {

void note(const char* name) { world.calls.emplace_back(name); }

// The event is copied at once, so anything the engine later does to its record leaves what the
// test sees unchanged.
void recordInput(const char* name, EventRecord* event) {
    note(name);
    world.events.push_back(*event);
}

GameEntries fakeGame() {
    GameEntries g;
    g.startGame = [] {
        note("startGame");
        if (world.onStart) world.onStart();
    };
    // ticks is incremented after onTick runs, so inside onTick it counts only the earlier ticks.
    // For example, world.ticks == 2 there means the third tick.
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

} // namespace

// curState is reset here and again in TearDown, because cursor state lives outside the platform
// that each test rebuilds.
void ShellTest::SetUp() {
    world = FakeWorld{};
    curState = CursorState{};
}

void ShellTest::install(const platform::HeadlessOptions& options) {
    hp = std::make_unique<platform::HeadlessPlatform>(options);
    appSetGameEntries(fakeGame());
}

int ShellTest::start() {
    int rc = appBoot(hp->platform());
    // booted is set only when appBoot returns 0, so TearDown calls appFinish only after a
    // successful boot.
    booted = rc == 0;
    return rc;
}

int ShellTest::boot(const platform::HeadlessOptions& options) {
    install(options);
    return start();
}

void ShellTest::TearDown() {
    // The engine is finished before the images are freed, because sprites still point at images
    // they do not own.
    if (booted && !finished) appFinish();
    for (Bitmap* image : images_) resFreeBitmap(image);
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

// ms is split by integer division: 15000 over 10 steps gives ten advances of 1500, while 1000 over
// 3 steps advances only 999 in all.
void ShellTest::awayFor(uint32_t ms, int steps) {
    activate(false);
    passes(1);
    for (int i = 0; i < steps; ++i) {
        hp->clock().advance(ms / static_cast<uint32_t>(steps));
        passes(1);
    }
    activate();
    passes(1);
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

// The pass on which appPass answered false is counted too. A result below limit therefore means
// the loop ended on pass n; for example, 3 of 10 in the quit test.
int ShellTest::passes(int limit) {
    int n = 0;
    while (n < limit) {
        ++n;
        if (!appPass()) break;
    }
    return n;
}

void ShellTest::queueSoundEnd() {
    sndPost(SNDQ_PLAIN, [](int) { note("sound end"); }, 0, 0);
}

int ShellTest::showPlane() {
    // The frame is cleared only after the first draw, so presents() counts what later passes
    // compose.
    const int index = backOpenPlane(-1, ShortRect{0, 0, APP_PLAY_HEIGHT - 1, APP_PLAY_WIDTH - 1});
    backShowPlane(0, index);
    sprCollectDirty(backPlane(index));
    sprRedraw();
    hp->display().clearPresented();
    return index;
}

Sprite* ShellTest::makeSprite() {
    Bitmap* image = resNewBitmap(8, 8, 16);
    images_.push_back(image);   // a sprite does not own the image it shows
    Sprite* sprite = sprCreate(backCurrentPlane, 0, 0, 0, 0, image);
    sprHide(sprite);
    return sprite;
}

void ShellTest::playMovie(int frames) {
    platform::FakeMovieSpec spec;
    spec.frameCount = frames;
    spec.onDecode = [this](int) { decodedAtTick.push_back(world.ticks); };
    hp->movies().add("shell.avi", spec);
    ASSERT_EQ(sfxOpenMovie("shell.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(0, 0, nullptr), 1);
    // This is cleared after opening and starting play, so only decodes made by later passes are
    // recorded.
    decodedAtTick.clear();
}
