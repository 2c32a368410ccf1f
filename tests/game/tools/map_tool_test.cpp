// The map tool on the demo data through the tool harness: the toggles the
// identified clues give on the Russia map and in each city, the overlay
// picture the picked clues choose, zooming in and out, the ambience, the
// answer record's lifetime, and the report's judging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/map_tool.h"
#include "tests/support/golden.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/field_demo.h"
#include "tools/mkdata/pursuit_demo.h"
#include "tools/mkdata/shoot_demo.h"

namespace {

using quorvane::MailRecord;
using quorvane::ToolHarness;

// A screen position in play-area pixels.
struct Point {
    int x, y;
};

// Integer midpoint of a view's bounds, used as the click target. For example, left 10 and right 21
// give x 15.
Point centre(const View& v) { return {(v.left + v.right) / 2, (v.top + v.bottom) / 2}; }
// Centre of the city's clickable rectangle from its mapCityRow, which is where zoom clicks.
Point spotCentre(MapCity city) {
    const MapCityRow& row = mapCityRow(city);
    return {row.x + row.width / 2, row.y + row.height / 2};
}

class MapToolTest : public ::testing::Test {
protected:
    // Shoot, field and pursuit demo parts are left out before start, so the game loads only the
    // remaining demo data.
    void SetUp() override {
        for (auto part : {quorvane::mkdata::addShootDemo, quorvane::mkdata::addFieldDemo,
                          quorvane::mkdata::addPursuitDemo})
            t.leaveOutDemoPart(part);
    }
    void start(std::vector<int> flags = {}) { ASSERT_TRUE(t.start(flags)); }
    // The record as the sound tool leaves it, then the map tool.
    void open(const std::vector<MapClue>& clues) {
        // The host opens first so the record from openMapInfo lives in it. Clue fields are set to
        // 1 before the tool opens because the tool builds its toggles from the record at open
        // time.
        ASSERT_TRUE(t.openHost());
        MapInfo* info = openMapInfo();
        for (MapClue clue : clues) mapClueField(*info, clue) = 1;
        ASSERT_TRUE(t.openTool(MAP_TOOL_NUMBER));
        ASSERT_NE(mapTool.get(), nullptr);
    }
    // Clicks the city's spot and ticks once. When the Russia map is not up, there is no spot and
    // nothing happens.
    void zoom(MapCity city) {
        const Point p = spotCentre(city);
        t.click(p.x, p.y);
        t.ticks(1);
    }
    // The toggles on screen, in the order they were built.
    template <typename Toggle>
    std::vector<Toggle*> toggles(const std::array<ObjectRef<Toggle>, MAP_CLUE_KINDS>& refs) {
        std::vector<Toggle*> shown;
        for (const auto& ref : refs)
            if (Toggle* toggle = ref.get()) shown.push_back(toggle);
        return shown;
    }
    // Asserts the view exists before clicking its centre. A null view fails the test instead of
    // crashing.
    void press(View* v) {
        ASSERT_NE(v, nullptr);
        const Point p = centre(*v);
        t.click(p.x, p.y);
    }
    std::vector<std::string> subjects() {
        std::vector<std::string> s;
        for (const MailRecord& m : t.inbox()) s.push_back(m.subject);
        return s;
    }

    static platform::HeadlessOptions options() {
        platform::HeadlessOptions o;
        o.fontFolder = QUORVANE_FONT_DIR;   // the same glyphs on every machine, for the goldens
        return o;
    }

    ToolHarness t{options()};
};

// A rank is the position among the k-subsets of n in lexicographic order. Pairs of 4 run {0,1}=0,
// {0,2}=1, {0,3}=2, {1,2}=3, {1,3}=4 and {2,3}=5. Pairs of 3 run {0,1}=0, {0,2}=1 and {1,2}=2.
TEST(MapCombinations, RanksFollowLexicographicOrder) {
    struct Case {
        std::vector<int> picked;
        int n, rank;
    } cases[] = {
        {{0, 1}, 4, 0}, {{0, 3}, 4, 2}, {{1, 2}, 4, 3}, {{2, 3}, 4, 5}, {{1, 2}, 3, 2},
        {{0, 1, 2}, 4, 0}, {{0, 1, 3}, 4, 1}, {{0, 2, 3}, 4, 2}, {{1, 2, 3}, 4, 3}, {{0, 1, 2}, 3, 0},
    };
    // On failure the message gives k, n and the first picked index, which is enough to pick out a
    // row.
    for (const Case& c : cases)
        EXPECT_EQ(combinationRank(c.picked.data(), static_cast<int>(c.picked.size()), c.n), c.rank)
            << c.picked.size() << " of " << c.n << " from " << c.picked[0];
}

// Each clue keeps its loop across rows (Bell 4, Bird 3). Left-to-right order follows neither the
// listed order nor ascending loop.
TEST_F(MapToolTest, TheRussiaMapShowsOneToggleForEachIdentifiedClue) {
    start();
    struct Case {
        std::vector<MapClue> clues;
        std::vector<int> loops;   // of the toggles, left to right
    } cases[] = {
        {{}, {}},
        {{MapClue::Bell}, {4}},
        {{MapClue::Bird, MapClue::Bell, MapClue::Aircraft, MapClue::Tram}, {1, 2, 4, 3}},
        {{MapClue::Range, MapClue::Bird}, {5, 3}},
    };
    for (const Case& c : cases) {
        open(c.clues);
        const std::vector<RussiaToggle*> shown = toggles(russiaOverlayButtons);
        ASSERT_EQ(shown.size(), c.loops.size());
        EXPECT_EQ(mapTool->overlayButtonCount, static_cast<int>(c.loops.size()));
        for (size_t k = 0; k < shown.size(); ++k) {
            // Toggles stand 100 pixels apart from x 10 on row 348, giving 10, 110, 210 and 310 for
            // four clues.
            EXPECT_EQ(shown[k]->x, 10 + 100 * static_cast<int>(k));
            EXPECT_EQ(shown[k]->y, 348);
            EXPECT_EQ(shown[k]->loop, c.loops[k]);
            ASSERT_NE(overlayHints[k].get(), nullptr);
            // Loops are 1-based, so a toggle's hint is kMapClues[loop - 1].hint.
            EXPECT_EQ(overlayHints[k]->hintText, kMapClues[c.loops[k] - 1].hint);
        }
        // Seven spots; Novosibirsk's and St. Petersburg's carry Moscow's name.
        int spots = 0;
        // Every non-null spot counts. Seven spots are built whatever clues are identified.
        for (const auto& spot : mapTool->citySpots) spots += spot.get() != nullptr;
        EXPECT_EQ(spots, 7);
        EXPECT_EQ(mapTool->citySpots[5]->name, "MoscowSpot");
        EXPECT_EQ(mapTool->citySpots[6]->name, "MoscowSpot");
        EXPECT_EQ(mapTool->citySpots[6]->left, 225);
        // Closing the host frees the record, so the next row's open starts without the previous
        // clues.
        t.host()->close();
        t.ticks(1);
    }
}

TEST_F(MapToolTest, ARussiaToggleFlipsItsOverlayAndADisabledOneIgnoresThePress) {
    start();
    open({MapClue::Tram});
    RussiaToggle* toggle = russiaOverlayButtons[0].get();
    ASSERT_NE(toggle, nullptr);
    ScreenView* overlay = toggle->overlay.get();
    ASSERT_NE(overlay, nullptr);
    // The tram overlay starts hidden at loop 1 and priority 605. Bit 0 of flags means hidden.
    EXPECT_EQ(overlay->loop, 1);
    EXPECT_EQ(overlay->priority, 605);
    EXPECT_TRUE(overlay->flags & 1u);
    // Each press flips the toggle between cel 0 and cel 1 and shows or hides its overlay to match.
    press(toggle);
    EXPECT_EQ(toggle->cel, 1);
    EXPECT_FALSE(overlay->flags & 1u);
    press(toggle);
    EXPECT_EQ(toggle->cel, 0);
    EXPECT_TRUE(overlay->flags & 1u);
    // Cel 2 marks a disabled toggle. The press leaves both the cel and the hidden overlay
    // unchanged.
    toggle->setCel(2);
    press(toggle);
    EXPECT_EQ(toggle->cel, 2);
    EXPECT_TRUE(overlay->flags & 1u);
}

TEST_F(MapToolTest, ACityShowsItsIdentifiedCluesAndTheOverlayOfThePickedOnes) {
    start();
    open({MapClue::Bell});
    // Called before the zoom so the call after it returns only the ambience the zoom started,
    // 45043.
    t.soundsStarted();
    zoom(MapCity::Irkutsk);
    EXPECT_EQ(t.soundsStarted(), (std::vector<int>{45043}));
    EXPECT_EQ(mapInfo->zoomedIrkutsk, 1);
    std::vector<CityToggle*> shown = toggles(cityOverlayButtons);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->x, 10);
    EXPECT_EQ(shown[0]->loop, 4);
    // Irkutsk has two clue kinds (citySourceCount 2), and Bell is its kind 1.
    EXPECT_EQ(shown[0]->cityClueIndex, 1);
    EXPECT_EQ(mapTool->citySourceCount, 2);
    // While zoomed, the Russia map, its toggles and the IrkSpot member are all gone.
    EXPECT_EQ(russiaOverlayButtons[0].get(), nullptr);
    EXPECT_EQ(mapTool->russiaMap.get(), nullptr);
    EXPECT_EQ(t.member("IrkSpot"), nullptr);
    ASSERT_NE(cityPicture.get(), nullptr);
    EXPECT_EQ(cityPicture->view, 737);
    EXPECT_EQ(cityPicture->priority, 500);
    // Picking Bell shows view 738 at loop 1 and priority 650, above the city picture's 500.
    press(shown[0]);
    EXPECT_EQ(zoomPicture->view, 738);
    EXPECT_EQ(zoomPicture->loop, 1);
    EXPECT_EQ(zoomPicture->priority, 650);

    // Zooming out rebuilds the Russia map; the ambience stops.
    ASSERT_TRUE(t.click("backbutt"));
    t.ticks(1);
    EXPECT_EQ(t.member("backbutt"), nullptr);
    EXPECT_EQ(cityPicture.get(), nullptr);
    EXPECT_EQ(zoomPicture.get(), nullptr);
    EXPECT_EQ(cityOverlayButtons[0].get(), nullptr);
    EXPECT_NE(mapTool->russiaMap.get(), nullptr);
    EXPECT_EQ(toggles(russiaOverlayButtons).size(), 1u);
    // Zooming out stops the ambience along with removing the city's pictures and toggles.
    EXPECT_FALSE(mapTool->mapSound->isPlaying());

    // Erevan's four clue kinds: tram and bell are the pair (1,2).
    open({MapClue::Aircraft, MapClue::Tram, MapClue::Bell});
    zoom(MapCity::Erevan);
    shown = toggles(cityOverlayButtons);
    ASSERT_EQ(shown.size(), 3u);
    // Picking kinds 1 and 2 gives the pair rank {1,2}=3 among four kinds, which Erevan shows as
    // view 727 at loop 3.
    press(shown[1]);
    press(shown[2]);
    EXPECT_EQ(zoomPicture->view, 727);
    EXPECT_EQ(zoomPicture->loop, 3);
    // The pointer is moved off the pictures and one tick passes so the hash sees a settled frame.
    t.hover(500, 450);
    t.ticks(1);
    golden::expectHash(std::filesystem::path(QUORVANE_GOLDEN_DIR) / "map.txt", "erevan-two-overlays",
                       t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    // Adding kind 0 makes the triple {0,1,2}, rank 0, which gives view 728 at loop 0.
    press(shown[0]);
    EXPECT_EQ(zoomPicture->view, 728);
    EXPECT_EQ(zoomPicture->loop, 0);
    EXPECT_EQ(mapTool->selectedCount, 3);
    // Unpicking all three falls back to view 725 at loop 0.
    press(shown[0]);
    press(shown[1]);
    press(shown[2]);
    EXPECT_EQ(zoomPicture->view, 725);
    EXPECT_EQ(zoomPicture->loop, 0);
}

TEST_F(MapToolTest, ZoomingMarksTheCityAndTheRecordLastsWhileTheHostDoes) {
    start();
    open({});
    zoom(MapCity::Novosibirsk);
    EXPECT_EQ(mapInfo->zoomedNovosibirsk, 1);
    EXPECT_TRUE(toggles(cityOverlayButtons).empty());
    // The record is saved to show that switching screens inside one host keeps the same MapInfo.
    MapInfo* record = mapInfo;
    // Another screen and back: the same record.
    ASSERT_TRUE(t.openTool(0));
    ASSERT_TRUE(t.openTool(MAP_TOOL_NUMBER));
    EXPECT_EQ(mapInfo, record);
    EXPECT_EQ(mapInfo->zoomedNovosibirsk, 1);
    EXPECT_TRUE(reportButton->flags & 1u);   // the tool's own button stands in
    ASSERT_TRUE(t.openTool(0));
    // On another screen the browser's own button shows again.
    EXPECT_FALSE(reportButton->flags & 1u);
    t.host()->close();
    t.ticks(1);
    // Closing the host frees the record.
    EXPECT_EQ(mapInfo, nullptr);
    // A new host starts empty.
    ASSERT_TRUE(t.openTool(MAP_TOOL_NUMBER));
    ASSERT_NE(mapInfo, nullptr);
    EXPECT_EQ(mapInfo->zoomedNovosibirsk, 0);
}

TEST_F(MapToolTest, TheReportOffersTheZoomedCitiesPlaces) {
    start();
    open({MapClue::Bell});
    // The map tool's own report button, pressed directly to open the form without a click.
    auto* own = mapTool->ownReportButton.get();
    ASSERT_NE(own, nullptr);
    own->action();
    EXPECT_TRUE(t.flag(FLAG_MAP_FORM_OPENED));
    // With no city zoomed, only place 17 is offered in answer list 0.
    for (int e = 0; e < MAP_PLACES; ++e) EXPECT_EQ(t.offered(0, e), e == 17) << e;
    ASSERT_NE(emailSend.get(), nullptr);
    emailSend->cancel();   // the map is built again behind the form
    t.ticks(1);
    EXPECT_TRUE(reportButton->flags & 1u);
    zoom(MapCity::Erevan);
    // While Erevan is zoomed, the Duchanbe spot does not exist, so the click is ignored until
    // backbutt rebuilds the map.
    zoom(MapCity::Duchanbe);   // the Russia map is gone: nothing happens
    ASSERT_TRUE(t.click("backbutt"));
    zoom(MapCity::Duchanbe);
    t.soundsStarted();
    mapTool->ownReportButton->action();
    // Once Erevan and Duchanbe are zoomed, places 0, 1, 3 and 4 join 17. Opening the form also
    // stops the ambience.
    for (int e = 0; e < MAP_PLACES; ++e) EXPECT_EQ(t.offered(0, e), e == 0 || e == 1 || e == 3 || e == 4 || e == 17) << e;
    EXPECT_FALSE(mapTool->mapSound->isPlaying());
    emailSend->cancel();
    t.ticks(1);
}

// One judging row: a and b are the two answers, and mails holds the subject expected at the front
// of the inbox.
struct ReportCase {
    std::vector<MapClue> clues;
    std::vector<int> misses;   // 696, 697 set before
    int a, b;
    std::vector<std::string> mails;
    int page;                  // of the mail sent, 0 none
    bool first, second;        // 696, 697 after
};

TEST_F(MapToolTest, TheReportJudgesTheCityAndPlace) {
    start();
    const std::vector<MapClue> all = {MapClue::Bell, MapClue::Tram, MapClue::Bird};
    // Answer (3,11) with all three clues is right and sets no miss. Other rows pick a mail by what
    // is wrong, such as a missing clue or the wrong city. Place 17 counts nothing, and (9,2) is a
    // miss without a mail.
    const ReportCase cases[] = {
        {all, {}, 3, 11, {"Good catch: Rezoza, Vavezi M."}, 0, false, false},
        {{MapClue::Bell, MapClue::Tram}, {}, 0, 9, {"Got all the clues?"}, 98388, true, false},
        {all, {}, 0, 13, {"What about the bird?"}, 98390, true, false},
        {all, {696}, 0, 2, {"Don't waste my time?"}, 98381, true, true},
        {all, {}, 4, 3, {"Are you sure?"}, 98391, true, false},
        {all, {}, 5, 7, {"What about the Tram?"}, 98389, true, false},
        {all, {}, 6, 9, {"Don't waste my time?"}, 98387, true, false},
        {all, {}, 0, 17, {}, 0, false, false},
        {all, {}, 9, 2, {}, 0, true, false},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "/" + std::to_string(c.b));
        // All three judging flags are reset so each row starts from its own misses list.
        for (int f : {FLAG_MAP_FIRST_MISS, FLAG_MAP_SECOND_MISS, FLAG_MAP_REPORTED}) t.setFlag(f, false);
        for (int f : c.misses) t.setFlag(f);
        open(c.clues);
        const size_t before = t.inbox().size();
        t.judge({c.a, c.b});
        std::vector<MailRecord> inbox = t.inbox();
        // The new mail, if any, is checked at inbox[0].
        ASSERT_EQ(inbox.size(), before + c.mails.size());
        if (!c.mails.empty()) {
            EXPECT_EQ(inbox[0].subject, c.mails[0]);
            EXPECT_EQ(inbox[0].page, c.page);
        }
        EXPECT_EQ(t.flag(FLAG_MAP_FIRST_MISS), c.first);
        EXPECT_EQ(t.flag(FLAG_MAP_SECOND_MISS), c.second);
        EXPECT_EQ(t.screenTool(), MAP_TOOL_NUMBER);   // the tool stays on screen
        t.host()->close();
        t.ticks(1);
    }
    // The right report after a miss rewards; a second one counts nothing.
    t.setFlag(FLAG_MAP_FIRST_MISS);
    t.setFlag(FLAG_MAP_REPORTED, false);
    open(all);
    // After one miss the right answer sets FLAG_MAP_REPORTED. Judging it again adds no mail and no
    // second miss.
    t.judge({3, 11});
    EXPECT_TRUE(t.flag(FLAG_MAP_REPORTED));
    const size_t before = t.inbox().size();
    t.judge({3, 11});
    EXPECT_EQ(t.inbox().size(), before);
    EXPECT_EQ(t.inbox().back().movie, "35101.avi");
    EXPECT_FALSE(t.flag(FLAG_MAP_SECOND_MISS));
}

TEST_F(MapToolTest, TheThirdMissEndsTheGameAndAChooserBuiltButtonReadsNoRecordAsEmpty) {
    // Flag 160 plus one earlier miss, so the next wrong answer below is the second.
    start({160, FLAG_MAP_FIRST_MISS});
    // The browser's chooser builds the button in a host without a record.
    ASSERT_TRUE(t.openHost());
    ASSERT_TRUE(t.openTool(0));
    ASSERT_EQ(mapInfo, nullptr);
    // Setting pageState[0] to MAP_TOOL_NUMBER makes the report-button chooser build a
    // MapToolReportButton.
    pageState[0] = MAP_TOOL_NUMBER;
    ObjectRef<ReportButton> chosen = makeReportButtonOfTheCase();
    ASSERT_NE(dynamic_cast<MapToolReportButton*>(chosen.get()), nullptr);
    chosen->action();
    // Without a record, the button offers only place 17, as if no city had been zoomed.
    for (int e = 0; e < MAP_PLACES; ++e) EXPECT_EQ(t.offered(0, e), e == 17) << e;
    ASSERT_NE(emailSend.get(), nullptr);
    emailSend->dispose();
    t.ticks(1);
    // The answers are set by hand and the button is cued inside an ObjectRun. The result is the
    // second miss with "Got all the clues?", and the button disposes itself.
    reportAnswers[0] = 1;
    reportAnswers[1] = 2;
    {
        ObjectRun run(chosen.get());
        chosen->cue();
    }
    t.ticks(1);
    EXPECT_EQ(subjects(), (std::vector<std::string>{"Got all the clues?"}));
    EXPECT_TRUE(t.flag(FLAG_MAP_SECOND_MISS));
    EXPECT_EQ(chosen.get(), nullptr);   // the browser's own button finished the report

    open({MapClue::Bell});
    // Answer (0,0) is the third miss. After two ticks the host and comlink button are gone, the
    // room is Rm60000 and the game ends with reason 4.
    t.judge({0, 0});
    t.ticks(2);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(comlinkButton.get(), nullptr);
    EXPECT_EQ(t.room(), "Rm60000");
    EXPECT_EQ(t.gameOverReason(), 4);
    EXPECT_EQ(subjects().size(), 1u);   // the third miss sends nothing
}

} // namespace
