// The screen objects of the tool host: pictures, props and actors drawn in
// the host's plane, hotspots, and the press rule every kind of button shares.
#include <string>
#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/ats.h"
#include "game/framework/toolhost/actor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/toolhost/widgets.h"
#include "tests/game/framework/toolhost/toolhost_fixture.h"
#include "tools/mkdata/toolhost_demo.h"

namespace {

using namespace quorvane::mkdata;

// ---------------------------------------------------------------- buttons

class PressCounter : public ScreenButton {
public:
    // Each counter overrides only action(), so the press rule under test is the one its base class
    // supplies: screen, kept or popup.
    void action() override { ++actions; }
    int actions = 0;
};
class KeptPressCounter : public IntrPuzzButton {
public:
    void action() override { ++actions; }
    int actions = 0;
};
class PopupPressCounter : public PopupButton {
public:
    void action() override { ++actions; }
    int actions = 0;
};

// One button of each kind at (60, 200) on the demo view (60 x 30).
struct AnyButton {
    // Pairs a button's view with its own counter so one loop can drive all three kinds.
    View* view;
    int* actions;
};

TEST_F(ToolHostTest, ButtonsPressMoveOffReleaseDisabledHiddenControlsOff) {
    openHost();
    auto* screenButton = new PressCounter;
    screenButton->initView(60, 200, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, 0);
    auto* keptButton = new KeptPressCounter;
    keptButton->initView(60, 200, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, 0);
    auto* panel = new PopupPanel;
    panel->view = DEMO_TOOL_VIEW;
    panel->loop = DEMO_TOOL_PANEL_LOOP;
    panel->init(40, 150);
    auto* popupButton = new PopupPressCounter;
    popupButton->view = DEMO_TOOL_VIEW;
    popupButton->loop = DEMO_TOOL_BUTTON_LOOP;
    // The panel's origin is (40, 150), so this offset of (20, 50) places the popup button at (60,
    // 200), over the other two.
    popupButton->init(20, 50);
    const AnyButton buttons[] = {{screenButton, &screenButton->actions},
                                 {keptButton, &keptButton->actions},
                                 {popupButton, &popupButton->actions}};
    // With the button 60 x 30 at (60, 200), x 90 and y 215 lie inside it and x 300 lies outside.
    const int on = 90, onY = 215, off = 300;

    struct Step {
        int type, x;
    };
    struct Case {
        const char* what;
        int startCel;
        bool hide;
        bool controls;
        std::vector<Step> steps;
        int actions;
        int endCel[3];   // screen, kept, popup
    };
    // A start cel of 2 is the disabled case. A pressed button that is then hidden drops back to
    // cel 0 on the screen kind but keeps cel 1 on the kept and popup kinds. EVENT_NONE steps carry
    // only a position.
    const Case cases[] = {
        {"press and release", 0, false, true, {{EVENT_LEFT_DOWN, on}, {EVENT_LEFT_UP, on}}, 1, {0, 0, 0}},
        {"press, move off, release", 0, false, true,
         {{EVENT_LEFT_DOWN, on}, {EVENT_NONE, off}, {EVENT_LEFT_UP, on}}, 0, {0, 0, 0}},
        {"disabled", 2, false, true, {{EVENT_LEFT_DOWN, on}, {EVENT_LEFT_UP, on}}, 0, {2, 2, 2}},
        {"pressed, then hidden", 1, true, true, {{EVENT_NONE, on}}, 0, {0, 1, 1}},
        {"controls off", 0, false, false, {{EVENT_LEFT_DOWN, on}, {EVENT_LEFT_UP, on}}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t b = 0; b < 3; ++b) {
            SCOPED_TRACE(b);
            View* button = buttons[b].view;
            *buttons[b].actions = 0;
            // Each pass resets the counter, cel, visibility and controls, so one case cannot leak
            // into the next. The show() at the end undoes any hide.
            button->setCel(c.startCel);
            if (c.hide) button->hide();
            currentUser->setControls(c.controls ? 1 : 0);
            for (const Step& s : c.steps) offer(*button, s.type, s.x, onY);
            EXPECT_EQ(*buttons[b].actions, c.actions);
            EXPECT_EQ(button->cel, c.endCel[b]);
            button->show();
        }
    }
    // Controls are turned back on, and the panel, never closed by a button, is disposed.
    currentUser->setControls(1);
    panel->dispose();
}

// ---------------------------------------------------------------- screen objects

TEST_F(ToolHostTest, ScreenViewDrawsInTheHostPlaneAndRefusesMissingFrames) {
    openHost();
    auto* view = new ScreenView;
    view->initView(10, 20, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 3);
    ASSERT_NE(view->sprite, nullptr);
    // The sprite lands in the host's plane, the width of 20 comes from the frame, and the new view
    // goes to the head of the host's list.
    EXPECT_EQ(view->sprite->plane, currentPuzzle->plane);
    EXPECT_EQ(view->right - view->left + 1, 20);
    EXPECT_EQ(currentPuzzle->firstNode()->element(), view);

    struct Missing {
        int loop, cel;
    };
    // Loop 9, cel 4 of a loop whose last cel is 3, and loop -1 each leave the view without a
    // sprite. Each also raises exactly one box, because the boxes are cleared before every try.
    for (Missing m : {Missing{9, 0}, Missing{DEMO_TOOL_PROP_LOOP, 4}, Missing{-1, 0}}) {
        h.clearBoxes();
        auto* broken = new ScreenView;
        broken->initView(10, 20, DEMO_TOOL_VIEW, m.loop, m.cel);
        EXPECT_EQ(broken->sprite, nullptr);
        EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Couldn't create sprite in View::draw()"});
    }
}

TEST_F(ToolHostTest, PropAndActorWaitForTheirIntervals) {
    openHost();
    auto* prop = new ScreenProp;
    prop->initView(10, 20, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    prop->attachCycler(new Forward(prop));
    // A prop steps its cycler only when more than 10 ticks have passed since its last step. At
    // clock 10 nothing changes, and at 11 it moves to cel 1.
    gameClock = 10;
    prop->doit();
    EXPECT_EQ(prop->cel, 0);
    gameClock = 11;   // more than 10 ticks after 0
    prop->doit();
    EXPECT_EQ(prop->cel, 1);
    EXPECT_EQ(prop->lastStepTick, 11u);

    auto* actor = new Actor;
    actor->initView(100, 100, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    actor->setStep(5, 5);
    actor->attachMover(new MoveTo(200, 100, actor, nullptr));
    // An actor moves only after more than 6 ticks. At 6 it stays at 100, at 7 it takes one 5-pixel
    // step to 105, and at 13, 6 ticks later, it stays.
    gameClock = 6;
    actor->doit();
    EXPECT_EQ(actor->x, 100);
    gameClock = 7;
    actor->doit();
    EXPECT_EQ(actor->x, 105);
    gameClock = 13;
    actor->doit();
    EXPECT_EQ(actor->x, 105);
}

TEST_F(ToolHostTest, EndLoopShowsItsLastCel) {
    openHost();
    auto* prop = new ScreenProp;
    prop->initView(10, 20, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 2);
    // Starting at cel 2, one step at clock 20 reaches the last cel, 3. The EndLoop then detaches,
    // and the sprite shows that frame.
    prop->attachCycler(new EndLoop(prop, nullptr));
    gameClock = 20;
    prop->doit();
    EXPECT_EQ(prop->cel, 3);
    EXPECT_EQ(prop->cycler, nullptr);
    EXPECT_EQ(prop->sprite->image, atsFrame(prop->viewData, DEMO_TOOL_PROP_LOOP, 3));
}

class CountingHotspot : public ScreenHotspot {
public:
    int actOnVerb(int) override { return ++acts; }
    int acts = 0;
};

TEST_F(ToolHostTest, ScreenHotspotTakesOnlyEventsInsideItsRectangle) {
    openHost();
    auto* spot = new CountingHotspot;
    // The rectangle covers x 300 to 349 and y 200 to 239, so (349, 239) is the last point inside
    // and (350, 220) falls just outside.
    spot->setRect(300, 200, 50, 40);
    EXPECT_EQ(currentPuzzle->firstNode()->element(), spot);
    struct Case {
        int x, y, taken;
    };
    for (Case c : {Case{300, 200, 1}, Case{349, 239, 1}, Case{350, 220, 0}, Case{10, 10, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        spot->acts = 0;
        EXPECT_EQ(offer(*currentPuzzle, EVENT_LEFT_UP, c.x, c.y), c.taken);
        EXPECT_EQ(spot->acts, c.taken);
    }
}

} // namespace
