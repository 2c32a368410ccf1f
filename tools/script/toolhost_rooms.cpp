/*
 * Builds the tool-host test room "RmTestTools" and registers the scenario expectations "host",
 * "screen" and "state". A normal-verb click on the room's terminal calls openTestToolHost, which
 * makes a TestHost whose client is the current room and puts TestScreenOne in it. Screen buttons
 * move between the two screens through changeScreen and makeTestScreen. The slider, the popup's
 * close button and the room's cue set story flags 761, 762 and 760 for scenarios to check.
 */
#include "tools/script/toolhost_rooms.h"

#include <sstream>

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/toolhost/widgets.h"
#include "tools/mkdata/interface_demo.h"
#include "tools/mkdata/toolhost_demo.h"
#include "tools/script/scenario_table.h"

namespace {

using namespace quorvane::mkdata;

// Declared ahead because changeScreen, which the screens' buttons call, builds screen classes that
// are defined after it.
void makeTestScreen(int toolNumber);

// A screen button that runs a function when pressed and released over it.
class TestButton : public ScreenButton {
public:
    // The lambdas passed in capture nothing, so they convert to this plain function pointer; the
    // button starts in its BUTTON_UP cel.
    TestButton(const char* buttonName, ToolRect r, void (*act)()) : run(act) {
        name = buttonName;
        initView(r.x, r.y, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, BUTTON_UP);
    }
    void action() override { run(); }
    // action calls this without a check, so it must not be null.
    void (*run)();
};

// The host's exit button closes whatever host is current and does nothing when none is up.
class TestExitButton : public IntrPuzzButton {
public:
    TestExitButton() {
        name = "exit";
        initView(TEST_TOOLS_EXIT.x, TEST_TOOLS_EXIT.y, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, BUTTON_UP);
    }
    void action() override {
        if (currentPuzzle) currentPuzzle->close();
    }
};

class TestSlider : public Slider {
public:
    TestSlider() {
        const ToolRect r = TEST_TOOLS_SLIDER;
        init(r.x, r.y, r.width, r.height, DEMO_TOOL_VIEW, DEMO_TOOL_KNOB_LOOP);
    }
    // The base slider handles the event first, so the check sees the value it just set. Once the
    // value is above 0 the flag is set, and it stays set even if the slider goes back to 0. The
    // base's return value passes through unchanged.
    int onEvent(EventRecord* event) override {
        const int taken = Slider::onEvent(event);
        if (value > 0 && storyFlags) storyFlags->set(TEST_FLAG_SLIDER_MOVED);
        return taken;
    }
};

class TestPopupClose : public PopupButton {
public:
    TestPopupClose() {
        name = "popupclose";
        view = DEMO_TOOL_VIEW;
        loop = DEMO_TOOL_BUTTON_LOOP;
        init(TEST_TOOLS_PANEL_CLOSE_DX, TEST_TOOLS_PANEL_CLOSE_DY);
    }
    // Disposes the current popup, if any, and sets flag 762 even when there was none.
    void action() override {
        if (PopupPanel* panel = currentPopup.get()) panel->dispose();
        if (storyFlags) storyFlags->set(TEST_FLAG_POPUP_CLOSED);
    }
};

class TestPopup : public PopupPanel {
public:
    TestPopup() {
        name = "testpopup";
        view = DEMO_TOOL_VIEW;
        loop = DEMO_TOOL_PANEL_LOOP;
        init(TEST_TOOLS_PANEL_X, TEST_TOOLS_PANEL_Y);
        new TestPopupClose;
    }
};

// Leaves the screen on display for another, in the one order every screen
// change follows.
void changeScreen(int toolNumber) {
    if (!currentPuzzle) return;
    // The shown screen saves its state before the dispose, while it still exists, and only then is
    // the next screen built.
    if (ToolScreen* screen = currentPuzzle->currentScreen.get()) screen->saveState();
    currentPuzzle->dispose();
    makeTestScreen(toolNumber);
}

class TestScreenOne : public ToolScreen {
public:
    TestScreenOne() {
        name = "testscreen1";
        init(TEST_TOOL_FIRST);
        // Next leaves screen 41 for 42 through changeScreen; popup opens a TestPopup over this
        // screen without leaving it.
        new TestButton("next", TEST_TOOLS_NEXT, [] { changeScreen(TEST_TOOL_SECOND); });
        new TestButton("popup", TEST_TOOLS_POPUP, [] { new TestPopup; });
        new TestSlider;
        const ToolRect r = TEST_TOOLS_NEXT;
        new HintFeature(r.x, r.y, r.width, r.height, TEST_TOOLS_HINT);
    }
};

class TestScreenTwo : public ToolScreen {
public:
    TestScreenTwo() {
        name = "testscreen2";
        init(TEST_TOOL_SECOND);
        // Back uses the same rectangle as next on the first screen, so one click point goes
        // forward on screen 41 and back on screen 42.
        new TestButton("back", TEST_TOOLS_NEXT, [] {
            // With no history or no entry the button does nothing and webState is left as it was.
            HistoryEntry* entry = screenHistory ? screenHistory->back() : nullptr;
            if (!entry) return;
            // Word 7 is set to 1 only on a back press that has somewhere to go, so a scenario can
            // check it with expect state webState 7 1.
            webState[7] = 1;
            changeScreen(entry->toolNumber);
        });
    }
};

// Any tool number other than 41 and 42 builds no screen.
void makeTestScreen(int toolNumber) {
    if (toolNumber == TEST_TOOL_FIRST) new TestScreenOne;
    else if (toolNumber == TEST_TOOL_SECOND) new TestScreenTwo;
}

class TestHost : public IntrPuzz {
public:
    // The caller becomes the host's client; openTestToolHost passes the current room, whose cue
    // sets flag 760.
    explicit TestHost(Object* caller) {
        name = "TestHost";
        init(DEMO_TOOL_PICTURE);
        client = caller;
        new TestExitButton;
    }
};

class TerminalFeature : public Feature {
public:
    TerminalFeature() {
        name = "Terminal";
        const ToolRect r = TEST_TOOLS_TERMINAL;
        setRect(r.x, r.y, r.width, r.height);
        addVerb(VERB_NORMAL);
    }
    // Only the normal verb is taken (returns 1); other verbs return 0 and are left to others.
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        openTestToolHost();
        return 1;
    }
};

class ToolsRoom : public Room {
public:
    ToolsRoom() { name = "RmTestTools"; }
    // Picture, interface bar and terminal are set up first, and input is unblocked last, once the
    // room can take clicks.
    void init() override {
        Room::init();
        drawPic(DEMO_INTERFACE_ROOM_PICTURE);
        if (interfaceBar) interfaceBar->roomEntered();
        new TerminalFeature;
        gameObject->unblockInput();
    }
    void cue() override {
        if (storyFlags) storyFlags->set(TEST_FLAG_HOST_CLOSED);
    }
};

Room* makeToolsRoom() { return new ToolsRoom; }

} // namespace

void registerToolHostTestRooms() { registerRoom("RmTestTools", makeToolsRoom, false); }

// The host is made before its first screen.
void openTestToolHost() {
    new TestHost(currentRoom);
    new TestScreenOne;
}

namespace {

// On bad arguments it puts the message in found and returns false; otherwise it fills wanted and
// found in the same form and returns true, e.g. wanted "screen 42" against found "screen 41" while
// the first screen is up.
bool expectToolHost(const std::string& what, const std::string& arg, std::string& wanted, std::string& found) {
    if (what == "host") {
        if (arg.empty()) {
            found = "expect host needs a name (or none)";
            return false;
        }
        wanted = "host " + arg;
        found = "host " + (currentPuzzle ? currentPuzzle->name : std::string("none"));
        return true;
    }
    if (what == "screen") {
        long n = 0;
        std::istringstream in(arg);
        std::string extra;
        // A number followed by any further word is rejected: "41 x" fails.
        if (!(in >> n) || (in >> extra)) {
            found = "expect screen needs a tool number";
            return false;
        }
        wanted = "screen " + std::to_string(n);
        ToolScreen* screen = currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr;
        HistoryEntry* entry = screen ? screen->historyEntry.get() : nullptr;
        found = entry ? "screen " + std::to_string(entry->toolNumber) : std::string("no screen entry");
        return true;
    }
    // state pageState|webState I N
    std::istringstream in(arg);
    std::string array, extra;
    long index = -1, value = 0;
    // The index must fit the array named: "webState 7 1" needs 7 below WEB_STATE_WORDS.
    if (!(in >> array >> index >> value) || (in >> extra) || (array != "pageState" && array != "webState") ||
        index < 0 || index >= (array == "pageState" ? PAGE_STATE_WORDS : WEB_STATE_WORDS)) {
        found = "expect state needs pageState or webState, a word index and a value";
        return false;
    }
    const int32_t now = array == "pageState" ? pageState[index] : webState[index];
    wanted = array + "[" + std::to_string(index) + "] " + std::to_string(value);
    found = array + "[" + std::to_string(index) + "] " + std::to_string(now);
    return true;
}

bool expectHost(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    return expectToolHost("host", args, wanted, found);
}
bool expectScreen(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    return expectToolHost("screen", args, wanted, found);
}
bool expectState(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    return expectToolHost("state", args, wanted, found);
}

} // namespace

namespace quorvane {

void registerToolHostScenario(ScenarioTable& table) {
    registerToolHostTestRooms();
    table.addExpectation("host", expectHost);
    table.addExpectation("screen", expectScreen);
    table.addExpectation("state", expectState);
}

} // namespace quorvane
