/*
 * Builds a test room whose terminal opens a page host, and adds the scenario words that click and
 * check hypertext pages. registerPageScenario first registers the room "RmTestPages" and a factory
 * that answers the map-tool screen class with TestToolScreen, then adds "click link", "expect
 * page" and "expect online". Clicking the terminal with the normal verb runs openTestPageHost,
 * which puts a PageTestHost over the current room and then an HTMLPage. clickLink finds a link
 * among the current HTML file's runs by its text, expectPage reads the page shown by the current
 * host, and expectOnline reads the recorded ovelink calls.
 */
#include "tools/script/page_scenario.h"

#include <string>

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/ovelink.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/hyper_objects.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/interface_demo.h"
#include "tools/mkdata/page_demo.h"
#include "tools/script/scenario_table.h"

namespace {

using namespace quorvane::mkdata;

// The host takes the room it opens over as its client.
class PageTestHost : public IntrPuzz {
public:
    explicit PageTestHost(Object* room) {
        name = "PageTestHost";
        init(DEMO_PAGE_HOST_PICTURE);
        client = room;
    }
};

// What the factory builds for a "PUZZMAPTOOL" link in these scenarios.
class TestToolScreen : public ToolScreen {
public:
    // Setting TEST_FLAG_TOOL_OPENED lets a scenario check that the factory really built this
    // screen; with no storyFlags nothing is marked.
    TestToolScreen() {
        name = "TestToolScreen";
        init(26);
        if (storyFlags) storyFlags->set(TEST_FLAG_TOOL_OPENED);
    }
};

// The factory's int argument is ignored; each call builds a new screen.
ToolScreen* makeTestToolScreen(int) { return new TestToolScreen; }

class PageTerminal : public Feature {
public:
    PageTerminal() {
        name = "PageTerminal";
        const PageTestRect r = TEST_PAGES_TERMINAL;
        setRect(r.x, r.y, r.width, r.height);
        addVerb(VERB_NORMAL);
    }
    // Returns 1 only for VERB_NORMAL, after opening the host at DEMO_PAGE_START; any other verb
    // returns 0.
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        openTestPageHost(DEMO_PAGE_START);
        return 1;
    }
};

class PagesRoom : public Room {
public:
    PagesRoom() { name = "RmTestPages"; }
    // Input is unblocked last, after the picture, interface bar and terminal are up.
    void init() override {
        Room::init();
        drawPic(DEMO_INTERFACE_ROOM_PICTURE);
        if (interfaceBar) interfaceBar->roomEntered();
        new PageTerminal;
        gameObject->unblockInput();
    }
};

// Trims outer spaces, then drops one pair of double quotes only when both ends have one: `  "Home"
// ` gives `Home`, while `"Home` stays as it is.
std::string unquoted(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return text;
}

// The first run whose text matches exactly is clicked; a missing link counts as a failed
// expectation but returns true so the script carries on, and only empty text is an error.
bool clickLink(quorvane::ScenarioRun& run, const std::string& args) {
    const std::string text = unquoted(args);
    if (text.empty()) return run.error("click link needs the link's text");
    quorvane::Harness* game = run.game();
    if (!game) return false;
    List* runs = currentHTMLFile ? currentHTMLFile->runs : nullptr;
    for (Node* n = runs ? runs->firstNode() : nullptr; n; n = n->next) {
        auto* print = dynamic_cast<HyperPrint*>(n->element());
        if (!print || print->text != text) continue;
        // Clicks the run's middle: x 100 and width 40 give 120.
        game->click(print->x + print->size.width / 2, print->y + print->size.height / 2);
        return true;
    }
    run.failed("a link \"" + text + "\" on the page", "none");
    return true;
}

// Any screen that is not an HTMLPage, or no open host, reads as "page none".
bool expectPage(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    const std::string arg = unquoted(args);
    long n = 0;
    if (arg != "none" && !quorvane::scenarioInt(arg, n)) {
        found = "expect page needs a page number or none";
        return false;
    }
    wanted = "page " + arg;
    ToolScreen* screen = currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr;
    auto* page = dynamic_cast<HTMLPage*>(screen);
    found = page ? "page " + std::to_string(page->number) : "page none";
    return true;
}

bool expectOnline(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    const std::string arg = unquoted(args);
    if (arg.empty()) {
        found = "expect online needs an address or none";
        return false;
    }
    wanted = "online " + arg;
    found = "online none";
    const std::string opened = "openPage ";
    for (const std::string& call : ovelinkCalls())
        if (call.compare(0, opened.size(), opened) == 0) found = "online " + call.substr(opened.size(), call.rfind(' ') - opened.size());
    return true;
}

} // namespace

void registerPageTestRooms() {
    registerRoom("RmTestPages", []() -> Room* { return new PagesRoom; }, false);
    registerScreen(ScreenClass::MapTool, makeTestToolScreen);
}

void openTestPageHost(int page) {
    new PageTestHost(currentRoom);
    new HTMLPage(page);
}

namespace quorvane {

// Registering the scenario also registers the test room and the tool screen factory.
void registerPageScenario(ScenarioTable& table) {
    registerPageTestRooms();
    table.addCommand("click link", clickLink);
    table.addExpectation("page", expectPage);
    table.addExpectation("online", expectOnline);
}

} // namespace quorvane
