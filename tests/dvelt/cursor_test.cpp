// The sprite cursor on the whole engine (the views room of the demo data):
// the sprite at the pointer, the system cursors, the warp and the play-area edge.
#include <gtest/gtest.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/room_registry.h"
#include "tests/support/demo_data.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/views_demo.h"
#include "tools/script/view_rooms.h"

namespace {

using platform::SystemCursor;

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this process's own: other runs of the suite may be going on.
        folder.write("cursor");
        h.settings().set("QUORVANE_DATA", folder.path().string());
        ASSERT_EQ(h.boot(), 0);
        // A room with a picture, so a plane is current.
        registerViewTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestViews"));
        h.ticks(2);
    }
    void TearDown() override {
        h.quit();
        folder.remove();
    }
    SystemCursor system() { return h.headless().display().systemCursor(); }

    DemoDataFolder folder;
    quorvane::Harness h;
};

TEST_F(CursorTest, SpriteFollowsThePointerAndGivesWayToTheSystemCursors) {
    h.move(100, 120);
    ASSERT_EQ(curSetImage(quorvane::mkdata::DEMO_VIEWS_PROP, 1, 0), 0);
    Sprite* s = curState.sprite;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 100);
    EXPECT_EQ(s->y, 120);
    EXPECT_EQ(s->priority, 65535u);
    EXPECT_EQ(system(), SystemCursor::Hidden);
    h.move(200, 50);
    EXPECT_EQ(s->x, 200);

    curUseSystemCursor(CUR_WAIT);             // a long wait: the hourglass
    EXPECT_EQ(system(), SystemCursor::Wait);
    EXPECT_TRUE(s->flags & SPR_HIDDEN);
    EXPECT_EQ(curState.shown, 0);
    h.move(300, 300);                         // moves do not carry the sprite now
    EXPECT_EQ(s->x, 200);
    EXPECT_EQ(curUseSpriteCursor(), 1);       // back at the pointer
    EXPECT_EQ(system(), SystemCursor::Hidden);
    EXPECT_FALSE(s->flags & SPR_HIDDEN);
    EXPECT_EQ(s->x, 300);
    EXPECT_EQ(s->y, 300);
    EXPECT_EQ(curUseSpriteCursor(), 0);       // already shown

    curUseSystemCursor(0);
    EXPECT_EQ(system(), SystemCursor::Arrow);
    curUseSpriteCursor();
}

TEST_F(CursorTest, WarpAndTheEdgeOfThePlayArea) {
    ASSERT_EQ(curSetImage(quorvane::mkdata::DEMO_VIEWS_PROP, 0, 0), 0);
    EXPECT_EQ(curSetPosition(0, 0), 1);
    EXPECT_EQ(h.headless().display().warpX(), h.originX());
    EXPECT_EQ(h.headless().display().warpY(), h.originY());
    EXPECT_EQ(curState.sprite->x, 0);
    EXPECT_EQ(curState.sprite->y, 0);

    // Away from the room's hotspots (leaving one gives the game's cursor
    // back), then out of the play area: the system arrow shows, the sprite hides.
    h.move(5, 300);
    h.ticks(2);
    h.mouse(platform::MsgKind::MouseMove, -10, 300);
    EXPECT_EQ(system(), SystemCursor::Arrow);
    EXPECT_TRUE(curState.sprite->flags & SPR_HIDDEN);
    h.move(10, 300);
    EXPECT_EQ(system(), SystemCursor::Hidden);
    EXPECT_FALSE(curState.sprite->flags & SPR_HIDDEN);

}

// Inside the play area the sprite is the only pointer there is: however the
// pointer came in, it shows, and where the pointer is.
TEST_F(CursorTest, ThePointerComingInIsSeenWhereItIs) {
    ASSERT_EQ(curSetImage(quorvane::mkdata::DEMO_VIEWS_PROP, 0, 0), 0);
    h.move(5, 300);
    h.ticks(2);

    // Out, and back in with one move away from where it left (all of it
    // clear of the room's hotspots, whose leaving would make a new sprite).
    h.mouse(platform::MsgKind::MouseMove, -10, 300);
    h.move(20, 330);
    EXPECT_EQ(system(), SystemCursor::Hidden);
    EXPECT_FALSE(curState.sprite->flags & SPR_HIDDEN);
    EXPECT_EQ(curState.sprite->x, 20);
    EXPECT_EQ(curState.sprite->y, 330);

    // The sprite cursor given back while the pointer is outside: the system
    // arrow stays the pointer there, and the sprite comes in with it.
    h.mouse(platform::MsgKind::MouseMove, -10, 300);
    curUseSystemCursor(CUR_WAIT);
    EXPECT_EQ(curUseSpriteCursor(), 1);
    EXPECT_EQ(system(), SystemCursor::Arrow);
    EXPECT_TRUE(curState.sprite->flags & SPR_HIDDEN);
    h.move(15, 310);
    EXPECT_EQ(system(), SystemCursor::Hidden);
    EXPECT_FALSE(curState.sprite->flags & SPR_HIDDEN);
    EXPECT_EQ(curState.sprite->x, 15);
    EXPECT_EQ(curState.sprite->y, 310);
}

TEST_F(CursorTest, ImagesThatCannotBeHad) {
    EXPECT_EQ(curSetImage(0, 0, 0), CUR_ERR_NO_VIEW);
    ASSERT_EQ(curSetImage(quorvane::mkdata::DEMO_VIEWS_PROP, 9, 9), 0);   // clamped to the last frame
    h.ticks(1);
    const int before = backPlane(backCurrentPlane)->sprites->count;
    ASSERT_EQ(curSetImage(quorvane::mkdata::DEMO_VIEWS_PROP, 0, 1), 0);   // replaces, never adds
    h.ticks(1);
    EXPECT_EQ(backPlane(backCurrentPlane)->sprites->count, before);
}

} // namespace
