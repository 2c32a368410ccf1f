// Program entry, start-up and shutdown, the message loop and the quit
// sequence, on the whole engine.
#include <gtest/gtest.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "tests/dvelt/shell_fixture.h"

using platform::MsgKind;
using Calls = std::vector<std::string>;

// install and start are called separately so that onStart can be hooked in between. It samples the
// engine from inside startGame, showing each module was already up when the game's first entry
// ran.
TEST_F(ShellTest, BootStartsEveryEngineModuleBeforeTheGame) {
    install();
    struct Seen { int screen = 0, digital = 0, midi = 0, planes = 0; uint32_t rate = 0, depth = 0, channels = 0; } seen;
    world.onStart = [&] {
        seen.screen = appScreenReady();
        seen.digital = hp->audio().digitalOpen();
        seen.midi = hp->audio().midiOpen();
        seen.rate = hp->audio().openedRateBits();
        seen.depth = hp->audio().openedDepthBits();
        seen.channels = hp->audio().openedChannelBits();
        seen.planes = backPlane(0) != nullptr;
    };
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(world.calls, (Calls{"startGame"}));
    EXPECT_EQ(seen.screen, 1);
    EXPECT_EQ(seen.digital, 1);
    EXPECT_EQ(seen.midi, 1);
    EXPECT_EQ(seen.planes, 1);
    // 22 kHz, 16-bit, stereo: the card offers them all
    EXPECT_EQ(seen.rate, 32u);
    EXPECT_EQ(seen.depth, 8u);
    EXPECT_EQ(seen.channels, 2u);
    EXPECT_TRUE(hp->display().isOpen());
    EXPECT_EQ(hp->display().title(), "Quorvane");
    EXPECT_EQ(appPlayAreaWidth(), 512);
    EXPECT_EQ(appPlayAreaHeight(), 480);
    EXPECT_EQ(appSpriteCapacity(), 356);
    EXPECT_EQ(memCacheFactor(), 3);   // 16 MB
    EXPECT_TRUE(hp->dialogs().boxes().empty());
    EXPECT_EQ(appIsActive(), 0);      // nothing composes until activation arrives
}

// A missing digital device and a failed MIDI open each add one error box, in that order. Boot
// still returns 0, and the game still starts.
TEST_F(ShellTest, SoundAndMusicStartFailuresOnlyShowTheirBoxes) {
    install();
    hp->audio().script().digitalPresent = false;
    hp->audio().script().midiOpenFails = true;
    ASSERT_EQ(start(), 0);
    const auto& boxes = hp->dialogs().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].text, "Can not initialize sound driver, please restart your computer.");
    EXPECT_EQ(boxes[1].text, "Can not initialize music driver, please restart your computer.");
    EXPECT_EQ(world.calls, (Calls{"startGame"}));   // play goes on
}

// boot is called without a new SetUp, so world is reset by hand for each depth. Each call to
// install builds a new platform. The third option is the desktop depth; 8, 24 and 32 are each
// refused with return code 1.
TEST_F(ShellTest, DesktopNotAt16BitsIsRefusedBeforeAnyWindowOrModule) {
    for (int depth : {8, 24, 32}) {
        world = FakeWorld{};
        ASSERT_EQ(boot({640, 480, depth, 16, {}}), 1) << depth;
        const auto& boxes = hp->dialogs().boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Error!");
        EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Warning);
        EXPECT_EQ(boxes[0].text, "This program requires 16-bit High-color mode.");
        EXPECT_FALSE(hp->display().isOpen());
        EXPECT_FALSE(hp->audio().digitalOpen());
        EXPECT_EQ(appScreenReady(), 0);
        EXPECT_TRUE(world.calls.empty());
    }
}

// appMain returns 1 on both failures. Only the depth refusal shows a box, and a failed window open
// leaves the game unstarted and the sound closed.
TEST_F(ShellTest, AppMainReturnsOneOnRefusalAndOnWindowFailureWithoutABox) {
    install({640, 480, 32, 16, {}});
    EXPECT_EQ(appMain(hp->platform()), 1);
    EXPECT_EQ(hp->dialogs().boxes().size(), 1u);

    install();
    hp->display().setOpenFails(true);
    EXPECT_EQ(appMain(hp->platform()), 1);
    EXPECT_TRUE(hp->dialogs().boxes().empty());
    EXPECT_EQ(world.count("startGame"), 0);
    EXPECT_FALSE(hp->audio().digitalOpen());
}

// Activation is queued before appMain, so the loop composes and ticks from its first pass. The
// quit is requested in the third tick, when ticks is 2 before its increment, so the count ends at
// 3.
TEST_F(ShellTest, AppMainRunsUntilTheGameQuitsThenShutsEveryModuleDown) {
    install();
    world.onTick = [] {
        if (world.ticks == 2) appRequestQuit();
    };
    activate();
    EXPECT_EQ(appMain(hp->platform()), 0);
    EXPECT_EQ(world.ticks, 3);
    EXPECT_EQ(appScreenReady(), 0);
    EXPECT_FALSE(hp->audio().digitalOpen());
    EXPECT_FALSE(hp->audio().midiOpen());
    EXPECT_EQ(backPlane(0), nullptr);
    // quit tick, close posted, close taken, quit taken: every pass but the last is paced
    EXPECT_EQ(hp->clock().pacedPasses(), 5u);
}

// The first pass takes the activation. In each later pass the queued sound entry is delivered
// before gameTick runs, with or without a plane to compose. appEvent.time takes the clock value
// that was set.
TEST_F(ShellTest, ActivePassComposesServicesSoundThenTicks) {
    ASSERT_EQ(boot(), 0);
    activate();
    passes(1);
    // No plane yet: nothing to compose, sound is still serviced.
    hp->display().clearPresented();
    world.calls.clear();
    queueSoundEnd();
    passes(1);
    EXPECT_EQ(presents(), 0);
    EXPECT_EQ(world.calls, (Calls{"sound end", "gameTick"}));

    showPlane();
    world.calls.clear();
    sprShow(makeSprite());   // something to draw
    queueSoundEnd();
    hp->clock().set(1234);
    passes(1);
    EXPECT_GT(presents(), 0);
    EXPECT_EQ(world.calls, (Calls{"sound end", "gameTick"}));
    EXPECT_EQ(appEvent.time, 1234u);
}

// The quit is requested during the second tick. The line appended after the request shows that the
// request does not cut the tick short.
TEST_F(ShellTest, QuitInsideATickFinishesTheTickThenClosesOnceAndStops) {
    ASSERT_EQ(boot(), 0);
    showPlane();
    activate();
    world.onTick = [] {
        if (world.ticks == 1) {
            appRequestQuit();
            world.calls.emplace_back("rest of tick");
        }
    };
    passes(2);
    ASSERT_EQ(world.ticks, 2);
    EXPECT_EQ(world.calls.back(), "rest of tick");
    world.calls.clear();
    hp->display().clearPresented();
    sprShow(makeSprite());
    queueSoundEnd();
    key('A');   // input still queued is still dispatched while quitting
    int run = passes(10);
    EXPECT_EQ(run, 3);   // key + close posted; close taken; quit taken
    EXPECT_EQ(world.ticks, 2);
    EXPECT_EQ(presents(), 0);
    EXPECT_EQ(world.count("sound end"), 0);
    EXPECT_EQ(world.count("onKeyDown"), 1);
    EXPECT_EQ(hp->events().takenCount(MsgKind::Close), 1);
    EXPECT_EQ(hp->events().takenCount(MsgKind::Quit), 1);
    // Once the loop has stopped, appPass keeps answering false. finished keeps TearDown from
    // calling appFinish a second time.
    EXPECT_FALSE(appPass());
    EXPECT_EQ(appFinish(), 0);
    finished = true;
}

// onTick advances the clock a second, so a frame is always due whenever the movie is serviced.
// Passes made while the window is inactive neither tick nor advance appPassCount, so the ticks and
// the pass count both end at 17.
TEST_F(ShellTest, MovieServiceOnTheFirstAndEveryEighthComposingPass) {
    ASSERT_EQ(boot(), 0);
    showPlane();
    playMovie();
    world.onTick = [this] { hp->clock().advance(1000); };   // a frame is always due
    activate();
    passes(3);                       // composing passes 0, 1, 2
    activate(false);
    passes(5);                       // inactive: not counted
    activate();
    passes(14);                      // composing passes 3 .. 16
    EXPECT_EQ(world.ticks, 17);
    ASSERT_FALSE(decodedAtTick.empty());
    std::vector<int> serviced;       // ticks at which a service decoded
    // Consecutive repeats collapse, because one service can decode several frames at the same
    // tick.
    for (int t : decodedAtTick)
        if (serviced.empty() || serviced.back() != t) serviced.push_back(t);
    EXPECT_EQ(serviced, (std::vector<int>{0, 8, 16}));
    EXPECT_EQ(appPassCount(), 17u);
}

// No activation is pushed, so each of the four passes only dispatches input. There is no tick, no
// composing and no sound delivery.
TEST_F(ShellTest, InactivePassesOnlyHandleTheirMessage) {
    ASSERT_EQ(boot(), 0);
    showPlane();
    world.calls.clear();
    sprShow(makeSprite());
    queueSoundEnd();
    key('Q');
    mouse(MsgKind::LButtonDown, 100, 100);
    passes(4);
    EXPECT_EQ(world.calls, (Calls{"onKeyDown", "onLeftButtonDown"}));
    EXPECT_EQ(world.ticks, 0);
    EXPECT_EQ(presents(), 0);
}

// The window manager's close asks the quit question (a game without a
// close entry of its own: the shell's question); Yes ends the loop, No plays
// on, and a close while a quit is already under way asks nothing.
TEST_F(ShellTest, WindowCloseAsksTheQuitQuestion) {
    // boxes is the number of quit questions expected; ends says whether the loop stops within the
    // ten passes.
    struct Case {
        const char* label;
        platform::BoxAnswer answer;
        bool quitFirst;
        int boxes;
        bool ends;
    } cases[] = {
        {"yes", platform::BoxAnswer::Yes, false, 1, true},
        {"no", platform::BoxAnswer::No, false, 1, false},
        {"already quitting", platform::BoxAnswer::Yes, true, 0, true},
    };
    // Each case boots afresh and is finished by hand. booted is then cleared so TearDown does not
    // finish the engine twice.
    for (const Case& c : cases) {
        ASSERT_EQ(boot(), 0) << c.label;
        activate();
        hp->dialogs().queueAnswer(c.answer);
        if (c.quitFirst) appRequestQuit();
        platform::Message close;
        close.kind = MsgKind::WindowClose;
        push(close);
        const int run = passes(10);
        EXPECT_EQ(static_cast<int>(hp->dialogs().boxes().size()), c.boxes) << c.label;
        if (c.boxes > 0) {
            EXPECT_EQ(hp->dialogs().boxes()[0].text, "Do you really want to quit?") << c.label;
        }
        // A run shorter than 10 means appPass answered false, so the loop ended.
        EXPECT_EQ(run < 10, c.ends) << c.label;
        EXPECT_EQ(hp->events().takenCount(MsgKind::Close), c.ends ? 1 : 0) << c.label;
        appFinish();
        booted = false;
    }
}

// With the game's own close entry the shell only hands the close on, also
// when it arrives while the system dialog is being handled: it waits for
// the main loop.
TEST_F(ShellTest, WindowCloseGoesToTheGameFromTheMainLoop) {
    // The installed entries are copied and only two are replaced, so the recording fake entries
    // stay in place. They are set before start, so boot uses them.
    install();
    GameEntries entries = appGameEntries();
    entries.onCloseWindow = [] { world.calls.emplace_back("onCloseWindow"); };
    entries.onRightButtonUp = [](EventRecord*) {
        world.calls.emplace_back("dialog");
        platform::Message close;
        close.kind = MsgKind::WindowClose;
        engPlatform().events->post(close);
        // The close is posted before the system dialog runs. The expected order then puts
        // onCloseWindow after "dialog done", not inside the dialog.
        appSystemDialog();
        world.calls.emplace_back("dialog done");
    };
    appSetGameEntries(entries);
    ASSERT_EQ(start(), 0);
    activate();
    passes(1);
    mouse(MsgKind::RButtonUp, 10, 10);
    passes(4);
    // Ticks are dropped so that only the order of the other calls is compared.
    std::erase(world.calls, std::string("gameTick"));
    EXPECT_EQ(world.calls, (Calls{"startGame", "dialog", "dialog done", "onCloseWindow"}));
    EXPECT_TRUE(hp->dialogs().boxes().empty());
    // The game handled the close itself, so no quit was requested.
    EXPECT_EQ(appQuitRequested(), 0);
}
