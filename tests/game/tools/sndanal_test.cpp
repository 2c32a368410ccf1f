// The sound-analysis tool on the demo data through the tool harness: marks
// and identification through the buttons, the strip, slider, steps and play
// against the wave window's frame, the state kept between visits, the hand
// over of the sound driver, the chapter report, and the screen's lifetimes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dvelt/movie/sfx.h"
#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/game/services.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/map_info.h"
#include "game/tools/sndanal.h"
#include "dvelt/shell/playarea.h"
#include "tests/support/golden.h"
#include "tests/support/tool_harness.h"

namespace {

using quorvane::ToolHarness;

struct Point {
    int x, y;
};

constexpr Point kPlay{71, 212}, kStop{41, 212}, kBack{100, 212}, kForward{128, 212}, kMark{179, 212},
    kClear{203, 212}, kIdentify{390, 342}, kMap{463, 342};
constexpr int kSliderY = 209;
constexpr int kLampTicks = 300;   // the lamp sequence: 15 waits of 20 ticks

Point rowPoint(int k) { return {150, SOUND_ROW_Y + SOUND_ROW_STEP * k + 4}; }
Point folderPoint(int k) { return {30, SOUND_ROW_Y + SOUND_ROW_STEP * k + 4}; }

Sndanal& screen() { return *currentSndanal.get(); }


int frame() { return currentSndanal.get() && screen().selected() ? screen().selected()->current : -1; }

void press(ToolHarness& t, Point p) {
    t.press(p.x, p.y);
    t.release(p.x, p.y);
}

// Opens a recording and waits for it to load.
bool openRecording(ToolHarness& t, int recording) {
    if (!t.openTool(recording + 1)) return false;
    t.ticks(20);
    return currentSndanal.get() && screen().loaded() && screen().recording == recording;
}

// Steps the selected row to a frame with the step buttons.
void stepTo(ToolHarness& t, int target) {
    while (frame() < target) press(t, kForward);
    while (frame() > target) press(t, kBack);
    t.ticks(1);
}

// Marks first..last on row 0 and identifies; the lamp's cel at the end.
int identifyStretch(ToolHarness& t, int first, int last) {
    stepTo(t, first);
    press(t, kMark);
    stepTo(t, last);
    press(t, kMark);
    t.ticks(1);
    press(t, kIdentify);
    t.ticks(kLampTicks);
    return screen().lamp->cel;
}

std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (auto& ref : screen().sourceRows)
        if (SoundSourceRow* r = ref.get()) names.emplace_back(r->text);
    return names;
}

int countMembers(const std::string& objectName) {
    int n = 0;
    for (Node* node = currentPuzzle ? currentPuzzle->firstNode() : nullptr; node; node = node->next)
        if (Object* e = node->element(); e && e->name == objectName) ++n;
    return n;
}

int hintsSaying(const std::string& text) {
    int n = 0;
    for (Node* node = currentPuzzle ? currentPuzzle->firstNode() : nullptr; node; node = node->next)
        if (auto* hint = dynamic_cast<HintFeature*>(node->element()); hint && hint->hintText == text) ++n;
    return n;
}

// ---------------------------------------------------------------- identification

TEST(SoundAnalysis, MarksIdentifySourcesInTheFirstRecording) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 0));
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Source"});
    EXPECT_EQ(countMembers("LinkButt"), 1);   // the recording's own page
    EXPECT_EQ(hintsSaying("More Info"), 1);
    ASSERT_NE(mapInfo, nullptr);
    EXPECT_EQ(screen().mapButton->cel, BUTTON_DISABLED);

    struct Case {
        int first, last;
        int lamp;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {40, 45, 3, {"Source", "Rezoza, Vavezi M."}},
        {40, 45, 3, {"Source", "Rezoza, Vavezi M.", "10 Ton church bell"}},
        {40, 41, 4, {"Source", "Rezoza, Vavezi M.", "10 Ton church bell"}},   // two frames
        {10, 13, 3, {"Source", "Rezoza, Vavezi M.", "10 Ton church bell", "1L176 Passenger Aircraft"}},
        {10, 13, 3,
         {"Source", "Rezoza, Vavezi M.", "10 Ton church bell", "1L176 Passenger Aircraft", "Uzbeki Mtn. Sparrow"}},
        {10, 13, 3,   // already listed: the success lamp, no row
         {"Source", "Rezoza, Vavezi M.", "10 Ton church bell", "1L176 Passenger Aircraft", "Uzbeki Mtn. Sparrow"}},
        {585, 588, 4,
         {"Source", "Rezoza, Vavezi M.", "10 Ton church bell", "1L176 Passenger Aircraft", "Uzbeki Mtn. Sparrow"}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.first) + "-" + std::to_string(c.last);
        EXPECT_EQ(identifyStretch(t, c.first, c.last), c.lamp) << what;
        EXPECT_EQ(rowNames(), c.rows) << what;
        // The lamp sequence clears the selection and leaves marking on.
        EXPECT_EQ(screen().markStart, SOUND_NO_MARK) << what;
        EXPECT_EQ(screen().markButton->cel, BUTTON_UP) << what;
        EXPECT_EQ(screen().idButton->cel, BUTTON_DISABLED) << what;
    }
    EXPECT_EQ(countMembers("LinkButt"), 5);
    EXPECT_EQ(hintsSaying("More Info"), 5);
    EXPECT_EQ(hintsSaying("Click Red Folder Icon for More Info"), 5);
    EXPECT_EQ(screen().mapButton->cel, BUTTON_UP);
    EXPECT_EQ(mapInfo->bellClue, 1);
    EXPECT_EQ(mapInfo->aircraftClue, 1);
    EXPECT_EQ(mapInfo->birdClue, 1);
    EXPECT_EQ(mapInfo->tramClue, 0);
    EXPECT_FALSE(t.flag(FLAG_YING_VOICE_FOUND));
}

TEST(SoundAnalysis, OtherRecordingsYingTheButtonAndTheShortVoice) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 3));
    EXPECT_EQ(countMembers("LinkButt"), 0);
    EXPECT_NE(countMembers("cover"), 0);
    EXPECT_EQ(identifyStretch(t, 18, 21), 3);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Source", "Zadaduvar, Ying"}));
    EXPECT_TRUE(t.flag(FLAG_YING_VOICE_FOUND));
    t.setFlag(FLAG_YING_VOICE_FOUND, false);

    ASSERT_TRUE(openRecording(t, 1));
    EXPECT_EQ(identifyStretch(t, 21, 24), 3);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Source", "Zadaduvar, Ying"}));
    EXPECT_TRUE(t.flag(FLAG_YING_VOICE_FOUND));

    // Two adjacent frames identify in the loose recording only.
    ASSERT_TRUE(openRecording(t, 15));
    EXPECT_EQ(identifyStretch(t, 1, 2), 3);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Source", "Plastic Button Depression"}));
    EXPECT_EQ(identifyStretch(t, 1, 4), 3);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Source", "Plastic Button Depression", "Unknown Distortion"}));
    EXPECT_EQ(countMembers("LinkButt"), 1);   // the distortion has no page
    EXPECT_EQ(hintsSaying("More Info"), 1);

    ASSERT_TRUE(openRecording(t, 14));
    EXPECT_EQ(identifyStretch(t, 1, 2), 4);
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Source"});
}

// ---------------------------------------------------------------- the wave

TEST(SoundAnalysis, SliderStepsAndPlayMoveTheWave) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 1));
    EXPECT_EQ(t.waveFrame(), 0);
    EXPECT_EQ(screen().slider->knob->knobX, 252);
    struct Drag {
        int knobX, frame;
    };
    // The press puts the knob under the pointer (x 300: frame 168); leaving
    // the slider ends the drag there.
    for (Drag d : {Drag{365, 397}, Drag{478, 794}, Drag{252, 0}, Drag{600, 168}}) {
        t.drag(300, d.knobX, kSliderY);
        EXPECT_EQ(frame(), d.frame) << d.knobX;
        EXPECT_EQ(t.waveFrame(), d.frame) << d.knobX;
        EXPECT_EQ(screen().slider->knob->knobX, soundKnobX(d.frame, 0, 794)) << d.knobX;
        EXPECT_EQ(screen().slider->dragging, 0);
    }

    // Held, a step repeats every 15 ticks.
    t.hold(kForward.x, kForward.y, 31);
    EXPECT_EQ(frame(), 168 + 3);
    EXPECT_EQ(t.waveFrame(), 168 + 3);
    t.hold(kBack.x, kBack.y, 1);
    EXPECT_EQ(frame(), 168 + 2);

    // A short recording: never past the last frame, play to the end and
    // again from the first, stop keeps the frame reached.
    ASSERT_TRUE(openRecording(t, 13));
    t.drag(300, 478, kSliderY);
    EXPECT_EQ(frame(), 42);
    t.hold(kForward.x, kForward.y, 40);
    EXPECT_EQ(frame(), 42);
    press(t, kPlay);
    t.ticks(2);
    EXPECT_EQ(screen().playing, 1);
    EXPECT_EQ(screen().ownReportButton->cel, BUTTON_DISABLED);
    EXPECT_TRUE(gameServices.toolScreenBusy());
    t.ticks(400);
    EXPECT_EQ(screen().playing, 0);
    EXPECT_EQ(frame(), 42);
    EXPECT_EQ(screen().ownReportButton->cel, BUTTON_UP);
    EXPECT_EQ(sfxIsMovieOpen(), 0);
    press(t, kPlay);
    t.ticks(60);
    ASSERT_EQ(screen().playing, 1);
    press(t, kStop);
    EXPECT_EQ(screen().playing, 0);
    EXPECT_GT(frame(), 0);
    EXPECT_LE(frame(), 42);
    // The window keeps the picture play left; the player reads a little ahead.
    EXPECT_NEAR(t.waveFrame(), frame(), 2);
    EXPECT_EQ(screen().stopButton->cel, BUTTON_DISABLED);
}

TEST(SoundAnalysis, TheStripFollowsTheSelection) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 1));
    auto shown = [] {
        std::vector<int> on;
        for (int i = 0; i < SOUND_MARK_POINTS; ++i)
            if (!(screen().marks[i]->flags & 1u)) on.push_back(i);
        return on;
    };
    stepTo(t, 100);
    press(t, kMark);
    t.ticks(1);
    EXPECT_EQ(shown(), std::vector<int>{0});
    EXPECT_EQ(screen().markButton->loop, 3);
    // Two presses on one frame leave the selection open.
    press(t, kMark);
    EXPECT_EQ(screen().selectionFixed, 0);
    stepTo(t, 103);
    EXPECT_EQ(shown(), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(screen().idButton->cel, BUTTON_UP);
    stepTo(t, 120);   // the first mark is off the strip to the left
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 23}));
    stepTo(t, 90);    // the selection runs from 90 to the anchor
    EXPECT_EQ(screen().markStart, 90);
    EXPECT_EQ(screen().markEnd, 100);
    press(t, kMark);
    EXPECT_EQ(screen().selectionFixed, 1);
    EXPECT_EQ(screen().markButton->cel, BUTTON_DISABLED);
    stepTo(t, 85);    // fixed: the end lies off the strip to the right
    EXPECT_EQ(shown(), (std::vector<int>{17, 18, 19, 20, 21, 22, 24}));
    stepTo(t, 70);    // and the start too
    EXPECT_TRUE(shown().empty());
    press(t, kClear);
    t.ticks(1);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(screen().idButton->cel, BUTTON_DISABLED);
    EXPECT_EQ(screen().markButton->cel, BUTTON_UP);
}

// ---------------------------------------------------------------- kept state

TEST(SoundAnalysis, AVisitLeftByAFolderComesBackWithItsState) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 3));
    ASSERT_EQ(identifyStretch(t, 18, 21), 3);
    stepTo(t, 50);
    press(t, kMark);
    stepTo(t, 60);
    press(t, kMark);   // complete
    t.click(rowPoint(1).x, rowPoint(1).y);
    ASSERT_EQ(screen().selectedRow, 1);
    EXPECT_EQ(frame(), 406);
    EXPECT_EQ(t.waveFrame(), 406);
    stepTo(t, 410);
    // The folder saves the state and opens the page.
    t.click(folderPoint(1).x, folderPoint(1).y);
    t.ticks(2);
    EXPECT_EQ(currentSndanal.get(), nullptr);
    EXPECT_FALSE(t.flag(FLAG_VIDEO_TOOL_OPEN));
    ASSERT_NE(sndinfoTable[3], nullptr);

    webGoBack();
    t.ticks(20);
    ASSERT_NE(currentSndanal.get(), nullptr);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Source", "Zadaduvar, Ying"}));
    EXPECT_EQ(screen().selectedRow, 1);
    EXPECT_EQ(frame(), 410);
    EXPECT_EQ(t.waveFrame(), 410);
    EXPECT_EQ(screen().slider->knob->knobX, soundKnobX(410, 406, 744));
    EXPECT_EQ(countMembers("LinkButt"), 1);
    EXPECT_EQ(hintsSaying("More Info"), 1);
    // The complete selection comes back open from its first mark.
    EXPECT_EQ(screen().markAnchor, 50);
    EXPECT_EQ(screen().selectionFixed, 0);
    t.click(rowPoint(0).x, rowPoint(0).y);
    t.ticks(1);
    EXPECT_EQ(screen().markStart, 50);
    EXPECT_EQ(screen().markEnd, 60);

    // A new host starts fresh.
    t.host()->close();
    t.ticks(2);
    EXPECT_EQ(sndinfoTable[3], nullptr);
    ASSERT_TRUE(openRecording(t, 3));
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Source"});
    EXPECT_EQ(screen().markAnchor, SOUND_NO_MARK);
}

TEST(SoundAnalysis, TheMapButtonSavesAndARestoreEnablesItAgain) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 0));
    ASSERT_EQ(identifyStretch(t, 10, 13), 3);   // the bell
    ASSERT_EQ(screen().mapButton->cel, BUTTON_UP);
    t.click(kMap.x, kMap.y);
    t.ticks(2);
    EXPECT_EQ(currentSndanal.get(), nullptr);
    ASSERT_NE(sndinfoTable[0], nullptr);
    EXPECT_NE(mapInfo, nullptr);   // kept for the map tool
    ASSERT_TRUE(openRecording(t, 0));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Source", "10 Ton church bell"}));
    EXPECT_EQ(screen().mapButton->cel, BUTTON_UP);
    EXPECT_EQ(countMembers("LinkButt"), 2);
    EXPECT_EQ(hintsSaying("More Info"), 2);
}

// ---------------------------------------------------------------- hand-over and report

TEST(SoundAnalysis, TheScreenHoldsTheSoundDriverUntilItGoes) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openTool(14));   // a short recording
    EXPECT_TRUE(t.flag(FLAG_VIDEO_TOOL_OPEN));
    EXPECT_EQ(currentUser->controls, 0);   // until the recording loads
    t.ticks(20);
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(soundDriverReleased, 1);
    ASSERT_NE(reportButton.get(), nullptr);
    EXPECT_TRUE(reportButton->flags & 1u);   // the chrome's button hides behind the screen's own
    EXPECT_EQ(pageState[1], SOUND_HELP_PAGE);
    // A game movie ending meanwhile leaves the driver with the tool.
    press(t, kPlay);
    t.ticks(400);
    EXPECT_EQ(screen().playing, 0);
    EXPECT_EQ(soundDriverReleased, 1);
    t.host()->close();
    t.ticks(2);
    EXPECT_EQ(soundDriverReleased, 0);
    EXPECT_FALSE(t.flag(FLAG_VIDEO_TOOL_OPEN));
    EXPECT_EQ(currentSndanal.get(), nullptr);
}

TEST(SoundAnalysis, TheChapterReportAndTheRedrawAfterIt) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 3));
    ASSERT_EQ(identifyStretch(t, 18, 21), 3);
    ASSERT_TRUE(t.flag(FLAG_YING_VOICE_FOUND));
    t.click(rowPoint(1).x, rowPoint(1).y);
    t.ticks(1);
    ASSERT_NE(screen().ownReportButton.get(), nullptr);
    t.judge({5});
    ASSERT_FALSE(t.inbox().empty());
    EXPECT_EQ(t.inbox().back().subject, "There's still more: Reze, Zuduz M.");
    EXPECT_TRUE(t.flag(415));
    ASSERT_NE(currentPuzzle->script, nullptr);
    EXPECT_EQ(currentPuzzle->script->name, "redrawscript");
    t.ticks(16);
    EXPECT_EQ(t.waveFrame(), frame());

    // Back inside the redraw's wait: a folder leaves the screen and Back
    // rebuilds it before the redraw is due; the redraw meets the new screen
    // still loading and leaves it to show its own frame.
    const int shown = frame();
    t.judge({5});
    ASSERT_NE(currentPuzzle->script, nullptr);
    t.click(folderPoint(1).x, folderPoint(1).y);
    t.ticks(2);
    ASSERT_EQ(currentSndanal.get(), nullptr);
    webGoBack();
    t.ticks(1);
    ASSERT_NE(currentSndanal.get(), nullptr);
    t.ticks(30);
    EXPECT_EQ(currentPuzzle->script, nullptr);
    ASSERT_TRUE(screen().loaded());
    EXPECT_EQ(frame(), shown);
    EXPECT_EQ(t.waveFrame(), shown);

    // With the screen gone before the redraw is due, it does nothing.
    ASSERT_TRUE(openRecording(t, 3));
    currentPuzzle->attachScript(new RedrawScript);
    currentPuzzle->dispose();
    t.ticks(20);
    EXPECT_EQ(currentSndanal.get(), nullptr);
    EXPECT_EQ(currentPuzzle->script, nullptr);
}

// ---------------------------------------------------------------- lifetimes

TEST(SoundAnalysis, TheHostClosesAtAnyMoment) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    // Before the recording loads.
    ASSERT_TRUE(t.openTool(1));
    t.host()->close();
    t.ticks(20);
    EXPECT_EQ(currentSndanal.get(), nullptr);
    EXPECT_EQ(soundDriverReleased, 0);
    // While playing.
    ASSERT_TRUE(openRecording(t, 2));
    press(t, kPlay);
    t.ticks(5);
    ASSERT_EQ(screen().playing, 1);
    t.host()->close();
    t.ticks(2);
    EXPECT_EQ(sfxIsMovieOpen(), 0);
    EXPECT_FALSE(gameServices.toolScreenBusy());
    // With a step held and a redraw due.
    ASSERT_TRUE(openRecording(t, 2));
    t.press(kForward.x, kForward.y);
    currentPuzzle->attachScript(new RedrawScript);
    t.ticks(5);
    t.host()->close();
    t.ticks(30);
    t.release(kForward.x, kForward.y);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(currentSndanal.get(), nullptr);
    // By a report's cue, while playing: a cue of the test's own closes the
    // host where the redraw would be made.
    ASSERT_TRUE(openRecording(t, 1));
    press(t, kPlay);
    t.ticks(3);
    ASSERT_EQ(screen().playing, 1);
    Script* (*const redraw)(int) = toolRedrawScript;
    toolRedrawScript = [](int) -> Script* {
        if (currentPuzzle) currentPuzzle->close();
        return nullptr;
    };
    t.judge({1});
    toolRedrawScript = redraw;
    t.ticks(30);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(currentSndanal.get(), nullptr);
    EXPECT_EQ(sfxIsMovieOpen(), 0);
    EXPECT_EQ(soundDriverReleased, 0);
}

// ---------------------------------------------------------------- pictures

TEST(SoundAnalysisGolden, ThreeSourcesWithASelectionOffTheStripAndTheLooseRecording) {
    const std::filesystem::path hashes = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "sound.txt";
    platform::HeadlessOptions options;
    options.fontFolder = QUORVANE_FONT_DIR;
    ToolHarness t(options);
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(openRecording(t, 0));
    ASSERT_EQ(identifyStretch(t, 40, 45), 3);
    ASSERT_EQ(identifyStretch(t, 40, 45), 3);
    ASSERT_EQ(identifyStretch(t, 10, 13), 3);
    stepTo(t, 100);
    press(t, kMark);
    stepTo(t, 130);
    t.hover(500, 450);
    golden::expectHash(hashes, "sound0-three-sources", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    ASSERT_TRUE(openRecording(t, 15));
    t.hover(500, 450);
    golden::expectHash(hashes, "sound15", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

} // namespace
