// The home-front rooms: what their tables name must exist (every destination
// a registered room, every movie range inside its movie), the menu buttons'
// press rule, and the opening's cursor around the item close-up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/dirvelt.h"
#include "game/boot/game_boot.h"
#include "game/framework/input/cursor.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/game/main_game.h"
#include "game/framework/game/services.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/movie_files.h"

namespace {

// A range past its movie's end would freeze a script waiting for the end.
TEST(HomeRoomTables, EveryMovieRangeLiesInsideItsMovie) {
    int ranges = 0;
    for (const RoomTable* table : homeRoomTables()) {
        SCOPED_TRACE(table->name);
        for (const Step* s : kitRowsOf(*table)) {
            if (s->end != StepEnd::Movie || s->first < 0) continue;
            ++ranges;
            EXPECT_LE(s->first, s->last) << s->file;
            EXPECT_LT(s->last, quorvane::mkdata::demoMovieFrames(s->file)) << s->file << " " << s->last;
        }
        if (table->loop.file) {
            ++ranges;
            EXPECT_LT(table->loop.last, quorvane::mkdata::demoMovieFrames(table->loop.file)) << table->loop.file;
        }
    }
    // The opening's PDA part is played by the interface bar.
    EXPECT_LT(221, quorvane::mkdata::demoMovieFrames("1271.avi"));
    EXPECT_GE(ranges, 8);
}

class MenuButtonTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        ASSERT_EQ(h.roomName(), "Rm60500");
    }
    View* named(const std::string& name) {
        for (Node* n = cast->firstNode(); n; n = n->next)
            if (n->element() && n->element()->name == name) return dynamic_cast<View*>(n->element());
        return nullptr;
    }
    // The opening waits for the first mail, the bar in and the controls on.
    bool waitsForTheMail() const {
        return h.roomName() == "Rm1270" && interfaceBar && interfaceBar->barShown && briefcase && currentUser &&
               currentUser->controls;
    }
};

TEST_F(MenuButtonTest, ButtonsIgnoreEveryEventWhileTheControlsAreOff) {
    View* play = named("PlayBt60500");
    ASSERT_NE(play, nullptr);
    const int x = (play->left + play->right) / 2, y = (play->top + play->bottom) / 2;
    currentUser->setControls(0);
    h.mouse(platform::MsgKind::LButtonDown, x, y);
    EXPECT_EQ(play->cel, 0);
    h.mouse(platform::MsgKind::LButtonUp, x, y);
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm60500");
    // With the controls on the same click plays the opening.
    currentUser->setControls(1);
    h.click(x, y);
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm1270");
}

TEST_F(MenuButtonTest, PlayIsGoneOnceTheOpeningHasBeenPlayed) {
    EXPECT_NE(named("PlayBt60500"), nullptr);
    storyFlags->set(134);
    kitSwitchRoom("Rm60500");
    h.ticks(2);
    EXPECT_EQ(named("PlayBt60500"), nullptr);
    EXPECT_NE(named("RestoreBt60500"), nullptr);
    EXPECT_NE(named("QuitBt60500"), nullptr);
}

// Every save the game writes names a region the map builds, since none can
// be taken before the opening puts the map in the home region: the start
// menu and the opening, at the player's pace, refuse the system dialog (its
// Save, its Quit's offer to save first, the window's close that would ask
// it) with the Save choice greyed, until the map is up in region 2.
TEST_F(MenuButtonTest, NoSaveCanBeTakenBeforeTheOpeningPutsTheMapAtHome) {
    ASSERT_EQ(MapRegion, 0);
    EXPECT_FALSE(mainGame()->systemDialogAllowed());
    EXPECT_EQ(appSaveEnabled(), 0);
    const View* play = named("PlayBt60500");
    ASSERT_NE(play, nullptr);
    h.click((play->left + play->right) / 2, (play->top + play->bottom) / 2);
    bool mailRead = false;
    int unset = 0;
    for (int i = 0; i < 12000 && h.roomName() != "Rm1000"; ++i) {
        h.ticks(1);
        if (MapRegion == 0) {
            ++unset;
            ASSERT_FALSE(mainGame()->systemDialogAllowed()) << h.roomName() << " at tick " << i;
            ASSERT_EQ(appSaveEnabled(), 0) << h.roomName() << " at tick " << i;
        }
        // The mail read: its page's close cues the opening on.
        if (!mailRead && waitsForTheMail()) {
            mailRead = true;
            currentRoom->script->cue();
        }
    }
    EXPECT_TRUE(mailRead);
    EXPECT_GT(unset, 100);
    ASSERT_EQ(h.roomName(), "Rm1000");
    EXPECT_EQ(MapRegion, 2);
    EXPECT_EQ(appSaveEnabled(), 1);
}

// The opening, at the player's pace, up to where it waits for the first mail
// with the bar in and the controls on.
class OpeningTest : public MenuButtonTest {
protected:
    void SetUp() override {
        MenuButtonTest::SetUp();
        clickCentre(named("PlayBt60500"));
        for (int i = 0; i < 6000 && !waitsForTheMail(); ++i) h.ticks(1);
        ASSERT_TRUE(waitsForTheMail());
    }
    template <class V>
    void clickCentre(const V* view) {
        ASSERT_NE(view, nullptr);
        h.click((view->left + view->right) / 2, (view->top + view->bottom) / 2);
    }
};

// The opening's room keeps the system wait cursor once a close-up closes.
// Closed through its south band while the exit arrow's short run still
// plays, the rest of the run must not bring the sprite back over the film:
// the red arrow stayed there, over no exit, until the loop started again.
TEST_F(OpeningTest, AnItemCloseUpClosedMidRunLeavesTheWaitCursor) {
    clickCentre(briefcase);
    h.ticks(2);
    clickCentre(invent->currentItem());
    h.ticks(2);
    ASSERT_NE(invent->heldView(), nullptr);
    for (int inTheBand : {0, 3, 6}) {
        SCOPED_TRACE(inTheBand);
        clickCentre(invent->heldView());
        h.ticks(1);
        ASSERT_TRUE(invInset && invInset->isOpen());
        h.move(250, 100);
        h.ticks(1);
        h.move(250, 380);
        h.ticks(inTheBand);
        ASSERT_EQ(gameObject->gameCursor, SouthCursor);
        ASSERT_TRUE(SouthCursor->animating);
        h.click(250, 380);
        ASSERT_FALSE(invInset->isOpen());
        for (int tick = 0; tick < 12; ++tick) {
            h.ticks(1);
            EXPECT_EQ(h.headless().display().systemCursor(), platform::SystemCursor::Wait) << tick;
            EXPECT_EQ(curState.shown, 0) << tick;
        }
    }
}

} // namespace
