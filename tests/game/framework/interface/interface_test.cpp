// The game cursors, the interface bar, the inventory, its close-up and
// insets, on the demo data through the headless harness. Screens of the bar
// are compared by a 64-bit FNV hash of the play area against
// golden/interface_bar.txt; a mismatch writes NAME-actual.png into
// $QUORVANE_TEST_OUTPUT and QUORVANE_UPDATE_GOLDEN=1 rewrites the hashes.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/game/services.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/game/main_game.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/input/user.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/interface_demo.h"
#include "tools/script/interface_rooms.h"

namespace {


const std::string kGoldenFile = std::string(QUORVANE_GOLDEN_DIR) + "/interface_bar.txt";

int centreX(TestRect r) { return r.x + r.width / 2; }
int centreY(TestRect r) { return r.y + r.height / 2; }

bool samePicture(const CursorPicture& a, const CursorPicture& b) {
    return a.view == b.view && a.loop == b.loop && a.cel == b.cel;
}

class InterfaceTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
        registerInterfaceTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestBar"));
        standInServiceCallsClear();
        h.ticks(2);
    }

    // The pointer to the bottom edge and time for the whole slide.
    void slideIn() {
        h.move(250, 470);
        h.ticks(50);
    }
    void clickBriefcase() { h.click(100, 410); }
    void clickShownItem() { h.click(40, 430); }

    void checkGolden(const std::string& name) {
        golden::expectHash(kGoldenFile, name, h.playArea(), APP_PLAY_WIDTH,
                           APP_PLAY_HEIGHT);
    }
};

// ---------------------------------------------------------------- cursors

// The picture the cursor shows over each kind of hotspot the game has.
TEST_F(InterfaceTest, CursorChoiceOverEachKindOfHotspot) {
    struct Case {
        const char* what;
        TestRect where;          // the hotspot the pointer rests on
        int heldItem;            // -1: nothing in hand
        Cursor* normal;          // the normal cursor
        CursorPicture expected;
    };
    const int lockPickLoop = inventoryItemInfo(ITEM_LOCKPICK).closeUpLoop;
    const Case cases[] = {
        {"plain feature", TEST_BAR_DESK, -1, arrowCursor, {970, 0, 1}},
        {"held item, hotspot takes it", TEST_BAR_LOCK, ITEM_LOCKPICK, arrowCursor, {960, lockPickLoop, 0}},
        {"held item, hotspot does not take it", TEST_BAR_PLANT, ITEM_LOCKPICK, arrowCursor, {970, 0, 1}},
        {"held camera, lock takes only the pick", TEST_BAR_LOCK, ITEM_VIDEOCAMERA, arrowCursor, {970, 0, 1}},
        {"gun cursor over a feature", TEST_BAR_DESK, -1, gunCursor, {906, 0, 0}},
        {"gun cursor with an item held", TEST_BAR_LOCK, ITEM_LOCKPICK, gunCursor, {906, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        invent->releaseHeld();
        if (c.heldItem >= 0) {
            invent->add(c.heldItem);
            invent->item(c.heldItem)->hold();
        }
        normalCursor = c.normal;
        gameObject->setGameCursor(c.normal);
        h.move(10, 10);   // off every hotspot
        h.ticks(2);
        h.move(centreX(c.where), centreY(c.where));
        h.ticks(2);
        EXPECT_TRUE(samePicture(cursorPictureShown, c.expected))
            << cursorPictureShown.view << "/" << cursorPictureShown.loop << "/" << cursorPictureShown.cel;
    }
    invent->releaseHeld();
    normalCursor = arrowCursor;
    gameObject->setGameCursor(arrowCursor);

    // A hotspot listing ANY_VERB shows the held item too.
    Feature anyVerb;
    anyVerb.addVerb(ANY_VERB);
    currentHotspot = anyVerb.record;
    invent->item(ITEM_LOCKPICK)->hold();
    arrowCursor->showHotspotImage(10);
    EXPECT_TRUE(samePicture(cursorPictureShown, {960, lockPickLoop, 0}));
    currentHotspot = nullptr;
    anyVerb.addVerb(0);
    invent->releaseHeld();

    // Off hotspots: the plain arrow, the lit one on tool screens, the gun as it is.
    arrowCursor->showNormalImage();
    EXPECT_TRUE(samePicture(cursorPictureShown, {970, 0, 0}));
    inputMode = MODE_TOOL_SCREEN;
    arrowCursor->showNormalImage();
    EXPECT_TRUE(samePicture(cursorPictureShown, {970, 0, 1}));
    inputMode = MODE_NORMAL;
    gunCursor->showNormalImage();
    EXPECT_TRUE(samePicture(cursorPictureShown, {906, 0, 0}));
    // Every other cursor gives the arrow too, never its own picture.
    for (VeltCursor* other : {waitCursor, eastCursor, static_cast<VeltCursor*>(northCursor)}) {
        other->showNormalImage();
        EXPECT_TRUE(samePicture(cursorPictureShown, {970, 0, 0})) << other->name;
    }
}

TEST_F(InterfaceTest, InsetExitsShowTheirDirectionCursors) {
    h.click(centreX(TEST_BAR_DRAWER), centreY(TEST_BAR_DRAWER));
    ASSERT_NE(currentInset, nullptr);
    struct Case {
        int x, y;
        Cursor* cursor;
    } cases[] = {{480, 200, eastCursor}, {20, 200, westCursor}, {250, 380, SouthCursor}};
    for (const Case& c : cases) {
        h.move(250, 100);
        h.ticks(1);
        h.move(c.x, c.y);
        h.ticks(1);
        EXPECT_EQ(gameObject->gameCursor, c.cursor) << c.x << "," << c.y;
    }
    h.click(20, 200);
    EXPECT_EQ(currentInset, nullptr);
}

TEST_F(InterfaceTest, AnimatedExitCursorRunsOnceAndRestsOnItsLastCel) {
    gameObject->setGameCursor(westCursor);
    westCursor->setAnimating(1);
    // Every pass looked at, the clock moved on by a pass's 8 ms before each
    // (two a tick, as the program makes them).
    std::vector<int> shown;
    for (int i = 0; i < 24; ++i) {
        const CursorPicture before = cursorPictureShown;
        h.headless().clock().advance(8);
        h.pass();
        if (!samePicture(before, cursorPictureShown)) shown.push_back(cursorPictureShown.cel);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(westCursor->animating, 0);
    EXPECT_EQ(westCursor->cel, 9);
    westCursor->apply();
    EXPECT_TRUE(samePicture(cursorPictureShown, {970, 2, 9}));
}

// ---------------------------------------------------------------- inventory

TEST_F(InterfaceTest, ItemIndexesOutsideTheTableAreRefused) {
    h.clearBoxes();
    EXPECT_EQ(invent->add(31), 1);
    EXPECT_EQ(invent->has(31), 1);
    EXPECT_EQ(invent->current, 31);
    for (int bad : {32, -1, 1000, -40000}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(invent->add(bad), 0);
        EXPECT_EQ(invent->remove(bad), 0);
        EXPECT_EQ(invent->has(bad), 0);
    }
    EXPECT_EQ(invent->current, 31);
    ASSERT_EQ(h.boxTexts().size(), 12u);
    EXPECT_EQ(h.boxTexts()[0], "index larger than MAX inventory");
}

TEST_F(InterfaceTest, PagingWrapsOverOwnedItemsOnly) {
    // The room gives items 0 and 12; 12 is current.
    invent->add(30);
    invent->current = 12;
    invent->next();
    EXPECT_EQ(invent->current, 30);
    invent->next();
    EXPECT_EQ(invent->current, 0);
    invent->previous();
    EXPECT_EQ(invent->current, 30);
    invent->remove(0);
    invent->remove(30);
    invent->next();   // alone: stays
    EXPECT_EQ(invent->current, 12);
    invent->remove(12);
    EXPECT_EQ(invent->current, -1);
    invent->showCurrent();   // nothing owned at 0: nothing is picked
    EXPECT_EQ(invent->current, -1);
}

// ---------------------------------------------------------------- the bar

TEST_F(InterfaceTest, BarSlidesInBelowRow460AndOutAboveRow410) {
    h.move(250, 460);
    h.ticks(3);
    EXPECT_EQ(interfaceBar->barShown, 0);
    checkGolden("bar_hidden");

    gameObject->setGameCursor(gunCursor);   // another verb: no bar
    h.move(250, 465);
    h.ticks(3);
    EXPECT_EQ(interfaceBar->barShown, 0);
    gameObject->setGameCursor(arrowCursor);

    h.move(250, 461);
    h.ticks(1);
    ASSERT_EQ(interfaceBar->barShown, 1);
    bool controlsStayedOff = true;
    for (int i = 0; i < 30 && interfaceBar->script; ++i) {
        controlsStayedOff = controlsStayedOff && currentUser->controls == 0;
        h.ticks(1);
    }
    EXPECT_TRUE(controlsStayedOff);
    EXPECT_EQ(currentUser->controls, 1);
    ASSERT_NE(briefcase, nullptr);
    EXPECT_EQ(briefcase->y, 400);
    EXPECT_EQ(pdaButton->y, 400);
    EXPECT_EQ(briefcase->closed, 1);
    h.ticks(5);
    checkGolden("bar_closed");

    clickBriefcase();
    EXPECT_EQ(briefcase->closed, 0);
    EXPECT_EQ(briefcase->loop, 1);
    ASSERT_NE(invent->currentItem(), nullptr);
    EXPECT_TRUE(invent->currentItem()->drawn());
    h.ticks(5);
    checkGolden("bar_open");

    h.move(250, 409);
    h.ticks(40);
    EXPECT_EQ(interfaceBar->barShown, 0);
    EXPECT_EQ(briefcase, nullptr);
    EXPECT_FALSE(invent->currentItem()->drawn());
}

// A room change in the middle of a slide, either way: the next room's
// picture takes every sprite of the old one, so the bar goes down at once
// with its views and its slide, and slides in again as usual.
TEST_F(InterfaceTest, ARoomChangeMidSlideTakesTheBarDownWithItsViews) {
    for (bool slidingIn : {true, false}) {
        for (int into : {1, 4, 12}) {
            SCOPED_TRACE(std::string(slidingIn ? "in " : "out ") + std::to_string(into));
            if (!slidingIn) {
                slideIn();
                ASSERT_EQ(interfaceBar->script, nullptr);
                h.move(250, 300);
            } else {
                h.move(250, 470);
            }
            h.ticks(into);
            ASSERT_EQ(interfaceBar->barShown, 1);
            ASSERT_NE(interfaceBar->script, nullptr) << "mid-slide";
            h.move(250, 300);   // away from the bar's rows: the slide goes on
            ASSERT_NE(interfaceBar->script, nullptr);
            gameObject->switchRoom(buildRoomNamed("RmTestBar"));
            EXPECT_EQ(interfaceBar->script, nullptr);
            EXPECT_EQ(interfaceBar->barShown, 0);
            EXPECT_EQ(briefcase, nullptr);
            EXPECT_EQ(pdaButton, nullptr);
            h.ticks(3);
            EXPECT_EQ(interfaceBar->barShown, 0);
        }
    }
    slideIn();
    EXPECT_EQ(interfaceBar->barShown, 1);
    ASSERT_NE(briefcase, nullptr);
    EXPECT_EQ(briefcase->y, 400);
    EXPECT_EQ(currentUser->controls, 1);
}

TEST_F(InterfaceTest, HeldItemKeepsTheBarUpAndIsUsedOnTheHotspotThatTakesIt) {
    h.click(centreX(TEST_BAR_DESK), centreY(TEST_BAR_DESK));
    slideIn();
    clickBriefcase();
    clickShownItem();
    ASSERT_EQ(invent->held, 1);
    EXPECT_EQ(heldItemVerb, inventoryItemInfo(ITEM_LOCKPICK).verb);

    h.move(centreX(TEST_BAR_PLANT), centreY(TEST_BAR_PLANT));
    h.ticks(20);
    EXPECT_EQ(interfaceBar->barShown, 1);   // held: the bar stays
    h.click(centreX(TEST_BAR_PLANT), centreY(TEST_BAR_PLANT));
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_ITEM_REFUSED));
    EXPECT_EQ(invent->held, 1);

    h.click(centreX(TEST_BAR_LOCK), centreY(TEST_BAR_LOCK));
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_ITEM_USED));
    EXPECT_EQ(invent->held, 0);
    EXPECT_EQ(heldItemVerb, 0);
    EXPECT_EQ(invent->heldView(), nullptr);
}

TEST_F(InterfaceTest, LockedPdaSaysAccessDeniedForSixtyTicksAndOpensNothing) {
    slideIn();
    storyFlags->set(FLAG_DRAWER_EMPTIED);
    h.click(460, 430);
    ASSERT_NE(accessDeniedPrint, nullptr);
    EXPECT_EQ(accessDeniedPrint->text, "Access Denied");
    EXPECT_EQ(currentUser->controls, 0);
    h.ticks(55);
    EXPECT_NE(accessDeniedPrint, nullptr);
    h.ticks(10);
    EXPECT_EQ(accessDeniedPrint, nullptr);
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(standInServiceCallCount(), 0);

    storyFlags->clear(FLAG_DRAWER_EMPTIED);
    h.click(460, 430);
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->name, "Web");
    EXPECT_EQ(interfaceBar->barShown, 0);
    EXPECT_EQ(interfaceBar->enabled, 0);
}

TEST_F(InterfaceTest, NewMailAlertBlinksAndARoomChangeTakesItDown) {
    interfaceBar->showPDAProp();
    ASSERT_NE(pdaProp, nullptr);
    EXPECT_EQ(interfaceBar->alertShown, 1);
    std::vector<int> cels{pdaProp->cel};
    for (int i = 0; i < 90; ++i) {
        h.ticks(1);
        if (pdaProp->cel != cels.back()) cels.push_back(pdaProp->cel);
    }
    EXPECT_EQ(cels, (std::vector<int>{0, 1, 2, 3, 1}));   // every 21 ticks; cel 0 not again
    gameObject->switchRoom(buildRoomNamed("RmTestBar"));
    EXPECT_EQ(pdaProp, nullptr);
    EXPECT_EQ(interfaceBar->alertShown, 0);
}

// ---------------------------------------------------------------- insets and the close-up

TEST_F(InterfaceTest, InsetExitClosesItFromInsideItsOwnFeatureWalk) {
    h.click(centreX(TEST_BAR_DRAWER), centreY(TEST_BAR_DRAWER));
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(inputMode, MODE_INSET);
    h.click(50, 200);   // just right of the west band: not an exit
    EXPECT_NE(currentInset, nullptr);
    h.rightClick(20, 200);   // only a left click closes
    EXPECT_NE(currentInset, nullptr);
    h.click(49, 200);
    EXPECT_EQ(currentInset, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_INSET_CLOSED));
    EXPECT_EQ(objDeferredCount(), 0);   // freed once the walk returned
    h.ticks(2);

    // Again through the south band, and a new inset right after.
    h.click(centreX(TEST_BAR_DRAWER), centreY(TEST_BAR_DRAWER));
    h.click(250, 380);
    EXPECT_EQ(currentInset, nullptr);
    h.click(centreX(TEST_BAR_DRAWER), centreY(TEST_BAR_DRAWER));
    EXPECT_NE(currentInset, nullptr);
    h.click(500, 100);
    EXPECT_EQ(currentInset, nullptr);
}

TEST_F(InterfaceTest, CloseUpReturnsToTheModeItCameFrom) {
    for (int mode : {MODE_NORMAL, MODE_TOOL_SCREEN}) {
        SCOPED_TRACE(mode);
        inputMode = mode;
        invInset->show(963, 0, 16, 512, 384);
        EXPECT_EQ(inputMode, MODE_INVENTORY_CLOSEUP);
        h.rightClick(250, 380);
        EXPECT_TRUE(invInset->isOpen());
        h.click(250, 380);
        EXPECT_FALSE(invInset->isOpen());
        EXPECT_EQ(inputMode, mode);
    }
    inputMode = MODE_NORMAL;

    // From the held item, and taken down with the bar at a room change.
    h.click(centreX(TEST_BAR_DESK), centreY(TEST_BAR_DESK));
    slideIn();
    clickBriefcase();
    clickShownItem();
    h.click(110, 440);
    EXPECT_TRUE(invInset->isOpen());
    EXPECT_EQ(invInset->picture->view, 963);
    gameObject->switchRoom(buildRoomNamed("RmTestBar"));
    EXPECT_FALSE(invInset->isOpen());
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_EQ(invent->held, 1);   // the hold outlives the bar
}

} // namespace
