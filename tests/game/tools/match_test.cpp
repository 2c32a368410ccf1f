// The face-composite tool on the demo data through the tool harness: editing
// the composite, the options, the matcher, the result window and its
// search, the record kept across screens, and the report buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/image_tool.h"
#include "game/tools/kat.h"
#include "game/tools/match.h"
#include "dvelt/shell/playarea.h"
#include "tests/support/golden.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/field_demo.h"
#include "tools/mkdata/match_demo.h"
#include "tools/mkdata/pursuit_demo.h"
#include "tools/mkdata/shoot_demo.h"

namespace {

using quorvane::ToolHarness;
using namespace quorvane::mkdata;

bool has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

struct Point {
    int x, y;
};
Point tabCentre(FeaturePart part) {
    const TabRow* row = tabOf(part);
    return {row->x + MATCH_TAB_W / 2, row->y + MATCH_TAB_H / 2};
}
constexpr Point kSearch{445, 359};
constexpr Point kStepDown{330, 324}, kStepUp{493, 324};
// Parts of the window open at 125,125.
Point windowPart(int dx, int dy) { return {125 + dx + MATCH_BUTTON_W / 2, 125 + dy + MATCH_BUTTON_H / 2}; }
const Point kPrev = windowPart(7, 173), kNext = windowPart(40, 173), kPage = windowPart(74, 173);
constexpr Point kDock{125 + 119 + 7, 125 + 4 + 7};
constexpr Point kUndock{406, 360};
Point optionCentre(OptionGroup group, int value) {
    for (const OptionArea& area : optionAreas)
        if (area.group == group && area.value == value) return {area.x + area.width / 2, area.y + area.height / 2};
    return {0, 0};
}

// The record the trajectory tool leaves in the open host when its screen
// goes: the camera window's series and the camera's place.
KatInfo* leaveTrajectoryRecord(int series, int position) {
    auto* record = new KatInfo;
    record->pictureSeries = series;
    record->cameraPosition = position;
    return record;
}

class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto part : {addShootDemo, addFieldDemo, addPursuitDemo}) t.leaveOutDemoPart(part);
    }
    void start(std::vector<int> flags = {}) { ASSERT_TRUE(t.start(flags)); }
    void click(Point p) { t.click(p.x, p.y); }
    MatchTool* tool() { return matchTool.get(); }
    FeatureView* part(FeaturePart p) { return tool() ? tool()->feature(p) : nullptr; }
    int knobX() {
        FeatureSlider* slider = featureSlider.get();
        return slider && slider->knob.get() ? slider->knob->knobX : -1;
    }
    // Sets the composite by hand (the editing controls have their own test).
    void setCels(std::initializer_list<std::pair<FeaturePart, int>> cels) {
        for (auto [p, c] : cels) part(p)->cel = c;
    }
    void search() {
        click(kSearch);
        ASSERT_TRUE(t.settle());
    }
    IdWindow* window() { return currentIdWindow.get(); }
    bool shown(View* view) { return view && view->drawn() && !(view->flags & 1u); }

    ToolHarness t;
};

TEST_F(MatchTest, TheSliderStepsAndTheFaceRuleEditTheComposite) {
    start();
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    ASSERT_NE(tool(), nullptr);
    EXPECT_EQ(tool()->selectedFeature.get(), part(FeaturePart::Face));
    EXPECT_EQ(knobX(), SLIDER_LEFT);
    EXPECT_STREQ(currentTabName, "face");

    // Knob places by the selected part's variants: face 6, eyes 7, nose 8.
    const struct {
        FeaturePart part;
        int x, cel;
    } drags[] = {
        {FeaturePart::Face, 343, 0}, {FeaturePart::Face, 411, 3}, {FeaturePart::Face, 468, 5},
        {FeaturePart::Eyes, 343, 0}, {FeaturePart::Eyes, 411, 3}, {FeaturePart::Eyes, 468, 6},
        {FeaturePart::Nose, 343, 0}, {FeaturePart::Nose, 411, 4}, {FeaturePart::Nose, 468, 7},
    };
    for (const auto& drag : drags) {
        click(tabCentre(drag.part));
        t.press(drag.x, 324);
        t.release(drag.x, 324);
        EXPECT_EQ(part(drag.part)->cel, drag.cel) << drag.x;
    }
    // The knob never goes past 468, and a release off the slider ends the drag.
    click(tabCentre(FeaturePart::Face));
    EXPECT_EQ(knobX(), SLIDER_LEFT + 5 * (142 / 6));   // the tab moves the knob to the cel's place
    t.press(343, 324);
    t.hover(480, 324);
    EXPECT_EQ(knobX(), KNOB_MAX_X);
    t.release(200, 450);
    t.hover(400, 324);
    EXPECT_EQ(knobX(), KNOB_MAX_X);
    EXPECT_EQ(featureSlider->dragging, 0);

    // Steps: nothing past the ends.
    click(kStepUp);
    EXPECT_EQ(part(FeaturePart::Face)->cel, 5);
    for (int i = 0; i < 7; ++i) click(kStepDown);
    EXPECT_EQ(part(FeaturePart::Face)->cel, 0);
    EXPECT_EQ(knobX(), SLIDER_LEFT);

    // The face rule: face cel 3 moves hair, eyes and beard to loop 3 with
    // their cels kept, and the detail to cel 3.
    click(tabCentre(FeaturePart::Hair));
    click(kStepUp);
    click(tabCentre(FeaturePart::Face));
    for (int i = 0; i < 3; ++i) click(kStepUp);
    EXPECT_EQ(part(FeaturePart::Hair)->loop, 3);
    EXPECT_EQ(part(FeaturePart::Hair)->cel, 1);
    EXPECT_EQ(part(FeaturePart::Eyes)->loop, 3);
    EXPECT_EQ(part(FeaturePart::Eyes)->cel, 6);
    EXPECT_EQ(part(FeaturePart::Beard)->loop, 3);
    EXPECT_EQ(part(FeaturePart::Detail)->cel, 3);
    EXPECT_EQ(part(FeaturePart::Mouth)->loop, 1);
}

TEST_F(MatchTest, OptionAreasApplyOnlyWhatChanged) {
    start();
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    click(tabCentre(FeaturePart::Face));
    click(kStepUp);
    click(kStepUp);   // face cel 2
    part(FeaturePart::Eyes)->setCel(4);
    click(optionCentre(OptionGroup::Hair, 1));
    EXPECT_EQ(hairChoice, 1);
    EXPECT_EQ(part(FeaturePart::Hair)->view, 806);
    EXPECT_EQ(part(FeaturePart::Hair)->loop, 2);
    click(optionCentre(OptionGroup::FeatureSet, 2));
    EXPECT_EQ(part(FeaturePart::Face)->view, 803);
    EXPECT_EQ(part(FeaturePart::Mouth)->view, 803);
    EXPECT_EQ(part(FeaturePart::Nose)->view, 803);
    EXPECT_EQ(part(FeaturePart::Eyes)->view, 813);
    EXPECT_EQ(part(FeaturePart::Beard)->view, 810);
    EXPECT_EQ(part(FeaturePart::Face)->cel, 2);   // cels kept
    EXPECT_EQ(part(FeaturePart::Eyes)->cel, 4);
    EXPECT_EQ(part(FeaturePart::Eyes)->loop, 2);
    click(optionCentre(OptionGroup::Detail, 2));
    EXPECT_EQ(part(FeaturePart::Detail)->loop, 2);
    EXPECT_EQ(part(FeaturePart::Detail)->cel, 2);
    // The same value again re-applies nothing: a hand-made change stays.
    part(FeaturePart::Hair)->view = 805;
    click(optionCentre(OptionGroup::Hair, 1));
    EXPECT_EQ(part(FeaturePart::Hair)->view, 805);
    click(optionCentre(OptionGroup::Switch, 1));
    EXPECT_EQ(searchSwitch, 1);
    OptionMarker* marker = optionPanel->markers[static_cast<int>(OptionGroup::Switch)].get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->x, 184);
    EXPECT_EQ(marker->y, 360);
}

TEST_F(MatchTest, TheMatcherFindsTheRecordsTheScreenAdmits) {
    start();
    using P = FeaturePart;
    struct Case {
        const char* link;   // null: tool 33
        int face, eyes, nose, mouth, hair, beard, set, sw;
        std::vector<int> records;
    };
    const Case cases[] = {
        {"PUZZMATCHKAT", 0, 0, 0, 0, 1, 0, 0, 0, {0}},
        {"PUZZMATCHKAT", 0, 0, 2, 0, 1, 0, 0, 0, {}},
        {"PUZZMATCHKAT", 0, 0, 0, 0, 1, 0, 1, 0, {}},
        {"PUZZMATCHKAT", 0, 0, 0, 0, 1, 0, 0, 1, {}},
        {"PUZZMATCHKAT", 4, 3, 6, 1, 4, 0, 0, 0, {}},   // record 1 fits, 32 admits only 0
        {nullptr, 3, 2, 1, 1, 3, 0, 0, 0, {2, 10}},
        {nullptr, 4, 3, 6, 1, 4, 0, 0, 0, {1}},
        {nullptr, 4, 3, 5, 5, 3, 0, 0, 0, {9}},
        {nullptr, 1, 1, 0, 0, 0, 0, 0, 0, {13}},
        {"PUZZMIXC23", 0, 0, 0, 0, 2, 0, 0, 0, {10}},
        {"PUZZMIXC23", 0, 0, 0, 0, 5, 0, 0, 1, {}},
        {"PUZZMIXC5", 0, 0, 0, 0, 5, 0, 0, 1, {14}},
        {"PUZZMIXC5", 0, 0, 0, 0, 5, 0, 0, 0, {}},
        {"PUZZMIXC5", 0, 0, 0, 0, 2, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.link ? t.openLink(c.link) : t.openTool(33));
        setCels({{P::Face, c.face}, {P::Eyes, c.eyes}, {P::Nose, c.nose}, {P::Mouth, c.mouth}, {P::Hair, c.hair},
                 {P::Beard, c.beard}});
        featureSetChoice = c.set;
        searchSwitch = c.sw;
        const auto found = matchingRecords(*tool(), t.screenTool());
        std::vector<int> records;
        for (int j = 0; j < SUSPECT_RECORDS; ++j)
            if (found[j]) records.push_back(j);
        EXPECT_EQ(records, c.records) << (c.link ? c.link : "33") << " face " << c.face << " hair " << c.hair;
    }
    // Records 3 to 8 admit no face at all.
    for (int j = 3; j <= 8; ++j) EXPECT_EQ(suspectRecords[j].bytes[0], NO_VARIANT) << j;
}

TEST_F(MatchTest, TheWindowOpensSearchesAndStepsThroughResults) {
    start();
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    t.soundsStarted();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->docked, 1);
    click(tabCentre(FeaturePart::Hair));
    click(kStepUp);   // hair 1: record 0
    click(kSearch);
    t.ticks(20);   // the five clones: 3+3+3+5 ticks
    EXPECT_EQ(window()->statusView->cel, STATUS_OPENING);
    EXPECT_TRUE(shown(window()->statusView.get()));
    EXPECT_EQ(window()->docked, 0);
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(tool()->resultCount, 1);
    ASSERT_TRUE(shown(window()->resultPicture.get()));
    EXPECT_EQ(window()->resultPicture->view, 814);
    EXPECT_EQ(window()->resultPicture->x, 132);
    EXPECT_FALSE(shown(window()->statusView.get()));
    t.ticks(1);
    EXPECT_EQ(window()->anim.get(), nullptr);
    std::vector<int> sounds = t.soundsStarted();
    EXPECT_TRUE(has(sounds, SOUND_SEARCHING));
    EXPECT_TRUE(has(sounds, SOUND_FOUND));
    EXPECT_EQ(matchHits[0], 1);

    // Searching with the window open: the animation steps as every prop of
    // cycle speed 3 does, a cel once more than 3 ticks have passed.
    click(kSearch);
    ASSERT_NE(window()->anim.get(), nullptr);
    std::vector<uint32_t> stepped;   // the game ticks at which the cel changed
    for (int cel = window()->anim->cel; window()->anim.get() && stepped.size() < 4;) {
        t.ticks(1);
        if (IdAnim* anim = window()->anim.get(); anim && anim->cel != cel) {
            cel = anim->cel;
            stepped.push_back(gameClock);
        }
    }
    ASSERT_GE(stepped.size(), 2u);
    for (size_t k = 1; k < stepped.size(); ++k) EXPECT_EQ(stepped[k] - stepped[k - 1], 4u) << k;
    ASSERT_TRUE(t.settle());

    // Nothing found: the status shows cel 1. With 714 the search runs at once.
    click(tabCentre(FeaturePart::Hair));
    click(kStepUp);   // hair 2
    t.setFlag(FLAG_TOOLS_SKIP_ANIMATION);
    click(kSearch);
    EXPECT_EQ(tool()->resultCount, 0);
    EXPECT_EQ(window()->statusView->cel, STATUS_NOTHING);
    EXPECT_TRUE(shown(window()->statusView.get()));
    EXPECT_TRUE(has(t.soundsStarted(), SOUND_NOTHING));
    EXPECT_EQ(window()->resultPicture.get(), nullptr);
    EXPECT_TRUE(currentUser->controls);
    EXPECT_EQ(matchHits[0], 1);   // a search never clears what the visit found
}

TEST_F(MatchTest, TwoResultsStepDockAndComeBackAfterThePage) {
    start({FLAG_TOOLS_SKIP_ANIMATION});
    ASSERT_TRUE(t.openTool(33));
    setCels({{FeaturePart::Face, 3}, {FeaturePart::Eyes, 2}, {FeaturePart::Nose, 1}, {FeaturePart::Mouth, 1},
             {FeaturePart::Hair, 3}, {FeaturePart::Beard, 0}});
    search();   // docked: the window opens, then searches at once
    ASSERT_EQ(tool()->resultCount, 2);   // records 2 and 10
    EXPECT_EQ(window()->resultPicture->view, 822);
    EXPECT_FALSE(shown(window()->prevButton.get()));
    EXPECT_TRUE(shown(window()->nextButton.get()));
    click(kNext);
    EXPECT_EQ(tool()->currentResult, 1);
    EXPECT_EQ(window()->resultPicture->view, 821);
    EXPECT_FALSE(shown(window()->nextButton.get()));
    EXPECT_TRUE(shown(window()->prevButton.get()));
    // Docking hides the parts; opening again keeps next hidden at the last.
    click(kDock);
    EXPECT_EQ(window()->docked, 1);
    EXPECT_EQ(window()->titleBar.get(), nullptr);
    EXPECT_FALSE(shown(window()->resultPicture.get()));
    click(kUndock);
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(shown(window()->resultPicture.get()));
    EXPECT_TRUE(shown(window()->prevButton.get()));
    EXPECT_FALSE(shown(window()->nextButton.get()));
    EXPECT_TRUE(shown(window()->pageButton.get()));

    // The page button opens the shown suspect's record page.
    click(kPage);
    t.ticks(1);
    auto* page = dynamic_cast<HTMLPage*>(t.screen());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->number, 99405);
    EXPECT_EQ(matchTool.get(), nullptr);
    ASSERT_NE(matchInfo.get(), nullptr);

    // Back on the tool: the composite, options, results (the saved one
    // shown) and what the visit found come back.
    ASSERT_TRUE(t.openTool(33));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(part(FeaturePart::Face)->cel, 3);
    EXPECT_EQ(part(FeaturePart::Hair)->cel, 3);
    EXPECT_EQ(tool()->resultCount, 2);
    EXPECT_EQ(tool()->currentResult, 1);
    EXPECT_EQ(window()->resultPicture->view, 821);
    EXPECT_TRUE(shown(window()->prevButton.get()));
    EXPECT_FALSE(shown(window()->nextButton.get()));
    EXPECT_EQ(matchHits[2], 1);
    EXPECT_EQ(matchHits[10], 1);

    // A record claiming six results restores the four it holds; 32 after 33
    // finds a slot number, not a picture, and draws no subject.
    click(kPage);
    matchInfo->resultCount = 6;
    matchInfo->currentResult = 9;
    ASSERT_TRUE(t.openTool(32));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(tool()->resultCount, 4);
    EXPECT_EQ(tool()->currentResult, 3);
    EXPECT_FALSE(shown(window()->nextButton.get()));
}

TEST_F(MatchTest, TheTitleBarDragsTheWindowInsideItsArea) {
    start({FLAG_TOOLS_SKIP_ANIMATION});
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    search();
    ASSERT_EQ(window()->openX, 125);
    // Grab 10,10 into the window; drag left past the edge: stopped at 0.
    t.press(135, 135);
    EXPECT_EQ(tool()->draggingWindow, 1);
    t.hover(5, 150);
    t.hover(20, 150);
    t.release(20, 150);
    EXPECT_EQ(tool()->draggingWindow, 0);
    EXPECT_EQ(window()->openX, 10);
    EXPECT_EQ(window()->openY, 140);
    // Against the bottom right, then released outside the area: the drag
    // ends at the last clamped place.
    t.press(20, 150);
    t.hover(600, 500);
    EXPECT_EQ(tool()->draggingWindow, 0);
    EXPECT_EQ(window()->openX, 511 - MATCH_WINDOW_W);
    EXPECT_EQ(window()->openY, 379 - MATCH_WINDOW_H);
    ASSERT_NE(window()->titleBar.get(), nullptr);
    EXPECT_EQ(window()->titleBar->left, window()->openX + 4);
    EXPECT_EQ(window()->dockButton->x, window()->openX + 119);
}

TEST_F(MatchTest, EveryWayOpensAndHidesTheBrowsersButtonWhereItShould) {
    start();
    ASSERT_TRUE(t.openHost());
    ReportButton* chrome = reportButton.get();
    ASSERT_NE(chrome, nullptr);
    const struct {
        int tool;
        const char* link;
        const char* reportName;
        bool hidesChrome;
        bool song;
    } ways[] = {
        {32, nullptr, "MatchReportButton32", true, true},   {0, "PUZZMATCHKAT", "MatchReportButton32", true, true},
        {33, nullptr, "MatchReportButton33", false, false}, {38, nullptr, "MatchReportButton38", false, true},
        {39, nullptr, "ChapterReportButton", true, false},  {0, "PUZZMIXC23", "ChapterReportButton", true, false},
    };
    for (const auto& way : ways) {
        if (gameMusic) gameMusic->stop();
        ASSERT_TRUE(way.link ? t.openLink(way.link) : t.openTool(way.tool)) << way.tool;
        ASSERT_NE(tool(), nullptr);
        ASSERT_NE(matchReportButton.get(), nullptr);
        EXPECT_EQ(matchReportButton->name, way.reportName);
        EXPECT_EQ((chrome->flags & 1u) != 0, way.hidesChrome) << way.tool;
        EXPECT_EQ(gameMusic && gameMusic->isPlaying() && gameMusic->number == MATCH_SONG, way.song) << way.tool;
        EXPECT_EQ(pageState[1], MATCH_HELP_PAGE);
    }
    // The camera picture comes from the trajectory tool's record: the close
    // picture of series 3 at position 11 is drawn at its own size.
    KatInfo* camera = leaveTrajectoryRecord(3, 11);
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    EXPECT_EQ(tool()->subjectView, KAT_CLOSE_VIEW);
    camera->pictureSeries = 4;   // no such series: nothing drawn
    camera->cameraPosition = 0;
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    EXPECT_EQ(tool()->subjectView, 0);
    camera->dispose();
    t.ticks(1);
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));   // no record: series 0, position 6
    EXPECT_EQ(tool()->subjectView, 243);
    EXPECT_EQ(tool()->subjectCel, 6);
}

void pressOwnReport(ToolHarness& t) {
    auto* own = dynamic_cast<ReportButton*>(matchReportButton.get());
    ASSERT_NE(own, nullptr);
    own->action();
    t.ticks(1);
}

void closeForm(ToolHarness& t) {
    if (EmailSend* form = emailSend.get()) form->dispose();
    t.ticks(1);
}

TEST_F(MatchTest, TheSuspectReportJudgesRightAndWrong) {
    start();
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    pressOwnReport(t);
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, FORM_MATCH_32);
    EXPECT_EQ(emailSend->cueObject.get(), matchReportButton.get());
    EXPECT_TRUE(t.flag(FLAG_SUSPECT_REPORT_OPENED));
    EXPECT_TRUE(t.offered(0, 0));
    EXPECT_TRUE(t.offered(0, 1));
    EXPECT_FALSE(t.offered(0, 2));
    closeForm(t);
    t.setFlag(FLAG_THIRD_SUSPECT_OFFERED);
    pressOwnReport(t);
    EXPECT_TRUE(t.offered(0, 2));
    closeForm(t);

    // Two misses, then the right one still counts.
    t.judge({0});
    t.judge({1});
    EXPECT_TRUE(t.flag(FLAG_SUSPECT_FIRST_MISS));
    EXPECT_TRUE(t.flag(FLAG_SUSPECT_SECOND_MISS));
    t.setFlag(FLAG_SUSPECT_PENDING);
    t.setPcTool(PC_TRAJECTORY, 1);
    t.setFlag(140);   // the other finding: the meeting is called now
    t.judge({2});
    EXPECT_TRUE(t.flag(FLAG_SUSPECT_IDENTIFIED));
    EXPECT_FALSE(t.flag(FLAG_SUSPECT_PENDING));
    EXPECT_EQ(t.pcTool(PC_TRAJECTORY), 0);
    EXPECT_TRUE(t.flag(263));
    EXPECT_TRUE(t.flag(225));
    const std::vector<quorvane::MailRecord> inbox = t.inbox();
    auto mail = [&inbox](const std::string& subject) -> quorvane::MailRecord {
        for (const auto& m : inbox)
            if (m.subject == subject) return m;
        ADD_FAILURE() << "no mail " << subject;
        return {};
    };
    EXPECT_EQ(mail("Keep looking: Ziduzu, Rurova A.").page, 98081);
    EXPECT_EQ(mail("Stop guessing: Reze, Zuduz").sound, 30653);
    EXPECT_EQ(mail("Stop guessing: Reze, Zuduz").picture, 408);
    EXPECT_EQ(mail("Harmonica's history: Vevozidiz, Razer").movie, "124.avi");
    EXPECT_EQ(mail("A frightening find: Vavurode, Dodazi J.").page, 98112);
    EXPECT_EQ(mail("Urgent meeting with DCI: Vavurode, Dodazi J.").movie, "113.avi");
    const size_t mails = inbox.size();
    t.judge({2});
    EXPECT_EQ(t.inbox().size(), mails);   // nothing again
    EXPECT_EQ(t.screenTool(), 32);     // the screen stays open

    // A third miss ends the game: fired, no host.
    t.judge({0});
    t.ticks(2);
    EXPECT_EQ(t.gameOverReason(), 4);
    EXPECT_EQ(t.host(), nullptr);
}

TEST_F(MatchTest, ScreenThirtyThreeAndThirtyEightReports) {
    start({FLAG_TOOLS_SKIP_ANIMATION});
    ASSERT_TRUE(t.openTool(33));
    setCels({{FeaturePart::Face, 3}, {FeaturePart::Eyes, 2}, {FeaturePart::Nose, 1}, {FeaturePart::Mouth, 1},
             {FeaturePart::Hair, 3}, {FeaturePart::Beard, 0}});
    search();   // records 2 and 10
    pressOwnReport(t);
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, FORM_MATCH_33);
    for (int e = 0; e <= 8; ++e) EXPECT_EQ(t.offered(0, e), e == 0 || e == 4 || e == 5) << e;
    closeForm(t);
    t.judge({2});
    EXPECT_TRUE(t.flag(FLAG_IMAGE_MATCH_RIGHT));
    EXPECT_EQ(t.host(), nullptr);

    ASSERT_TRUE(t.openTool(33));
    ASSERT_FALSE(reportButton->flags & 1u);   // the browser's button stays, under the tool's own
    t.click(REPORT_BUTTON_X + 4, REPORT_BUTTON_Y + 4);
    t.ticks(1);
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, FORM_MATCH_33);
    closeForm(t);
    t.judge({4});
    EXPECT_EQ(t.host(), nullptr);   // any answer closes the host

    ASSERT_TRUE(t.openTool(38));
    pressOwnReport(t);
    EXPECT_TRUE(t.flag(FLAG_MATCH38_REPORTED));
    EXPECT_EQ(emailSend.get(), nullptr);
}

TEST_F(MatchTest, TheHostClosedMidOpeningOrMidSearchLeavesNothingBehind) {
    start();
    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    click(kSearch);
    t.ticks(4);   // the opening's clones are up
    currentPuzzle->close();
    t.ticks(2);
    EXPECT_EQ(matchTool.get(), nullptr);
    EXPECT_EQ(currentIdWindow.get(), nullptr);

    ASSERT_TRUE(t.openLink("PUZZMATCHKAT"));
    click(kSearch);
    t.ticks(26);   // the opening's 22 ticks, then the animation
    ASSERT_NE(window(), nullptr);
    EXPECT_NE(window()->anim.get(), nullptr);
    currentPuzzle->close();
    t.ticks(2);
    EXPECT_EQ(t.host(), nullptr);
}

TEST_F(MatchTest, TheBrowsersButtonOnASuspectPageFilesTheSameReport) {
    start({FLAG_FULL_BRIEFING_GIVEN});
    ASSERT_TRUE(t.openHost());
    pageState[0] = 32;   // a page whose report code is the suspect's
    ASSERT_NE(reportButton.get(), nullptr);
    reportButton->action();
    t.ticks(1);
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, FORM_MATCH_32);
    EXPECT_NE(dynamic_cast<MatchReportButton32*>(emailSend->cueObject.get()), nullptr);
    closeForm(t);
    // Three misses from the page: the last ends the game from the form.
    t.setFlag(FLAG_SUSPECT_FIRST_MISS);
    t.setFlag(FLAG_SUSPECT_SECOND_MISS);
    reportButton->action();
    t.ticks(1);
    ASSERT_NE(emailSend.get(), nullptr);
    Object* own = emailSend->cueObject.get();
    ASSERT_NE(own, nullptr);
    closeForm(t);
    reportAnswers[0] = 0;
    {
        ObjectRun run(own);
        own->cue();
    }
    t.ticks(2);
    EXPECT_EQ(t.gameOverReason(), 4);
    EXPECT_EQ(t.host(), nullptr);
}

TEST(MatchGolden, AFreshCompositeTheOpenWindowWithAResultAndAZoomedPhotograph) {
    const std::filesystem::path hashes = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "match.txt";
    platform::HeadlessOptions options;
    options.fontFolder = QUORVANE_FONT_DIR;
    ToolHarness t(options);
    for (auto part : {addShootDemo, addFieldDemo, addPursuitDemo}) t.leaveOutDemoPart(part);
    ASSERT_TRUE(t.start({FLAG_TOOLS_SKIP_ANIMATION}));
    // The camera's close picture, which the face tool's own data holds.
    ASSERT_TRUE(t.openHost());
    leaveTrajectoryRecord(3, 11);
    ASSERT_TRUE(t.openTool(32));
    ASSERT_TRUE(t.settle());
    t.hover(500, 470);   // the pointer where it hides nothing
    golden::expectHash(hashes, "tool32-fresh", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    matchTool->feature(FeaturePart::Hair)->setCel(1);
    t.click(kSearch.x, kSearch.y);
    ASSERT_TRUE(t.settle());
    t.hover(500, 470);
    t.ticks(2);
    golden::expectHash(hashes, "tool32-result", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);

    // Screen 33 on a photograph the image tool left zoomed in twice.
    ASSERT_TRUE(t.openTool(35));
    ASSERT_TRUE(t.settle());
    t.click(IMAGE_AREA_X + 300, IMAGE_AREA_Y + 200);
    t.click(IMAGE_AREA_X + 100, IMAGE_AREA_Y + 100);
    ASSERT_EQ(currentPicture->level, 2);
    ASSERT_NE(t.member("ImageMatchButton"), nullptr);
    t.click(500, 360);   // its right half, beside the overlay button
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(t.screenTool(), 33);
    t.hover(500, 470);
    t.ticks(2);
    golden::expectHash(hashes, "tool33-zoomed-slot", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

} // namespace
