// Program entry, start-up and shutdown order, the message loop and the quit
// sequence.
#include <gtest/gtest.h>

#include "dvelt/shell/appclock.h"
#include "dvelt/shell/memory.h"
#include "tests/dvelt/shell_fixture.h"

using platform::MsgKind;
using Calls = std::vector<std::string>;

TEST_F(ShellTest, BootStartsTheEngineInOrderThenTheGame) {
    ASSERT_EQ(boot(), 0);
    EXPECT_EQ(world.calls, (Calls{"resSetCacheFactor(0,24)", "scrInit", "resInit", "txtInit", "sfxInit", "backInit",
                                  "sndInit(32,8,2,1)", "musInit", "startGame"}));
    EXPECT_TRUE(hp->display().isOpen());
    EXPECT_EQ(hp->display().title(), "Quorvane");
    EXPECT_EQ(appPlayAreaWidth(), 512);
    EXPECT_EQ(appPlayAreaHeight(), 480);
    EXPECT_EQ(appSpriteCapacity(), 356);
    EXPECT_EQ(memCacheFactor(), 3);   // 16 MB
    EXPECT_TRUE(hp->dialogs().boxes().empty());
    EXPECT_EQ(appIsActive(), 0);      // nothing composes until activation arrives
}

TEST_F(ShellTest, SoundAndMusicStartFailuresOnlyShowTheirBoxes) {
    world.sndInitResult = 0;
    world.musInitResult = 0;
    ASSERT_EQ(boot(), 0);
    const auto& boxes = hp->dialogs().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].text, "Can not initialize sound driver, please restart your computer.");
    EXPECT_EQ(boxes[1].text, "Can not initialize music driver, please restart your computer.");
    EXPECT_EQ(world.calls.back(), "startGame");   // play goes on
}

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
        EXPECT_TRUE(world.calls.empty());
    }
}

TEST_F(ShellTest, AppMainReturnsOneOnRefusalAndOnWindowFailureWithoutABox) {
    install({640, 480, 32, 16, {}});
    EXPECT_EQ(appMain(hp->platform()), 1);
    EXPECT_EQ(hp->dialogs().boxes().size(), 1u);

    install();
    hp->display().setOpenFails(true);
    EXPECT_EQ(appMain(hp->platform()), 1);
    EXPECT_TRUE(hp->dialogs().boxes().empty());
    EXPECT_EQ(world.count("startGame"), 0);
}

TEST_F(ShellTest, AppMainRunsUntilTheGameQuitsThenShutsDownInOrder) {
    install();
    world.onTick = [] {
        if (world.ticks == 2) appRequestQuit();
    };
    activate();
    EXPECT_EQ(appMain(hp->platform()), 0);
    EXPECT_EQ(world.ticks, 3);
    Calls shutdown(world.calls.end() - 7, world.calls.end());
    EXPECT_EQ(shutdown, (Calls{"scrShutdown", "backShutdown", "musShutdown", "sndShutdown", "sfxShutdown",
                               "txtShutdown", "resShutdown"}));
    // quit tick, close posted, close taken, quit taken: every pass but the last is paced
    EXPECT_EQ(hp->clock().pacedPasses(), 5u);
}

TEST_F(ShellTest, ActivePassComposesDrainsSoundServicesMovieThenTicks) {
    ASSERT_EQ(boot(), 0);
    world.calls.clear();
    activate();
    hp->clock().set(1234);
    passes(2);
    EXPECT_EQ(world.calls, (Calls{"repaint", "sndAcquireDriver", "musAcquire",   // activation
                                  "compose", "sndService", "sfxService", "gameTick",
                                  "compose", "sndService", "gameTick"}));
    EXPECT_EQ(appEvent.time, 1234u);
    world.calls.clear();
    world.planeCurrent = 0;   // no plane yet: nothing to compose
    passes(1);
    EXPECT_EQ(world.calls, (Calls{"sndService", "gameTick"}));
}

TEST_F(ShellTest, QuitInsideATickFinishesTheTickThenClosesOnceAndStops) {
    ASSERT_EQ(boot(), 0);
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
    key('A');   // input still queued is still dispatched while quitting
    int run = passes(10);
    EXPECT_EQ(run, 3);   // key + close posted; close taken; quit taken
    EXPECT_EQ(world.ticks, 2);
    EXPECT_EQ(world.count("compose"), 0);
    EXPECT_EQ(world.count("sndService"), 0);
    EXPECT_EQ(world.count("onKeyDown"), 1);
    EXPECT_EQ(hp->events().takenCount(MsgKind::Close), 1);
    EXPECT_EQ(hp->events().takenCount(MsgKind::Quit), 1);
    EXPECT_FALSE(appPass());
    EXPECT_EQ(appFinish(), 0);
    finished = true;
}

TEST_F(ShellTest, MovieServiceOnTheFirstAndEveryEighthComposingPass) {
    ASSERT_EQ(boot(), 0);
    activate();
    passes(3);                       // composing passes 0, 1, 2
    activate(false);
    passes(5);                       // inactive: not counted
    activate();
    passes(14);                      // composing passes 3 .. 16
    EXPECT_EQ(world.ticks, 17);
    EXPECT_EQ(world.movieServiceAtTick, (std::vector<int>{0, 8, 16}));
    EXPECT_EQ(appPassCount(), 17u);
}

TEST_F(ShellTest, InactivePassesOnlyHandleTheirMessage) {
    ASSERT_EQ(boot(), 0);
    world.calls.clear();
    key('Q');
    mouse(MsgKind::LButtonDown, 100, 100);
    passes(4);
    EXPECT_EQ(world.calls, (Calls{"onKeyDown", "onLeftButtonDown"}));
    EXPECT_EQ(world.ticks, 0);
}

TEST_F(ShellTest, SystemCloseDoesNotQuit) {
    ASSERT_EQ(boot(), 0);
    activate();
    platform::Message sys;
    sys.kind = MsgKind::SysCommand;
    push(sys);
    EXPECT_EQ(passes(5), 5);
    EXPECT_EQ(appQuitRequested(), 0);
    EXPECT_EQ(hp->events().takenCount(MsgKind::Close), 0);
}
