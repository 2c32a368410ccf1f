// The tool-screen host, its screens and history, the screen objects,
// widgets and popup panels, on the demo data through the headless harness:
// the host draws in a real engine plane and input takes the game's own path.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/actor.h"
#include "game/framework/ambient.h"
#include "game/framework/cycle.h"
#include "game/framework/feature.h"
#include "game/framework/flags.h"
#include "game/framework/game.h"
#include "game/framework/inset.h"
#include "game/framework/movie.h"
#include "game/framework/intrface.h"
#include "game/framework/intrpuzz.h"
#include "game/framework/popup.h"
#include "game/framework/print.h"
#include "game/framework/room_registry.h"
#include "game/framework/screen_objects.h"
#include "game/framework/services.h"
#include "game/framework/sound_objects.h"
#include "game/framework/tool_screen.h"
#include "game/framework/user.h"
#include "game/framework/widgets.h"
#include "game/hypertext/mail.h"
#include "tests/support/demo_game_test.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/sound_demo.h"
#include "tools/mkdata/toolhost_demo.h"
#include "tools/script/toolhost_rooms.h"

namespace {

using platform::MsgKind;
using namespace quorvane::mkdata;

// Integer halving rounds down, so a rectangle at x 300 that is 51 wide gives 325; the tests use
// these to click the middle of the test room's named areas.
int centreX(ToolRect r) { return r.x + r.width / 2; }
int centreY(ToolRect r) { return r.y + r.height / 2; }

// A screen that only registers its tool number (or page name).
class NumberedScreen : public ToolScreen {
public:
    // All registration happens in the base init, so `new NumberedScreen(n)` alone makes the screen
    // current; the tests never delete the result themselves and expect the host's currentScreen to
    // hold it.
    explicit NumberedScreen(int toolNumber) { init(toolNumber); }
    // The page-name variant leaves pageState[0] alone, stores PAGE_BY_NAME as the tool number and
    // cuts the name to MAX_PAGE_NAME characters.
    explicit NumberedScreen(const std::string& page) { initPage(page); }
};

// Counts its cues; may run something when cued.
class CueCounter : public Object {
public:
    CueCounter() { name = "CueCounter"; }
    // Counts first and runs the hook after, so a hook that closes the host still sees the cue
    // counted.
    void cue() override {
        ++cues;
        if (onCue) onCue();
    }
    int cues = 0;
    // A plain function pointer, so only a lambda without captures fits; that is why the closing
    // hook reaches the host through the global currentPuzzle.
    void (*onCue)() = nullptr;
};

class ToolHostTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
        registerToolHostTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestTools"));
        h.ticks(2);
        standInServiceCallsClear();
        h.clearBoxes();
    }

    // An ASSERT inside a helper returns only from the helper, so a test that goes on after a
    // failed open would then meet a null currentPuzzle.
    void openHost() {
        openTestToolHost();
        ASSERT_NE(currentPuzzle, nullptr);
    }

    // Moves the current screen on: saveState, clear, the next screen.
    static ToolScreen* nextScreen(int toolNumber) {
        // saveState must come before dispose, because dispose clears the screen whose state is
        // being saved.
        currentPuzzle->currentScreen->saveState();
        currentPuzzle->dispose();
        // The new screen registers itself with the host and history, the same way the game's own
        // next-screen path does.
        return new NumberedScreen(toolNumber);
    }

    void press(int x, int y) { h.mouse(MsgKind::LButtonDown, x, y); }
    void release(int x, int y) { h.mouse(MsgKind::LButtonUp, x, y); }

    // An event handed straight to one object, as the host's walk hands it.
    static int offer(Object& target, int type, int x, int y) {
        // The record starts zeroed so only x and y carry meaning. The event kind is read from the
        // global eventType, which is why that is set before onEvent is called.
        EventRecord event{};
        event.x = x;
        event.y = y;
        eventType = type;
        // The guard stays in scope until onEvent returns, which matches how the host's walk treats
        // the object it is running.
        ObjectRun run(&target);
        // A nonzero result means the object took the event; the tests compare it with 0 and 1.
        return target.onEvent(&event);
    }

    // Newest first: after screens 1, 2 and 3 on top of 41 this gives {3, 2, 1, 41}. Nodes with no
    // element are skipped.
    static std::vector<int> historyNumbers() {
        std::vector<int> numbers;
        for (Node* n = screenHistory->firstNode(); n; n = n->next)
            if (auto* e = static_cast<HistoryEntry*>(n->element())) numbers.push_back(e->toolNumber);
        return numbers;
    }
    // -1 stands for "no current entry", so a test can tell an empty history apart from a real tool
    // number.
    static int currentNumber() {
        HistoryEntry* e = screenHistory->current();
        return e ? e->toolNumber : -1;
    }
};

// ---------------------------------------------------------------- history

TEST_F(ToolHostTest, HistoryBackAndForward) {
    openHost();   // the first test screen: tool 41
    nextScreen(1);
    nextScreen(2);
    nextScreen(3);
    EXPECT_EQ(historyNumbers(), (std::vector<int>{3, 2, 1, 41}));
    EXPECT_EQ(currentNumber(), 3);

    // Back twice, then forward once: the middle entry.
    EXPECT_EQ(screenHistory->back()->toolNumber, 2);
    // The second back() moves from 2 to 1; each call returns the entry that becomes current.
    EXPECT_EQ(screenHistory->back()->toolNumber, 1);
    // forward() goes back toward the newer entries, so from 1 it lands on 2 again.
    EXPECT_EQ(screenHistory->forward()->toolNumber, 2);

    // A new screen after going back drops the newer entries.
    nextScreen(7);
    // Going back to 2 and then building 7 drops entry 3. The new entry goes on top of the current
    // one, not on top of the old newest entry.
    EXPECT_EQ(historyNumbers(), (std::vector<int>{7, 2, 1, 41}));
    EXPECT_EQ(currentNumber(), 7);
    // Set by hand so the test can see forward() clear webState[5] when there is nothing newer,
    // while it returns null.
    webState[5] = 1;
    EXPECT_EQ(screenHistory->forward(), nullptr);
    EXPECT_EQ(webState[5], 0);

    // Back from the oldest: the back flag goes and there is nothing.
    while (screenHistory->back()) {}
    // The loop stops when back() returns null, which leaves the oldest entry, 41, current.
    EXPECT_EQ(currentNumber(), 41);
    // Preset so the clearing is visible: back() from the oldest entry returns null, clears
    // webState[6] and leaves the current entry where it was.
    webState[6] = 1;
    EXPECT_EQ(screenHistory->back(), nullptr);
    EXPECT_EQ(webState[6], 0);
    EXPECT_EQ(currentNumber(), 41);
    // findByNumber searches every kept entry, whichever one is current. Entry 3 was dropped when 7
    // was built, so it is not found.
    EXPECT_EQ(screenHistory->findByNumber(2)->toolNumber, 2);
    EXPECT_EQ(screenHistory->findByNumber(3), nullptr);
}

// back() from 1 returns entry 41. Building tool 41 again must take that same entry object instead
// of pushing a new one, so the history stays {1, 41}.
TEST_F(ToolHostTest, RebuildingFromTheHistoryReusesTheEntry) {
    openHost();
    nextScreen(1);
    HistoryEntry* back = screenHistory->back();
    ASSERT_NE(back, nullptr);
    // Preset so the test can see the rebuild clear webState[7].
    webState[7] = 1;
    ToolScreen* rebuilt = nextScreen(back->toolNumber);
    EXPECT_EQ(rebuilt->historyEntry.get(), back);
    EXPECT_EQ(webState[7], 0);
    EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 41}));
    EXPECT_EQ(webState[6], 0);   // the oldest is current
}

// ---------------------------------------------------------------- ToolScreen.init

TEST_F(ToolHostTest, ScreenInitReportCodeHelpPageAndEntry) {
    // Each case lists what pageState holds afterwards, given that it was preset to 7 and 1234
    // before the screen was built.
    struct Case {
        int toolNumber;
        int reportCode;   // pageState[0] afterwards, from 7
        int helpPage;     // pageState[1] afterwards, from 1234
        bool entry;
    };
    // Only 41 and 26 write their own number as the report code; the other numbers leave 7. Tool 61
    // is the only one that gets no history entry, and the only one that leaves the help page at
    // 1234. Every other case resets the help page to DEFAULT_HELP_PAGE.
    const Case cases[] = {
        {41, 41, DEFAULT_HELP_PAGE, true},   {0, 7, DEFAULT_HELP_PAGE, true},
        {24, 7, DEFAULT_HELP_PAGE, true},    {27, 7, DEFAULT_HELP_PAGE, true},
        {30, 7, DEFAULT_HELP_PAGE, true},    {49, 7, DEFAULT_HELP_PAGE, true},
        {10100, 7, DEFAULT_HELP_PAGE, true}, {61, 7, 1234, false},
        {26, 26, DEFAULT_HELP_PAGE, true},
    };
    openHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolNumber);
        // The presets are written again on every pass, so each case is judged alone and is not
        // affected by the case before it.
        pageState[0] = 7;
        pageState[1] = 1234;
        // Counted before the build, so the check below is exactly "one more entry", or "no more"
        // for tool 61.
        const int entries = screenHistory->count();
        ToolScreen* screen = nextScreen(c.toolNumber);
        EXPECT_EQ(pageState[0], c.reportCode);
        EXPECT_EQ(pageState[1], c.helpPage);
        EXPECT_EQ(screen->historyEntry.get() != nullptr, c.entry);
        EXPECT_EQ(screenHistory->count(), entries + (c.entry ? 1 : 0));
        EXPECT_EQ(currentPuzzle->currentScreen.get(), screen);
    }
    // A page opened by name keeps the report code and its name.
    pageState[0] = 7;
    // Disposed without saveState, because only the new page's own registration is under test here.
    currentPuzzle->dispose();
    // 300 characters go in, and only MAX_PAGE_NAME of them are kept in the entry.
    auto* page = new NumberedScreen(std::string(300, 'p'));
    EXPECT_EQ(pageState[0], 7);
    EXPECT_EQ(page->historyEntry->toolNumber, PAGE_BY_NAME);
    EXPECT_EQ(page->historyEntry->pageName, std::string(MAX_PAGE_NAME, 'p'));
}

// ---------------------------------------------------------------- IntrPuzzTimer

TEST_F(ToolHostTest, TimerCountsWholeSecondBoundaries) {
    openHost();
    auto* client = new CueCounter;
    auto* timer = new IntrPuzzTimer;
    // The timer counts whole-second boundaries crossed, not elapsed ticks.
    timer->setSeconds(2, client);
    // A new timer joins the end of the host's member list, not the front.
    EXPECT_EQ(currentPuzzle->lastNode()->element(), timer);   // the end of the host
    // The expectations agree with seconds of 60 ticks. 119 is stamped in second 1; 150 and 179 lie
    // in second 2, which is only one boundary, so there is no cue yet.
    const uint32_t clocks[] = {119, 150, 179};                 // second 1: stamped, then waiting
    for (uint32_t clock : clocks) {
        gameClock = clock;
        timer->doit();
    }
    EXPECT_EQ(client->cues, 0);
    // At 180 the clock reaches second 3, the second boundary, and the timer cues even though only
    // 61 ticks have passed, well under 120.
    gameClock = 180;   // second 3: two boundaries crossed, 61 ticks after the first run
    timer->doit();
    EXPECT_EQ(client->cues, 1);
    // After it cues, the timer disposes itself and leaves the host at once; the object itself is
    // freed later, through deathList.
    EXPECT_TRUE(timer->inDeathList());
    EXPECT_EQ(currentPuzzle->indexOf(timer), -1);
    // One tick lets the deferred deletion run. The client belongs to no list, so the test destroys
    // it by hand.
    h.ticks(1);
    objDestroy(client);
}

TEST_F(ToolHostTest, TimerRunsAllThreeCountersInOnePass) {
    openHost();
    auto* client = new CueCounter;
    auto* timer = new IntrPuzzTimer;
    // The tick counter stamps its start on its first doit, here at clock 100.
    gameClock = 100;
    timer->setTicks(3, client);
    timer->doit();   // stamps the ticks
    // No client is passed, so the cycles counter cues the client that setTicks set.
    timer->setCycles(1);
    // At 103 three ticks have passed, so the ticks counter also runs out in the same doit. It
    // cannot cue a second time because the first cue forgot the client.
    gameClock = 103;
    timer->doit();   // the cycles cue; the ticks still count down in this pass
    EXPECT_EQ(timer->cycles, 0);
    EXPECT_EQ(timer->ticks, 0);
    EXPECT_EQ(client->cues, 1);   // the first cue forgot the client
    h.ticks(1);
    objDestroy(client);
}

TEST_F(ToolHostTest, TimerWhoseClientClosesTheHost) {
    openHost();
    auto* client = new CueCounter;
    // The client closes the host from inside the timer's own doit, while the host's member walk is
    // still running.
    client->onCue = [] { currentPuzzle->close(); };
    (new IntrPuzzTimer)->setCycles(2, client);
    // Four ticks are more than the two cycles need, so the timer has fired and the close has
    // finished.
    h.ticks(4);
    EXPECT_EQ(client->cues, 1);
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_HOST_CLOSED));
    // Nothing is left waiting for deferred deletion: both the timer and the host's members were
    // freed after the walk ended.
    EXPECT_EQ(objDeferredCount(), 0);
    objDestroy(client);
}

// ---------------------------------------------------------------- buttons

class PressCounter : public ScreenButton {
public:
    // Each counter overrides only action(), so the press, move-off and release logic under test is
    // that of its base class.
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
    // The three button classes share only View, so each case keeps the view together with a
    // pointer to its own counter.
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
    // The panel must be open before the popup button is built, because the popup button's position
    // counts from the panel's origin.
    panel->init(40, 150);
    auto* popupButton = new PopupPressCounter;
    popupButton->view = DEMO_TOOL_VIEW;
    popupButton->loop = DEMO_TOOL_BUTTON_LOOP;
    // (20, 50) from the panel at (40, 150) puts this button at (60, 200), on top of the other two.
    popupButton->init(20, 50);
    const AnyButton buttons[] = {{screenButton, &screenButton->actions},
                                 {keptButton, &keptButton->actions},
                                 {popupButton, &popupButton->actions}};
    // The button is 60 x 30 at (60, 200), so x 90 and y 215 are inside it and x 300 is outside.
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
    // Cel 2 means disabled and cel 1 means pressed. After a hide, only the screen button goes back
    // to cel 0; the kept and popup buttons stay at cel 1.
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
            // The cel, visibility and controls are set again for each button, so no button
            // inherits the state left by the previous one.
            button->setCel(c.startCel);
            if (c.hide) button->hide();
            currentUser->setControls(c.controls ? 1 : 0);
            for (const Step& s : c.steps) offer(*button, s.type, s.x, onY);
            EXPECT_EQ(*buttons[b].actions, c.actions);
            EXPECT_EQ(button->cel, c.endCel[b]);
            // Shown again even when it was never hidden, so the next case starts with a visible
            // button.
            button->show();
        }
    }
    // Controls are turned back on because the last case left them off.
    currentUser->setControls(1);
    panel->dispose();
}

// ---------------------------------------------------------------- widgets

TEST_F(ToolHostTest, SliderStepsValuesAndDrag) {
    openHost();
    // The screen is rebuilt as tool 41 so the slider joins a fresh screen with no other members.
    currentPuzzle->dispose();
    new NumberedScreen(41);
    auto* slider = new Slider;
    slider->init(100, 300, 142, 16, DEMO_TOOL_VIEW, DEMO_TOOL_KNOB_LOOP);
    // The width is 142; the values below agree with (x - 100) / 23, rounded down.
    EXPECT_EQ(slider->step, 23);
    Marker* knob = slider->knob.get();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->x, 100);

    // Pressing at the left edge is not on the slider.
    EXPECT_EQ(offer(*slider, EVENT_LEFT_DOWN, 100, 308), 0);
    // Not dragging afterwards, so a later move cannot shift the knob.
    EXPECT_EQ(slider->dragging, 0);

    std::vector<int> values;
    // Pressing at each x and then releasing gives one value per column from 101 to 240.
    for (int x = 101; x <= 240; ++x) {
        offer(*slider, EVENT_LEFT_DOWN, x, 308);
        values.push_back(slider->value);
        offer(*slider, EVENT_LEFT_UP, x, 308);
    }
    EXPECT_EQ(values.front(), 0);
    // x 240 is 140 pixels in, and 140 / 23 rounds down to 6, the top value.
    EXPECT_EQ(values.back(), 6);
    EXPECT_EQ(values[22], 1);   // x 123: 23 pixels in

    // Held: the knob follows; a release off the slider ends the drag.
    offer(*slider, EVENT_LEFT_DOWN, 150, 308);
    // EVENT_NONE while the button is held counts as a drag move: the knob goes to x 200, which is
    // 100 pixels in, so the value is 100 / 23 = 4.
    offer(*slider, EVENT_NONE, 200, 308);
    EXPECT_EQ(knob->x, 200);
    EXPECT_EQ(slider->value, 4);
    // A release off the slider is not taken (result 0), but it still ends the drag.
    EXPECT_EQ(offer(*slider, EVENT_LEFT_UP, 400, 100), 0);
    EXPECT_EQ(slider->dragging, 0);
    // With the drag ended, a move does not touch the knob.
    offer(*slider, EVENT_NONE, 120, 308);
    EXPECT_EQ(knob->x, 200);

    // Disposing the slider takes its knob.
    slider->dispose();
    // The knob is not on its own; it goes into deathList together with its slider.
    EXPECT_TRUE(knob->inDeathList());
}

TEST_F(ToolHostTest, OverlappingHintsPrintAndEraseTheirOwnText) {
    openHost();
    // Left covers x 50 to 149 and right covers x 120 to 219, both at y 100 to 149, so they overlap
    // on x 120 to 149.
    auto* left = new HintFeature(50, 100, 100, 50, "Left hint.");
    auto* right = new HintFeature(120, 100, 100, 50, "Right hint.");
    // The temporary string lasts until the end of this statement. The constructor keeps only
    // MAX_HINT_TEXT of its 400 characters.
    auto* kept = new IntrPuzzHintFeature(400, 300, 50, 50, std::string(400, 'k').c_str());
    EXPECT_EQ(currentPuzzle->lastNode()->element(), right);   // hints join the end
    EXPECT_EQ(puzzleObjects->lastNode()->element(), kept);
    EXPECT_EQ(kept->hintText.size(), MAX_HINT_TEXT);

    h.move(130, 120);   // over both
    h.ticks(2);
    EXPECT_TRUE(left->hintPrint->shown());
    EXPECT_TRUE(right->hintPrint->shown());
    EXPECT_EQ(left->hintPrint->text, "Left hint.");
    // Every hint prints at the fixed HINT_X and HINT_Y, wherever its own area is.
    EXPECT_EQ(left->hintPrint->x, HINT_X);
    EXPECT_EQ(left->hintPrint->y, HINT_Y);

    // x 200 is past the left hint's last column, 149, so only its print is erased.
    h.move(200, 120);   // right one only
    h.ticks(2);
    EXPECT_FALSE(left->hintPrint->shown());
    EXPECT_TRUE(right->hintPrint->shown());

    // x 149 and y 149 are the last column and row of the left hint, so they count as inside it.
    h.move(149, 149);   // the left one's corner, edges included
    h.ticks(2);
    EXPECT_TRUE(left->hintPrint->shown());

    // A screen change drops the screen's hints and keeps the kept one.
    nextScreen(5);
    // One tick lets the old screen's hints finish going before the host's members are counted.
    h.ticks(1);
    EXPECT_NE(puzzleObjects->indexOf(kept), -1);
    EXPECT_EQ(currentPuzzle->count(), 1);   // only the new screen
}

// A tool's state record, kept in puzzleObjects while the host is open.
class ToolRecord : public Object {
public:
    // The record puts itself in puzzleObjects and not on a screen. Its name is what
    // hasPuzzleObject looks for.
    ToolRecord() {
        name = "mapinfo";
        puzzleObjects->add(this);
    }
};

TEST_F(ToolHostTest, KeptObjectsOutliveScreensAndMarkedMembersGo) {
    openHost();
    auto* view = new IntrPuzzView;
    view->initView(200, 400, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    // The kept view goes to the front of puzzleObjects, while hints and timers join the end of
    // their lists.
    EXPECT_EQ(puzzleObjects->firstNode()->element(), view);
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 0);
    new ToolRecord;
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 1);

    auto* marked = new ScreenView;
    marked->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    // The name "delete" is what makes disposeMarked pick this view and leave the unnamed one.
    marked->name = "delete";
    auto* kept = new ScreenView;
    kept->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    currentPuzzle->disposeMarked();
    EXPECT_TRUE(marked->inDeathList());
    EXPECT_FALSE(kept->inDeathList());

    nextScreen(5);
    h.ticks(1);
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 1);
    EXPECT_NE(puzzleObjects->indexOf(view), -1);
    // The kept view keeps its sprite through the screen change, not just its place in the list.
    EXPECT_NE(view->sprite, nullptr);

    currentPuzzle->close();
    // Closing the host takes puzzleObjects with it, and the records go too.
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 0);   // the records go with the host
}

// ---------------------------------------------------------------- screen objects

TEST_F(ToolHostTest, ScreenViewDrawsInTheHostPlaneAndRefusesMissingFrames) {
    openHost();
    auto* view = new ScreenView;
    // Cel 3 of this loop is 20 pixels wide: right minus left plus one.
    view->initView(10, 20, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 3);
    ASSERT_NE(view->sprite, nullptr);
    EXPECT_EQ(view->sprite->plane, currentPuzzle->plane);
    EXPECT_EQ(view->right - view->left + 1, 20);
    // New screen views go to the front of the host's list.
    EXPECT_EQ(currentPuzzle->firstNode()->element(), view);

    struct Missing {
        int loop, cel;
    };
    // Each case is an out-of-range loop, a cel past the last (3) or a negative loop. Each one
    // leaves the sprite null and shows one message.
    for (Missing m : {Missing{9, 0}, Missing{DEMO_TOOL_PROP_LOOP, 4}, Missing{-1, 0}}) {
        // Cleared every pass, so each case has to produce its own single message.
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
    // With its last step at 0, a doit at clock 10 does not step yet.
    gameClock = 10;
    prop->doit();
    EXPECT_EQ(prop->cel, 0);
    gameClock = 11;   // more than 10 ticks after 0
    prop->doit();
    EXPECT_EQ(prop->cel, 1);
    // The step time is stamped from the clock, so the next step has to wait a full interval again.
    EXPECT_EQ(prop->lastStepTick, 11u);

    auto* actor = new Actor;
    actor->initView(100, 100, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    actor->setStep(5, 5);
    actor->attachMover(new MoveTo(200, 100, actor, nullptr));
    // From 0, clock 6 does not move the actor and clock 7 moves it one 5-pixel step. At 13, only 6
    // ticks after 7, it waits again.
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
    // From cel 2, a single doit at clock 20 reaches the last cel, 3, and the cycler lets go of the
    // prop.
    prop->attachCycler(new EndLoop(prop, nullptr));
    gameClock = 20;
    prop->doit();
    EXPECT_EQ(prop->cel, 3);
    EXPECT_EQ(prop->cycler, nullptr);
    // The sprite shows frame 3 itself, not just the cel number.
    EXPECT_EQ(prop->sprite->image, atsFrame(prop->viewData, DEMO_TOOL_PROP_LOOP, 3));
}

class CountingHotspot : public ScreenHotspot {
public:
    // Returns the new count, so the first act returns 1, which the host passes on as "taken".
    int actOnVerb(int) override { return ++acts; }
    int acts = 0;
};

TEST_F(ToolHostTest, ScreenHotspotTakesOnlyEventsInsideItsRectangle) {
    openHost();
    auto* spot = new CountingHotspot;
    // 50 x 40 at (300, 200) covers x 300 to 349 and y 200 to 239; x 350 is just past the right
    // edge.
    spot->setRect(300, 200, 50, 40);
    EXPECT_EQ(currentPuzzle->firstNode()->element(), spot);
    struct Case {
        int x, y, taken;
    };
    for (Case c : {Case{300, 200, 1}, Case{349, 239, 1}, Case{350, 220, 0}, Case{10, 10, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        spot->acts = 0;
        // The event goes to the whole host, which hands it on to the hotspot.
        EXPECT_EQ(offer(*currentPuzzle, EVENT_LEFT_UP, c.x, c.y), c.taken);
        EXPECT_EQ(spot->acts, c.taken);
    }
}

// ---------------------------------------------------------------- popups

TEST_F(ToolHostTest, PopupTakesEveryEventAndPlacesChildrenFromItsOrigin) {
    openHost();
    h.click(centreX(TEST_TOOLS_POPUP), centreY(TEST_TOOLS_POPUP));
    ASSERT_NE(currentPopup.get(), nullptr);
    // While a popup is open, the host sends every event to the popup and nothing to the screen.
    EXPECT_EQ(currentPuzzle->routing, ROUTE_POPUP);
    auto* close = dynamic_cast<PopupButton*>(popupChildren->at(0));
    ASSERT_NE(close, nullptr);
    // Children are placed from the panel's origin plus their own offsets.
    EXPECT_EQ(close->x, TEST_TOOLS_PANEL_X + TEST_TOOLS_PANEL_CLOSE_DX);
    EXPECT_EQ(close->y, TEST_TOOLS_PANEL_Y + TEST_TOOLS_PANEL_CLOSE_DY);

    // Outside the panel: neither the screen's button nor the kept exit.
    h.click(centreX(TEST_TOOLS_NEXT) - 20, centreY(TEST_TOOLS_NEXT));
    // Not even the kept exit button gets a click while the popup holds the routing.
    h.click(centreX(TEST_TOOLS_EXIT), centreY(TEST_TOOLS_EXIT));
    h.ticks(1);
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_FIRST);

    // Its own button closes it; the screen takes events again.
    h.click(close->x + 10, close->y + 10);
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_POPUP_CLOSED));
    // Routing returns to the screen at once, but the popup's objects go only after a tick.
    EXPECT_EQ(currentPuzzle->routing, 0);
    h.ticks(1);
    EXPECT_EQ(currentPopup.get(), nullptr);
    EXPECT_EQ(popupChildren.get(), nullptr);
    h.click(centreX(TEST_TOOLS_NEXT), centreY(TEST_TOOLS_NEXT));
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_SECOND);
}

TEST_F(ToolHostTest, ClosingTheHostTakesAnOpenPopup) {
    openHost();
    h.click(centreX(TEST_TOOLS_POPUP), centreY(TEST_TOOLS_POPUP));
    ASSERT_NE(currentPopup.get(), nullptr);
    // The popup is still open when the host closes.
    currentPuzzle->close();
    h.ticks(1);
    EXPECT_EQ(currentPopup.get(), nullptr);
    EXPECT_EQ(popupChildren.get(), nullptr);
    EXPECT_EQ(objDeferredCount(), 0);
}

// ---------------------------------------------------------------- opening and closing

TEST_F(ToolHostTest, CloseRestoresModeHoverListPlaneSoundAndCuesTheClient) {
    // The room's hover list and plane are kept so the test can check that close gives back these
    // exact ones.
    HotspotList* roomHover = hotspots;
    const int roomPlane = gameObject->background;
    ambientSound->playNumberFor(DEMO_SOUND_EFFECT, nullptr);
    ambientSound->loops = 0;
    gameMusic->playNumber(DEMO_SOUND_SONG);
    // Starting from inset mode shows that close restores the mode that was there before, not plain
    // normal mode.
    inputMode = MODE_INSET;   // as from an inset

    openHost();
    EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
    EXPECT_EQ(currentPuzzle->savedSound, DEMO_SOUND_EFFECT);
    EXPECT_EQ(currentPuzzle->savedMusic, DEMO_SOUND_SONG);
    EXPECT_FALSE(ambientSound->isPlaying());
    EXPECT_FALSE(gameMusic->isPlaying());
    EXPECT_NE(hotspots, roomHover);
    EXPECT_EQ(hotspots, puzzleHotspots);
    EXPECT_NE(gameObject->background, roomPlane);
    // While the host is open, the engine's current plane is the host's own plane.
    EXPECT_EQ(backCurrentPlane, currentPuzzle->plane);
    EXPECT_FALSE(interfaceBar->enabled);

    currentPuzzle->close();
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_INSET);
    EXPECT_EQ(hotspots, roomHover);
    EXPECT_EQ(gameObject->background, roomPlane);
    EXPECT_EQ(backCurrentPlane, roomPlane);
    EXPECT_TRUE(ambientSound->isPlaying());
    EXPECT_EQ(ambientSound->number, DEMO_SOUND_EFFECT);
    EXPECT_TRUE(gameMusic->isPlaying());
    EXPECT_TRUE(interfaceBar->enabled);
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_HOST_CLOSED));
    EXPECT_EQ(screenHistory, nullptr);
    EXPECT_EQ(puzzleObjects, nullptr);
    // Set back by hand, because close restored the inset mode this test set up.
    inputMode = MODE_NORMAL;
    h.ticks(1);
    EXPECT_EQ(objDeferredCount(), 0);
    // The room's own hotspot works again.
    h.click(centreX(TEST_TOOLS_TERMINAL), centreY(TEST_TOOLS_TERMINAL));
    EXPECT_NE(currentPuzzle, nullptr);
}

TEST_F(ToolHostTest, CloseRestartsAStreamedAmbientAndTheOpeningLoop) {
    // The result is 1 when the stream started.
    ASSERT_EQ(ambientSound->playStream(DEMO_TOOL_STREAM, nullptr), 1);
    openHost();
    EXPECT_TRUE(currentPuzzle->savedSoundStreamed);
    EXPECT_FALSE(ambientSound->isPlaying());
    currentPuzzle->close();
    EXPECT_TRUE(ambientSound->isPlaying());
    EXPECT_EQ(ambientSound->source, SOUND_FROM_STREAM);
    EXPECT_EQ(ambientSound->number, DEMO_TOOL_STREAM);

    // In the opening the loop is asked for again, with the room as client;
    // the demo data makes the movie up, and a playing movie holds the
    // ambient track back until it ends.
    currentRoom->name = "Rm1270";
    gameObject->barOverride = 1;
    openHost();
    // Controls are turned off before the close, so the test can see the opening-loop close turn
    // them back on.
    currentUser->setControls(0);
    currentPuzzle->close();
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(gameMovie->movieName, "1271.avi");
    EXPECT_EQ(gameMovie->ambientNumber, DEMO_TOOL_STREAM);
    // The movie is detached from its client and stopped so the next open starts with no movie.
    gameMovie->client = nullptr;
    gameMovie->stop();
    gameMovie->movieName.clear();

    // With flag 133 the opening's loop stays off.
    storyFlags->set(FLAG_OPENING_LOOP_OFF);
    openHost();
    currentPuzzle->close();
    EXPECT_EQ(gameMovie->movieName, "");
    gameObject->barOverride = 0;
    currentRoom->name = "RmTestTools";
}

// The newest mail of the inbox, when it is a video mail.
const VideoMail* newestVideoMail() {
    // A newest mail that is not a video mail gives null, just like an empty inbox.
    return mailInbox && mailInbox->firstNode() ? dynamic_cast<VideoMail*>(mailInbox->firstNode()->element())
                                               : nullptr;
}

TEST_F(ToolHostTest, StoryRulesRunInOrderWhenTheHostCloses) {
    struct Case {
        const char* room;
        std::vector<int> flags;
        bool teleconference;            // the delayed video mail was sent
        const char* handOver;           // the script attached, or the room it switched to
        std::vector<int> setAfter;
        std::vector<int> clearAfter;
    };
    // In order: the teleconference mail is sent only without 589 and sets 589 and 224; 21 with 22
    // and 45 with 648 hand over to Rm90003; 46 alone does nothing; in Rm93020, 648 attaches
    // ToHeliTransfer; and in any room, 648 is cleared.
    const Case cases[] = {
        {"RmTestTools", {13, 8}, true, nullptr, {589, 224}, {}},
        {"RmTestTools", {13, 589}, false, nullptr, {}, {}},
        {"Rm90000", {21, 22}, false, "Rm90003", {}, {}},
        {"Rm90001", {45, 648}, false, "Rm90003", {}, {648}},
        {"Rm90000", {46}, false, nullptr, {}, {}},
        {"Rm93020", {648}, false, "ToHeliTransfer", {}, {648}},
        {"RmTestTools", {648, 21, 22}, false, nullptr, {}, {648}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.flags.front()));
        // Every flag the table touches is cleared first, so no case inherits flags from the one
        // before.
        for (int f : {8, 13, 21, 22, 45, 46, 224, 589, 648}) storyFlags->clear(f);
        for (int f : c.flags) storyFlags->set(f);
        currentRoom->name = c.room;
        // The inbox is emptied so that any video mail found afterwards was sent by this close.
        mailInbox->dispose();
        openHost();
        currentPuzzle->close();
        // goToScript switches at once; ToHeliTransfer plays its movie first.
        const std::string script = currentRoom->script ? currentRoom->script->name : "";
        if (!c.handOver) {
            EXPECT_EQ(currentRoom->name, c.room);
            EXPECT_EQ(script, "");
        } else if (std::string(c.handOver) == "ToHeliTransfer") {
            EXPECT_EQ(script, c.handOver);
            EXPECT_EQ(gameMovie->movieName, "93003.avi");
            // The script, the movie client and the movie are all dropped so the next case starts
            // from a quiet room.
            currentRoom->attachScript(nullptr);
            gameMovie->client = nullptr;
            gameMovie->stop();
        } else {
            EXPECT_EQ(currentRoom->name, c.handOver);
        }
        const VideoMail* mail = newestVideoMail();
        EXPECT_EQ(mail != nullptr, c.teleconference);
        if (mail && c.teleconference) {
            EXPECT_EQ(mail->subject, "Teleconference: Reze, Zuduz M.");
            EXPECT_EQ(mail->movie, "100.avi");
            EXPECT_EQ(mail->delay, 20 * 60);
        }
        for (int f : c.setAfter) EXPECT_TRUE(storyFlags->test(f)) << f;
        for (int f : c.clearAfter) EXPECT_FALSE(storyFlags->test(f)) << f;
        // One tick lets the objects freed by this close go before the next open.
        h.ticks(1);
    }
    currentRoom->name = "RmTestTools";
}

TEST_F(ToolHostTest, TheMapSongStopsAndRestartsThroughTheEngine) {
    mapSong.handle = musPlay(DEMO_SOUND_SONG, 60, 0, 100, 0, -1, nullptr);
    mapSong.track = DEMO_SOUND_SONG;
    ASSERT_GE(mapSong.handle, 0);
    currentRoom->name = "Rm1000";
    // The handle is kept because close restarts the song under a new handle; the old one must show
    // as stopped.
    const int before = mapSong.handle;
    openHost();
    EXPECT_EQ(currentPuzzle->savedMusic, DEMO_SOUND_SONG);
    EXPECT_EQ(musSongResource(before), -1);   // stopped
    currentPuzzle->close();
    EXPECT_GE(mapSong.handle, 0);
    EXPECT_EQ(musSongResource(mapSong.handle), DEMO_SOUND_SONG);
    EXPECT_EQ(mapSong.track, DEMO_SOUND_SONG);
    // The map song comes back through the engine, not through gameMusic.
    EXPECT_FALSE(gameMusic->isPlaying());
    musStop(mapSong.handle);
    // mapSong is reset so later tests do not find a song that has already been stopped.
    mapSong = MapSong{};
    currentRoom->name = "RmTestTools";
}

TEST_F(ToolHostTest, NoFreePlaneEndsTheGameOrderly) {
    const int spare = backOpenPlane(-1, ShortRect{0, 0, 479, 511});   // both planes now in use
    ASSERT_GE(spare, 0);
    openHost();
    // -1 means the host got no plane. The test expects the open to carry on anyway, not to abort.
    EXPECT_EQ(currentPuzzle->plane, -1);
    // The screen's views then find no plane either; the caller goes on.
    ASSERT_FALSE(h.boxTexts().empty());
    EXPECT_EQ(h.boxTexts().front(), "Fatal: cannot make a valid buffer, IntrPuzz::drawPic");
    EXPECT_TRUE(appQuitRequested());
    // The extra plane is released so the next test finds the usual free plane.
    backClosePlane(spare);
}

// ---------------------------------------------------------------- deletion hazards

class CloseAndLeaveButton : public ScreenButton {
public:
    // The close and the room switch both happen inside the button's action, while the click is
    // still being handled.
    void action() override {
        currentPuzzle->close();
        gameObject->switchRoom(buildRoomNamed("RmTestTools"));
    }
};

TEST_F(ToolHostTest, ButtonThatClosesTheHostAndSwitchesRoom) {
    openHost();
    auto* button = new CloseAndLeaveButton;
    button->initView(300, 100, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, 0);
    // (310, 110) lies inside the button at (300, 100).
    h.click(310, 110);
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_EQ(h.roomName(), "RmTestTools");
    h.ticks(2);
    // Two ticks free everything that the close and the switch left waiting.
    EXPECT_EQ(objDeferredCount(), 0);
    h.click(centreX(TEST_TOOLS_TERMINAL), centreY(TEST_TOOLS_TERMINAL));
    EXPECT_NE(currentPuzzle, nullptr);
}

TEST_F(ToolHostTest, ButtonsThatReplaceTheirOwnScreenAndCloseTheHost) {
    // This host is opened through the room's terminal, the way a player opens it.
    h.click(centreX(TEST_TOOLS_TERMINAL), centreY(TEST_TOOLS_TERMINAL));   // the room's terminal
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->name, "TestHost");
    // "next" clears the screen holding it and builds the second; "back"
    // does the same through the history.
    h.click(centreX(TEST_TOOLS_NEXT), centreY(TEST_TOOLS_NEXT));
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_SECOND);
    // The second tool writes its own number as the report code.
    EXPECT_EQ(pageState[0], TEST_TOOL_SECOND);
    h.click(centreX(TEST_TOOLS_NEXT), centreY(TEST_TOOLS_NEXT));
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_FIRST);
    // Going back reuses the first entry, so the history still holds two entries.
    EXPECT_EQ(screenHistory->count(), 2);
    h.ticks(2);
    // The kept exit button closes the host from inside puzzleObjects' walk.
    h.click(centreX(TEST_TOOLS_EXIT), centreY(TEST_TOOLS_EXIT));
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    h.ticks(2);
    EXPECT_EQ(objDeferredCount(), 0);
}

// A member whose doit clears the whole screen: the walk goes on over the
// removed current and next members.
class ScreenClearingProp : public ScreenProp {
public:
    // Runs the prop's own doit first, then clears the screen that holds it.
    void doit() override {
        ScreenProp::doit();
        // The check skips the clear when the host is already gone.
        if (currentPuzzle) currentPuzzle->dispose();
    }
};

// A button that disposes itself and then changes the host's picture, whose
// first step empties deathList while the button's action still runs.
class RepaintingButton : public ScreenButton {
public:
    void action() override {
        // The button disposes itself before drawPic runs, so this object is already in deathList
        // when drawPic empties that list.
        dispose();
        currentPuzzle->drawPic(DEMO_TOOL_PICTURE);
        name = "repainted";   // still alive here
    }
};

TEST_F(ToolHostTest, EmptyingDeathListMidTickSparesTheRunningObject) {
    openHost();
    auto* button = new RepaintingButton;
    button->initView(300, 100, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, 0);
    h.click(310, 110);
    // After drawPic, the host's plane is the game's background plane.
    EXPECT_EQ(currentPuzzle->plane, gameObject->background);
    EXPECT_EQ(objDeferredCount(), 0);   // deleted once the click was handled
}

TEST_F(ToolHostTest, MemberWalksSurviveRemovalOfCurrentAndNextMember) {
    openHost();
    // New views go to the front, so the walk meets first, then clearing, then last. Clearing
    // removes itself and the next member, last.
    auto* last = new ScreenProp;
    last->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    auto* clearing = new ScreenClearingProp;
    clearing->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    auto* first = new ScreenProp;
    first->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    h.ticks(2);
    // The walk ends with nothing left on the screen and nothing waiting to be freed.
    EXPECT_TRUE(currentPuzzle->isEmpty());
    EXPECT_EQ(objDeferredCount(), 0);
}

} // namespace
