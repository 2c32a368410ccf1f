// The window procedure: input into the event record and the game entries,
// activation, and the pointer-visibility rule.
#include <gtest/gtest.h>

#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/movie/sfx.h"
#include "tests/dvelt/shell_fixture.h"

using platform::MsgKind;
using Calls = std::vector<std::string>;

TEST_F(ShellTest, PlayAreaOriginAndClickCoordinatesOnBothScreenSizes) {
    struct Case { int w, h, ox, oy; } cases[] = {{640, 480, 64, 0}, {800, 600, 144, 60}};
    for (const auto& c : cases) {
        world = FakeWorld{};
        ASSERT_EQ(boot({c.w, c.h, 16, 16, {}}), 0);
        EXPECT_EQ(appPlayAreaOriginX(), c.ox);
        EXPECT_EQ(appPlayAreaOriginY(), c.oy);
        mouse(MsgKind::LButtonDown, c.ox + 10, c.oy + 20);
        mouse(MsgKind::RButtonUp, 0, 0);   // outside the play area: negative or out of range
        passes(2);
        ASSERT_EQ(world.events.size(), 2u);
        EXPECT_EQ(world.events[0].x, 10);
        EXPECT_EQ(world.events[0].y, 20);
        EXPECT_EQ(world.events[1].x, -c.ox);
        EXPECT_EQ(world.events[1].y, -c.oy);
        appFinish();
    }
    booted = false;
}

TEST_F(ShellTest, EachMouseAndKeyMessageReachesItsEntry) {
    ASSERT_EQ(boot(), 0);
    mouse(MsgKind::MouseMove, 70, 5);
    mouse(MsgKind::LButtonDown, 1, 1);
    mouse(MsgKind::LButtonUp, 1, 1);
    mouse(MsgKind::RButtonDown, 1, 1);
    mouse(MsgKind::RButtonUp, 1, 1);
    mouse(MsgKind::MButtonDown, 1, 1);   // never passed on
    mouse(MsgKind::MButtonUp, 1, 1);
    key(0x41);
    passes(8);
    EXPECT_EQ(world.calls.size(), 1u + 6u);   // startGame + six entries
    Calls entries(world.calls.end() - 6, world.calls.end());
    EXPECT_EQ(entries, (Calls{"onLeftButtonDown", "onLeftButtonUp", "onRightButtonDown", "onRightButtonUp",
                              "onMiddleButtonUp", "onKeyDown"}));
    EXPECT_EQ(appEvent.keyCode, 0x41u);
}

TEST_F(ShellTest, ModifiersComeFromKeyPressesOnlyAndShiftWins) {
    ASSERT_EQ(boot(), 0);
    struct Case { bool shift, control; uint32_t modifiers; } cases[] = {
        {false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 1}};
    for (const auto& c : cases) {
        key('K', c.shift, c.control);
        passes(1);
        EXPECT_EQ(world.events.back().modifiers, c.modifiers);
    }
    key('K', false, true);
    mouse(MsgKind::LButtonDown, 80, 80);   // a click keeps the last key's modifiers
    passes(2);
    EXPECT_EQ(world.events.back().modifiers, 2u);
}

TEST_F(ShellTest, GainingActivationRepaintsTakesDriversBackAndDropsQueuedMouseInput) {
    ASSERT_EQ(boot(), 0);
    hp->audio().script().handOverWhenAway = true;
    showPlane();
    activate();
    activate(false);
    passes(2);
    const int digitalTries = hp->audio().acquireTries();
    hp->display().clearPresented();

    activate();
    mouse(MsgKind::MouseMove, 100, 100);
    mouse(MsgKind::LButtonDown, 100, 100);
    key('Z');
    mouse(MsgKind::MButtonUp, 100, 100);
    passes(1);
    EXPECT_EQ(appIsActive(), 1);
    ASSERT_EQ(hp->events().pending(), 1u);
    EXPECT_EQ(hp->events().queue().front().kind, MsgKind::KeyDown);
    EXPECT_GT(presents(), 0);
    EXPECT_EQ(hp->audio().acquireTries(), digitalTries + 1);
    EXPECT_EQ(hp->audio().midiAcquireTries(), 1);
}

// A card one program holds at a time is given away while the window is
// away, unless a movie plays; a device the system shares stays ours.
TEST_F(ShellTest, LosingActivationReleasesSoundUnlessAMovieOrTheVolumeControlIsInvolved) {
    ASSERT_EQ(boot(), 0);
    showPlane();
    activate();
    passes(1);
    activate(false);
    passes(1);
    EXPECT_EQ(hp->audio().releaseTries(), 0) << "a shared device";
    activate();
    passes(1);
    EXPECT_EQ(hp->audio().acquireTries(), 0);
    hp->audio().script().handOverWhenAway = true;
    activate(false);
    passes(1);
    EXPECT_EQ(hp->audio().releaseTries(), 1);
    EXPECT_EQ(hp->audio().midiReleaseTries(), 1);
    activate();
    passes(1);

    // A playing movie is paused and resumed, sound and music untouched.
    playMovie();
    const int acquired = hp->audio().acquireTries();
    hp->display().clearPresented();
    activate(false);
    passes(1);
    EXPECT_EQ(sfxState().paused, 1);
    activate();
    passes(1);
    EXPECT_EQ(sfxState().paused, 0);
    EXPECT_EQ(hp->audio().releaseTries(), 1);
    EXPECT_EQ(hp->audio().midiReleaseTries(), 1);
    EXPECT_EQ(hp->audio().acquireTries(), acquired);
}

TEST_F(ShellTest, PaintRepaintsOnlyWithAReadyScreenAPlaneAndNoMovie) {
    struct Case { bool plane, movie, ready; bool repaints; } cases[] = {
        {true, false, true, true}, {false, false, true, false}, {true, true, true, false}, {true, false, false, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(boot(), 0);
        if (c.plane) showPlane();
        if (c.movie) {
            hp->movies().add("still.avi", platform::FakeMovieSpec{});
            ASSERT_EQ(sfxOpenMovie("still.avi", 0, 0, 1), 1);
        }
        appSetScreenReady(c.ready);
        hp->display().clearPresented();
        platform::Message paint;
        paint.kind = MsgKind::Paint;
        push(paint);
        passes(1);
        EXPECT_EQ(presents() > 0, c.repaints) << c.plane << c.movie << c.ready;
        appSetScreenReady(1);
        appFinish();
    }
    booted = false;
}

// A game booted again in the same process (a test after another) starts
// from no pointer, not from where the last game's ended: its cursor would
// be drawn there before the first move.
TEST_F(ShellTest, ABootStartsWithoutTheLastGamesPointer) {
    ASSERT_EQ(boot(), 0);
    mouse(MsgKind::MouseMove, 300, 200);
    passes(1);
    ASSERT_EQ(appPointerX(), 300);
    appFinish();
    ASSERT_EQ(boot(), 0);
    EXPECT_EQ(appPointerX(), 0);
    EXPECT_EQ(appPointerY(), 0);
}

TEST_F(ShellTest, SpriteCursorShowsInsideThePlayAreaAndTheSystemCursorOutside) {
    ASSERT_EQ(boot(), 0);   // 640x480: play area from (64,0) to (576,480) inclusive
    showPlane();
    Sprite* sprite = makeSprite();
    auto shown = [sprite] { return (sprite->flags & SPR_HIDDEN) == 0; };
    curState.sprite = sprite;
    curState.spriteMode = 1;

    mouse(MsgKind::MouseMove, 576, 480);   // the far edges count as inside
    passes(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(curState.shown, 1);
    EXPECT_EQ(hp->display().systemCursor(), platform::SystemCursor::Hidden);

    mouse(MsgKind::MouseMove, 577, 200);
    passes(1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(curState.shown, 0);
    EXPECT_EQ(hp->display().systemCursor(), platform::SystemCursor::Arrow);

    // A forced system cursor keeps the sprite away even inside.
    curState.systemForced = 1;
    mouse(MsgKind::MouseMove, 300, 200);
    passes(1);
    EXPECT_FALSE(shown());

    // Without the sprite cursor the rule does nothing at all.
    curState.systemForced = 0;
    curState.spriteMode = 0;
    mouse(MsgKind::MouseMove, 300, 200);
    passes(1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(curState.shown, 0);
    curState = CursorState{};
}
