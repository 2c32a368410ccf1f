// Pages on screen, on the demo data through the headless harness: the page
// host of the page scenarios, real page resources, input by the game's own
// path.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/ovelink.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/reports.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/hyper_objects.h"
#include "game/framework/hypertext/typewriter.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/page_demo.h"
#include "tools/mkdata/sound_demo.h"
#include "tools/script/page_scenario.h"

namespace {

using namespace quorvane::mkdata;

const std::filesystem::path kGoldenFile = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "pages.txt";

// What a page shows, run by run: text, place, colour and style.
using RunRecord = std::tuple<std::string, int, int, uint32_t, uint32_t>;

std::vector<RunRecord> shownRuns() {
    std::vector<RunRecord> runs;
    if (!currentHTMLFile) return runs;
    for (Node* n = currentHTMLFile->runs->firstNode(); n; n = n->next)
        if (auto* run = dynamic_cast<HyperPrint*>(n->element()))
            runs.emplace_back(run->text, run->x, run->y, run->colour, run->style);
    return runs;
}

std::vector<std::string> linkTargets() {
    std::vector<std::string> targets;
    if (!currentHTMLFile) return targets;
    for (Node* n = currentHTMLFile->links->firstNode(); n; n = n->next)
        if (auto* link = dynamic_cast<HyperFeature*>(n->element())) targets.push_back(link->target);
    return targets;
}

HyperPrint* runNamed(const std::string& text) {
    if (!currentHTMLFile) return nullptr;
    for (Node* n = currentHTMLFile->runs->firstNode(); n; n = n->next)
        if (auto* run = dynamic_cast<HyperPrint*>(n->element()); run && run->text == text) return run;
    return nullptr;
}

int shownPage() {
    auto* page = currentPuzzle ? dynamic_cast<HTMLPage*>(currentPuzzle->currentScreen.get()) : nullptr;
    return page ? page->number : -1;
}

class PagesTest : public DemoGameTest {
protected:
    void start() {
        ASSERT_TRUE(bootDemo());
        registerPageTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestPages"));
        h.ticks(2);
        standInServiceCallsClear();
        ovelinkCallsClear();
    }

    void open(int page) {
        openTestPageHost(page);
        h.ticks(1);
        ASSERT_EQ(shownPage(), page);
    }

    // Clicks the middle of a page's run.
    void clickRun(const std::string& text) {
        HyperPrint* run = runNamed(text);
        ASSERT_NE(run, nullptr) << text;
        h.click(run->x + run->size.width / 2, run->y + run->size.height / 2);
    }

    // Pixels of the play area that are not the host's white.
    int inkedPixels() {
        int inked = 0;
        for (uint16_t p : h.playArea()) inked += p != 0x7FFF;
        return inked;
    }
};

TEST_F(PagesTest, APageByNumberAndRebuiltFromItsNameMatch) {
    start();
    open(DEMO_PAGE_START);
    const auto runs = shownRuns();
    const auto links = linkTargets();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(links.size(), 5u);
    ASSERT_NE(screenHistory->current(), nullptr);
    EXPECT_EQ(screenHistory->current()->pageName, std::to_string(DEMO_PAGE_START));

    currentPuzzle->dispose();
    webState[7] = 1;   // the history entry is rebuilt, not added
    makeScreen(PAGE_BY_NAME, std::to_string(DEMO_PAGE_START) + ".HTM");
    h.ticks(1);
    EXPECT_EQ(shownPage(), DEMO_PAGE_START);
    EXPECT_EQ(shownRuns(), runs);
    EXPECT_EQ(linkTargets(), links);
}

// Styled runs, headings, a rule, visited, unvisited and NO_COLOR links, a
// still picture and a marquee, against golden/pages.txt.
TEST_F(PagesTest, TheStylesPageLooksAsItDid) {
    start();
    open(DEMO_PAGE_START);
    new VisitedPage(DEMO_PAGE_END);
    currentPuzzle->dispose();
    new HTMLPage(DEMO_PAGE_STYLES);
    h.ticks(7);
    ASSERT_EQ(shownPage(), DEMO_PAGE_STYLES);
    EXPECT_EQ(runNamed("visited")->colour, 0xFF00FFu);
    EXPECT_EQ(runNamed("unvisited")->colour, 0xFF0000u);
    EXPECT_EQ(runNamed("no colour")->colour, 0u);
    golden::expectHash(kGoldenFile, "styles", h.playArea(), APP_PLAY_WIDTH,
                       APP_PLAY_HEIGHT);
}

// A report form's text is typed a letter every 2 ticks, each line then laid
// out as its run; reading stops while the form shows a choice list.
bool formShows(const std::string& text) {
    for (Node* n = currentHTMLFile ? currentHTMLFile->runs->firstNode() : nullptr; n; n = n->next)
        if (auto* run = dynamic_cast<HyperPrint*>(n->element()); run && run->text == text) return true;
    return false;
}

TEST_F(PagesTest, TheTypewriterTypesALineThenLaysItOut) {
    start();
    open(DEMO_PAGE_EMPTY);
    // Form 229: "To: Headquarters", "From: Raduz", "Subject: Status", a
    // blank line, "Status: " with a choice list, then "End of report."
    auto* form = new EmailSend(FORM_NOTHING_DUE, nullptr);
    HTMLFile* file = form->file;
    for (int t = 0; t < 200 && file->typedLetters->isEmpty(); ++t) h.ticks(1);   // the opening sound
    ASSERT_FALSE(file->typedLetters->isEmpty());
    EXPECT_TRUE(file->runs->isEmpty());
    EXPECT_LT(file->typedLetters->count(), 3);
    EXPECT_NE(typingSound, nullptr);
    int typed = 0;   // 16 letters, at least 2 ticks each
    for (; typed < 100 && !formShows("To: Headquarters"); ++typed) h.ticks(1);
    EXPECT_GE(typed, 30);
    EXPECT_LT(typed, 100);
    EXPECT_FALSE(formShows("From: Raduz"));
    h.ticks(200);
    EXPECT_TRUE(formShows("Status: "));
    EXPECT_TRUE(form->showsChoices());
    EXPECT_EQ(typingSound, nullptr);
    h.ticks(40);
    EXPECT_FALSE(formShows("End of report."));   // it waits for the answer
    form->dispose();
    h.ticks(1);
    EXPECT_EQ(currentHTMLFile, nullptr);
}

// With flag 130 (a report form takes the page's place) the page's text
// stays painted into the background; otherwise it goes with the page.
class PageTextKeptTest : public PagesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PageTextKeptTest, WhenThePageGoes) {
    const bool keep = GetParam();
    start();
    open(DEMO_PAGE_EMPTY);
    const int cursorOnly = inkedPixels();
    currentPuzzle->dispose();
    new HTMLPage(DEMO_PAGE_END);
    h.ticks(1);
    const int shown = inkedPixels();
    ASSERT_GT(shown, cursorOnly);
    if (keep) flagSet(FLAG_PAGE_TEXT_KEPT);
    currentPuzzle->dispose();
    h.ticks(2);
    EXPECT_EQ(inkedPixels(), keep ? shown : cursorOnly);
}

INSTANTIATE_TEST_SUITE_P(Flag130, PageTextKeptTest, ::testing::Bool());

TEST_F(PagesTest, AFirstPagesLinksDieWhenASecondOpens) {
    start();
    open(DEMO_PAGE_START);
    ObjectRef<Object> firstLink = currentHTMLFile->links->firstNode()->element();
    ASSERT_NE(firstLink.get(), nullptr);
    currentPuzzle->dispose();
    new HTMLPage(DEMO_PAGE_END);
    h.ticks(1);
    EXPECT_EQ(firstLink.get(), nullptr);
    EXPECT_EQ(shownPage(), DEMO_PAGE_END);
}

TEST_F(PagesTest, ALinkClickOpensThePageItNamesAndRemembersIt) {
    start();
    open(DEMO_PAGE_START);
    clickRun(DEMO_LINK_NEXT);   // the page's own link list is being walked as it goes
    h.ticks(1);
    EXPECT_EQ(shownPage(), DEMO_PAGE_WAIT);
    EXPECT_TRUE(pageListHolds(visitedPages, DEMO_PAGE_WAIT));
    // The waiting page blocks input, then jumps and takes its place in the
    // history (waits count whole seconds of the game clock).
    h.ticks(30);
    EXPECT_EQ(shownPage(), DEMO_PAGE_WAIT);
    h.ticks(100);
    EXPECT_EQ(shownPage(), DEMO_PAGE_END);
    EXPECT_EQ(screenHistory->count(), 2);
}

TEST_F(PagesTest, AWaitOfNoTimeJumpsAtOnce) {
    start();
    openTestPageHost(DEMO_PAGE_NOW);
    EXPECT_EQ(shownPage(), DEMO_PAGE_NOW);
    h.ticks(1);
    EXPECT_EQ(shownPage(), DEMO_PAGE_END);
}

TEST_F(PagesTest, AnEmptyPageResourceIsAnEmptyPage) {
    start();
    open(DEMO_PAGE_EMPTY);
    EXPECT_TRUE(shownRuns().empty());
}

TEST_F(PagesTest, AVisitedLinkIsMagentaAfterAHistoryStep) {
    start();
    open(DEMO_PAGE_START);
    EXPECT_EQ(runNamed(DEMO_LINK_END)->colour, 0xFF0000u);
    clickRun(DEMO_LINK_END);
    h.ticks(1);
    EXPECT_EQ(shownPage(), DEMO_PAGE_END);
    HistoryEntry* back = screenHistory->back();
    ASSERT_NE(back, nullptr);
    currentPuzzle->dispose();
    webState[7] = 1;
    makeScreen(*back);
    h.ticks(1);
    EXPECT_EQ(shownPage(), DEMO_PAGE_START);
    EXPECT_EQ(runNamed(DEMO_LINK_END)->colour, 0xFF00FFu);
    EXPECT_EQ(runNamed(DEMO_LINK_NEXT)->colour, 0xFF0000u);
}

TEST_F(PagesTest, ASoundLinkClickedTwiceWithinASecondPlaysOnce) {
    start();
    open(DEMO_PAGE_START);
    auto* page = dynamic_cast<HTMLPage*>(currentPuzzle->currentScreen.get());
    clickRun(DEMO_LINK_SOUND);
    h.ticks(1);
    ASSERT_TRUE(page->sound->isPlaying());
    page->sound->stop();
    clickRun(DEMO_LINK_SOUND);   // within the second: ignored
    h.ticks(1);
    EXPECT_FALSE(page->sound->isPlaying());
    h.ticks(130);   // past the second (waits count whole seconds of the game clock)
    clickRun(DEMO_LINK_SOUND);
    h.ticks(1);
    EXPECT_TRUE(page->sound->isPlaying());
    EXPECT_EQ(page->sound->number, DEMO_SOUND_EFFECT);
}

// A sound link read onto a screen that is not a page (a form over a tool)
// plays on a sound made for that screen, which goes with it.
class PlainToolScreen : public ToolScreen {
public:
    PlainToolScreen() { init(41); }
};

TEST_F(PagesTest, ASoundLinkOnAnotherScreenGetsASoundOfItsOwn) {
    start();
    open(DEMO_PAGE_EMPTY);
    currentPuzzle->dispose();
    new PlainToolScreen;
    auto* form = new HTMLFile;
    currentHTMLFile = form;
    const std::string text = "<A HREF=\"" + std::to_string(DEMO_SOUND_EFFECT) + ".wav\">Listen</A>\n";
    form->reader.setText(reinterpret_cast<const uint8_t*>(text.c_str()), text.size());
    form->reader.readAll();
    auto* link = dynamic_cast<HyperFeature*>(form->links->firstNode()->element());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->click(), 1);
    Sound* played = nullptr;
    for (Node* n = currentPuzzle->firstNode(); n; n = n->next)
        if (auto* s = dynamic_cast<Sound*>(n->element())) played = s;
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->isPlaying());
    EXPECT_EQ(played->number, DEMO_SOUND_EFFECT);
    form->dispose();
    objDestroy(form);
}

TEST_F(PagesTest, APuzzLinkOpensTheToolItNames) {
    start();
    open(DEMO_PAGE_START);
    clickRun(DEMO_LINK_TOOL);
    h.ticks(1);
    EXPECT_TRUE(flagTest(TEST_FLAG_TOOL_OPENED));
    EXPECT_EQ(currentPuzzle->currentScreen->name, "TestToolScreen");
}

TEST_F(PagesTest, YingClosesTheHostBeforeAnythingElse) {
    start();
    open(DEMO_PAGE_START);
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->name, "PageTestHost");
    std::string name = "PUZZYING";
    Object* made = makeScreenByName(name);
    // The browser has gone; the interrogation is a host of its own.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, currentPuzzle);
    EXPECT_EQ(currentPuzzle->name, "YingInterrogation");
}

// An online link hands its address to the configured opener, the target
// percent-encoded so page text cannot add parameters; without a host
// nothing goes out.
class OnlineLinkTest : public PagesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OnlineLinkTest, HandsOutTheEncodedAddressOnlyWhenConfigured) {
    const bool configured = GetParam();
    if (configured) {
        h.settings().set("QUORVANE_ONLINE_HOST", "forward.example.org");
        h.settings().set("QUORVANE_ONLINE_OPENER", "/usr/bin/xdg-open");
    }
    start();
    open(DEMO_PAGE_START);
    clickRun(DEMO_LINK_ONLINE);
    h.ticks(1);
    const std::string address = "https://forward.example.org/forward.cgi?site=hq%26go%20site.htm&cd=";
    const auto& starts = h.headless().processes().starts();
    if (configured) {
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].path, "/usr/bin/xdg-open");
        EXPECT_EQ(starts[0].args, std::vector<std::string>{address});
    } else {
        EXPECT_TRUE(starts.empty());
    }
    EXPECT_EQ(shownPage(), DEMO_PAGE_START);   // the click leaves the page as it is
}

INSTANTIATE_TEST_SUITE_P(Host, OnlineLinkTest, ::testing::Bool());

} // namespace
