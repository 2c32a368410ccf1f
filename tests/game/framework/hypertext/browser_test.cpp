// The browser on the demo data through the headless harness: its chrome,
// back and forward over the history, the home page and its links, leaving
// with and without a due report, and the online start page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/ovelink.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/reports.h"
#include "tests/support/demo_game_test.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/page_demo.h"
#include "tools/script/page_scenario.h"

namespace {

using namespace quorvane::mkdata;

// Returns the first object in puzzleObjects with that name, or null when the list is absent or
// holds none.
Object* keptNamed(const std::string& objectName) {
    if (!puzzleObjects) return nullptr;
    for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
        if (Object* e = n->element(); e && e->name == objectName) return e;
    return nullptr;
}

// The same search over the open host's own nodes, which hold the objects of the current screen.
Object* screenObjectNamed(const std::string& objectName) {
    if (!currentPuzzle) return nullptr;
    for (Node* n = currentPuzzle->firstNode(); n; n = n->next)
        if (Object* e = n->element(); e && e->name == objectName) return e;
    return nullptr;
}

// Collects the texts in list order, so the chrome test's expected order is the order in which the
// hints were added.
std::vector<std::string> hintTexts() {
    std::vector<std::string> texts;
    if (!puzzleObjects) return texts;
    for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
        if (auto* hint = dynamic_cast<HintFeature*>(n->element())) texts.push_back(hint->hintText);
    return texts;
}

// Counts only nodes that hold an element.
int historySize() {
    int n = 0;
    for (Node* node = screenHistory ? screenHistory->firstNode() : nullptr; node; node = node->next)
        n += node->element() != nullptr;
    return n;
}

// An HTML page answers with its page number, and any other screen with its history entry's tool
// number. Returns -1 when there is no host, no screen or no entry.
int shownTool() {
    ToolScreen* screen = currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr;
    if (!screen) return -1;
    if (auto* page = dynamic_cast<HTMLPage*>(screen)) return page->number;
    HistoryEntry* entry = screen->historyEntry.get();
    return entry ? entry->toolNumber : -1;
}

class BrowserTest : public DemoGameTest {
protected:
    // Flags are set after the test room is up and before the browser opens, so the browser opens
    // with them. The call logs are cleared so that only the browser's calls remain.
    void start(std::vector<int> flags = {}) {
        ASSERT_TRUE(bootDemo());
        registerPageTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestPages"));
        h.ticks(2);
        for (int f : flags) storyFlags->set(f);
        standInServiceCallsClear();
        ovelinkCallsClear();
        openBrowserHome();
        h.ticks(1);
        ASSERT_NE(currentPuzzle, nullptr);
    }

    void clickView(Object* object) {
        auto* view = dynamic_cast<View*>(object);
        ASSERT_NE(view, nullptr);
        // Clicks the middle of the view, then runs one tick so the click is handled.
        h.click(view->x + view->width / 2, view->y + view->height / 2);
        h.ticks(1);
    }

    void clickKept(const std::string& objectName) {
        Object* kept = keptNamed(objectName);
        ASSERT_NE(kept, nullptr) << objectName;
        clickView(kept);
    }

    // Opens a page the way a link does: the screen is cleared first.
    void openPage(int page) {
        // The host is disposed before the new page is built, as a link does. The assert then
        // checks that the page actually came up.
        currentPuzzle->dispose();
        new HTMLPage(page);
        h.ticks(1);
        ASSERT_EQ(shownTool(), page);
    }
};

TEST_F(BrowserTest, TheChromeStandsInItsPlacesWithItsHints) {
    start();
    struct Row {
        const char* name;
        int x, y, loop, cel;
    };
    const Row rows[] = {{"webback", 98, 19, WEB_LOOP_BACK, 2},  {"webfwd", 145, 19, WEB_LOOP_FORWARD, 2},
                        {"webhome", 51, 19, WEB_LOOP_HOME, 2},  {"webhelp", 192, 19, WEB_LOOP_HELP, 0},
                        {"webexit", 4, 19, WEB_LOOP_EXIT, 0},   {"comlink", 365, 383, WEB_LOOP_MAIL, 0},
                        {"ReportButton", 432, 383, WEB_LOOP_REPORT, 0}};
    for (const Row& row : rows) {
        auto* view = dynamic_cast<View*>(keptNamed(row.name));
        ASSERT_NE(view, nullptr) << row.name;
        EXPECT_EQ(view->x, row.x) << row.name;
        EXPECT_EQ(view->y, row.y) << row.name;
        EXPECT_EQ(view->loop, row.loop) << row.name;
        EXPECT_EQ(view->cel, row.cel) << row.name;   // home shows cel 2 on the home page
    }
    EXPECT_NE(keptNamed("globosanim"), nullptr);
    EXPECT_EQ(comlinkButton.get(), keptNamed("comlink"));
    EXPECT_EQ(static_cast<Object*>(reportButton.get()), keptNamed("ReportButton"));
    // Bit 0 of flags marks a hidden view, as for the comlink here and for webexit in the watch
    // test.
    EXPECT_TRUE(comlinkButton->flags & 1u);   // hidden on the home page
    EXPECT_EQ(hintTexts(),
              (std::vector<std::string>{"Access Previous Document", "Access Next Document",
                                        "Return to InteLink Homepage", "Online Help",
                                        "Disconnect from InteLink Network"}));
    EXPECT_EQ(shownTool(), TOOL_HOME_PAGE);
    EXPECT_EQ(pageState[1], HOME_HELP_PAGE);
}

TEST_F(BrowserTest, NoHintsWithTheHintsFlag) {
    // FLAG_WATCH_SCENE, set before opening, keeps every hint off.
    start({FLAG_WATCH_SCENE});
    EXPECT_TRUE(hintTexts().empty());
}

TEST_F(BrowserTest, BackAndForwardAreDisabledWithOnePageAndIgnoreClicks) {
    start();
    clickKept("webback");
    clickKept("webfwd");
    // A missing button yields -1 here and fails the comparison instead of dereferencing null.
    EXPECT_EQ(keptNamed("webback") ? static_cast<View*>(keptNamed("webback"))->cel : -1, BUTTON_DISABLED);
    EXPECT_EQ(static_cast<View*>(keptNamed("webfwd"))->cel, BUTTON_DISABLED);
    EXPECT_EQ(shownTool(), TOOL_HOME_PAGE);
    EXPECT_EQ(historySize(), 1);
}

TEST_F(BrowserTest, ANewPageAfterGoingBackDropsTheNewerEntries) {
    // Home, END and STYLES give 3 entries. Going back twice reaches home and forward returns to
    // END, all without adding entries.
    start();
    openPage(DEMO_PAGE_END);
    openPage(DEMO_PAGE_STYLES);
    EXPECT_EQ(historySize(), 3);
    clickKept("webback");
    EXPECT_EQ(shownTool(), DEMO_PAGE_END);
    clickKept("webback");
    EXPECT_EQ(shownTool(), TOOL_HOME_PAGE);
    EXPECT_EQ(historySize(), 3);   // going back adds nothing
    clickKept("webfwd");
    EXPECT_EQ(shownTool(), DEMO_PAGE_END);
    clickKept("webback");
    // Going back from END lands on home, the first of the three entries. Opening 92800 from there
    // drops END and STYLES, so home plus 92800 gives 2.
    openPage(92800);
    EXPECT_EQ(historySize(), 2);
    EXPECT_EQ(webState[5], 0);
    // Moving the pointer away and ticking lets the buttons redraw. Forward is disabled since no
    // newer entry is left, and back is up since home is older.
    h.move(0, 0);
    h.ticks(1);
    EXPECT_EQ(static_cast<View*>(keptNamed("webfwd"))->cel, BUTTON_DISABLED);
    EXPECT_EQ(static_cast<View*>(keptNamed("webback"))->cel, BUTTON_UP);
}

// The greeting script runs only on the first home page; a later return home has none.
TEST_F(BrowserTest, TheGreetingPlaysOnTheFirstHomePageOnly) {
    start();
    ASSERT_NE(currentPuzzle->currentScreen->script, nullptr);
    EXPECT_EQ(currentPuzzle->currentScreen->script->name, "homoscript");
    openPage(DEMO_PAGE_END);
    EXPECT_FALSE(comlinkButton->flags & 1u);   // hidden on the home page only
    clickKept("webhome");
    EXPECT_EQ(shownTool(), TOOL_HOME_PAGE);
    EXPECT_EQ(currentPuzzle->currentScreen->script, nullptr);
}

TEST_F(BrowserTest, HelpOpensTheHelpPageUnlessTheTargetWatchIsOpen) {
    start();
    clickKept("webhelp");
    EXPECT_EQ(shownTool(), HOME_HELP_PAGE);
    // The real watch, live: help does nothing, disconnect stops the feed
    // and leaves the host open with the watch's answers offered.
    currentPuzzle->dispose();
    // Builds the target watch screen directly, then waits up to 3000 ticks for webexit to lose its
    // hidden bit, which marks the feed as live.
    ASSERT_NE(makeScreen(TOOL_TARGET_WATCH, std::string()), nullptr);
    auto* exit = dynamic_cast<View*>(keptNamed("webexit"));
    ASSERT_NE(exit, nullptr);
    for (int i = 0; i < 3000 && (exit->flags & 1u); ++i) h.ticks(1);
    ASSERT_FALSE(exit->flags & 1u) << "the feed never went live";
    clickKept("webhelp");
    EXPECT_EQ(shownTool(), TOOL_TARGET_WATCH);
    // Disconnecting here keeps the host on the watch and offers its answers "kill" and "Nah". It
    // also removes the comlink button and hides webexit again.
    clickKept("webexit");
    EXPECT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(shownTool(), TOOL_TARGET_WATCH);
    EXPECT_NE(screenObjectNamed("kill"), nullptr);
    EXPECT_NE(screenObjectNamed("Nah"), nullptr);
    EXPECT_EQ(comlinkButton.get(), nullptr);
    EXPECT_TRUE(exit->flags & 1u);
}

// Disconnect with nothing due leaves; with a report due the box asks first,
// and each of its buttons works.
struct DisconnectCase {
    // Whether a report is due when disconnect is clicked.
    bool due;
    int boxButton;   // 1 report, 2 leave
    // Whether the host is expected to still be open at the end.
    bool stillOpen;
};
class DisconnectTest : public BrowserTest, public ::testing::WithParamInterface<DisconnectCase> {};

TEST_P(DisconnectTest, LeavesOrAsksAboutTheDueReport) {
    const DisconnectCase c = GetParam();
    start();
    if (c.due) pageState[0] = 37;   // a tool whose report form was never opened
    clickKept("webexit");
    if (c.due) {
        ASSERT_NE(reportBox.get(), nullptr);
        EXPECT_EQ(reportBox->x, 82);
        View* button = nullptr;
        // Picks the box button whose loop matches boxButton; the last match wins.
        for (Node* n = popupChildren->firstNode(); n; n = n->next)
            if (auto* v = dynamic_cast<PopupButton*>(n->element()); v && v->loop == c.boxButton) button = v;
        ASSERT_NE(button, nullptr);
        clickView(button);
        h.ticks(1);
        EXPECT_EQ(reportBox.get(), nullptr);
    }
    EXPECT_EQ(currentPuzzle != nullptr, c.stillOpen);
}

// Nothing due leaves at once. With a report due, the leave button (2) leaves, and the report
// button (1) keeps the host open.
INSTANTIATE_TEST_SUITE_P(Cases, DisconnectTest,
                         ::testing::Values(DisconnectCase{false, 0, false}, DisconnectCase{true, 2, false},
                                           DisconnectCase{true, 1, true}));

// The flash made on a page is kept by the mail button and listed as "linkflash". When the home
// page disposes it, the button's pointer becomes null rather than pointing at a deleted object.
TEST_F(BrowserTest, TheMailButtonForgetsItsFlashWhenTheFlashGoes) {
    start();
    openPage(DEMO_PAGE_END);
    webFlashComlink();
    auto* mail = dynamic_cast<ComlinkButton*>(comlinkButton.get());
    ASSERT_NE(mail, nullptr);
    LinkFlash* flash = mail->flash.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(keptNamed("linkflash"), flash);
    clickKept("webhome");   // the home page disposes the flash
    EXPECT_EQ(mail->flash.get(), nullptr);
    h.ticks(3);
    webFlashComlink();   // hidden on the home page: no flash
    EXPECT_EQ(mail->flash.get(), nullptr);
}

struct LinkCase {
    const char* link;
    int tool;
};
class HomeLinkTest : public BrowserTest, public ::testing::WithParamInterface<LinkCase> {};

// A link's press takes several ticks, so 20 are run before checking the screen. The data page's
// first visit comes with a sound, and its cialink leads to 99002.
TEST_P(HomeLinkTest, OpensItsScreenAfterItsPress) {
    const LinkCase c = GetParam();
    start();
    clickView(screenObjectNamed(c.link));
    h.ticks(20);
    EXPECT_EQ(shownTool(), c.tool);
    if (c.tool == TOOL_DATA_PAGE) {
        auto* data = dynamic_cast<DataPage*>(currentPuzzle->currentScreen.get());
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->sound, nullptr);   // the first visit's greeting
        clickView(screenObjectNamed("cialink"));
        EXPECT_EQ(shownTool(), 99002);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, HomeLinkTest,
                         ::testing::Values(LinkCase{"datalink", TOOL_DATA_PAGE}, LinkCase{"notelink", NEWS_PAGE}));

// The home page's links stand on its page: beside each, on its outer side,
// the page shows (the two on the right stood past a narrower page's edge).
TEST_F(BrowserTest, TheHomePageLinksStandOnItsPage) {
    start();
    // The colour at 256,200 is taken as the page colour.
    const uint16_t page = h.pixel(256, 200);
    for (const char* link : {"travellink", "datalink", "notelink"}) {
        auto* view = dynamic_cast<View*>(screenObjectNamed(link));
        ASSERT_NE(view, nullptr) << link;
        // A link left of 256 is checked 3 pixels to its left. Any other link is checked 2 pixels
        // past its right edge. Both checks are at mid height.
        const int outside = view->x < 256 ? view->x - 3 : view->x + view->width + 2;
        EXPECT_EQ(h.pixel(outside, view->y + view->height / 2), page) << link;
    }
}

// The travel link: with the online component its start page goes out on
// the configured host; without it a box says so. Play goes on either way.
class TravelLinkTest : public BrowserTest, public ::testing::WithParamInterface<bool> {};

// Online, exactly one process starts with the host's forward address, the start page URL-encoded
// as site and an empty cd. Offline, nothing starts and a single box appears. Either way the home
// page stays shown.
TEST_P(TravelLinkTest, GoesOnlineOnlyWithTheOnlineComponent) {
    const bool online = GetParam();
    h.settings().set("QUORVANE_ONLINE_HOST", "forward.example.org");
    h.settings().set("QUORVANE_ONLINE_OPENER", "/usr/bin/xdg-open");
    start(online ? std::vector<int>{FLAG_ONLINE} : std::vector<int>{});
    h.clearBoxes();
    clickView(screenObjectNamed("travellink"));
    h.ticks(20);
    const auto& starts = h.headless().processes().starts();
    if (online) {
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args, std::vector<std::string>{"https://forward.example.org/forward.cgi?site=https%3A%2F%2F"
                                                           "forward.example.org%2Fkiv1.html&cd="});
    } else {
        EXPECT_TRUE(starts.empty());
        EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"No online component available."});
    }
    EXPECT_EQ(shownTool(), TOOL_HOME_PAGE);
}

INSTANTIATE_TEST_SUITE_P(Online, TravelLinkTest, ::testing::Bool());

// After the browser is closed, "Yellow" opens a single document page. FLAG_DOCUMENT_OPEN is set
// while it is open and cleared by its close.
TEST_F(BrowserTest, YellowShowsOnePageAndMarksItselfOpen) {
    start();
    currentPuzzle->close();
    h.ticks(1);
    openDocumentPage(DEMO_PAGE_END);
    h.ticks(1);
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->name, "Yellow");
    EXPECT_EQ(shownTool(), DEMO_PAGE_END);
    EXPECT_TRUE(storyFlags->test(FLAG_DOCUMENT_OPEN));
    currentPuzzle->close();
    h.ticks(1);
    EXPECT_FALSE(storyFlags->test(FLAG_DOCUMENT_OPEN));
}

} // namespace
