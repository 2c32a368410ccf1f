// The tool host's prepared controls: the slider, hint areas, and the
// buttons, pictures and records kept while its screens change.
#include <string>
#include <vector>

#include "game/framework/views/print.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/widgets.h"
#include "tests/game/framework/toolhost/toolhost_fixture.h"
#include "tools/mkdata/toolhost_demo.h"

namespace {

using namespace quorvane::mkdata;

TEST_F(ToolHostTest, SliderStepsValuesAndDrag) {
    openHost();
    currentPuzzle->dispose();
    new NumberedScreen(41);
    auto* slider = new Slider;
    slider->init(100, 300, 142, 16, DEMO_TOOL_VIEW, DEMO_TOOL_KNOB_LOOP);
    EXPECT_EQ(slider->step, 23);
    Marker* knob = slider->knob.get();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->x, 100);

    // Pressing at the left edge is not on the slider.
    EXPECT_EQ(offer(*slider, EVENT_LEFT_DOWN, 100, 308), 0);
    EXPECT_EQ(slider->dragging, 0);

    std::vector<int> values;
    for (int x = 101; x <= 240; ++x) {
        offer(*slider, EVENT_LEFT_DOWN, x, 308);
        values.push_back(slider->value);
        offer(*slider, EVENT_LEFT_UP, x, 308);
    }
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 6);
    EXPECT_EQ(values[22], 1);   // x 123: 23 pixels in

    // Held: the knob follows; a release off the slider ends the drag.
    offer(*slider, EVENT_LEFT_DOWN, 150, 308);
    offer(*slider, EVENT_NONE, 200, 308);
    EXPECT_EQ(knob->x, 200);
    EXPECT_EQ(slider->value, 4);
    EXPECT_EQ(offer(*slider, EVENT_LEFT_UP, 400, 100), 0);
    EXPECT_EQ(slider->dragging, 0);
    offer(*slider, EVENT_NONE, 120, 308);
    EXPECT_EQ(knob->x, 200);

    // Disposing the slider takes its knob.
    slider->dispose();
    EXPECT_TRUE(knob->inDeathList());
}

TEST_F(ToolHostTest, OverlappingHintsPrintAndEraseTheirOwnText) {
    openHost();
    auto* left = new HintFeature(50, 100, 100, 50, "Left hint.");
    auto* right = new HintFeature(120, 100, 100, 50, "Right hint.");
    auto* kept = new IntrPuzzHintFeature(400, 300, 50, 50, std::string(400, 'k').c_str());
    EXPECT_EQ(currentPuzzle->lastNode()->element(), right);   // hints join the end
    EXPECT_EQ(puzzleObjects->lastNode()->element(), kept);
    EXPECT_EQ(kept->hintText.size(), MAX_HINT_TEXT);

    h.move(130, 120);   // over both
    h.ticks(2);
    EXPECT_TRUE(left->hintPrint->shown());
    EXPECT_TRUE(right->hintPrint->shown());
    EXPECT_EQ(left->hintPrint->text, "Left hint.");
    EXPECT_EQ(left->hintPrint->x, HINT_X);
    EXPECT_EQ(left->hintPrint->y, HINT_Y);

    h.move(200, 120);   // right one only
    h.ticks(2);
    EXPECT_FALSE(left->hintPrint->shown());
    EXPECT_TRUE(right->hintPrint->shown());

    h.move(149, 149);   // the left one's corner, edges included
    h.ticks(2);
    EXPECT_TRUE(left->hintPrint->shown());

    // A screen change drops the screen's hints and keeps the kept one.
    nextScreen(5);
    h.ticks(1);
    EXPECT_NE(puzzleObjects->indexOf(kept), -1);
    EXPECT_EQ(currentPuzzle->count(), 1);   // only the new screen
}

// A tool's state record, kept in puzzleObjects while the host is open.
class ToolRecord : public Object {
public:
    ToolRecord() {
        name = "mapinfo";
        puzzleObjects->add(this);
    }
};

TEST_F(ToolHostTest, KeptObjectsOutliveScreensAndMarkedMembersGo) {
    openHost();
    auto* view = new IntrPuzzView;
    view->initView(200, 400, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    EXPECT_EQ(puzzleObjects->firstNode()->element(), view);
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 0);
    new ToolRecord;
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 1);

    auto* marked = new ScreenView;
    marked->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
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
    EXPECT_NE(view->sprite, nullptr);

    currentPuzzle->close();
    EXPECT_EQ(hasPuzzleObject("mapinfo"), 0);   // the records go with the host
}

} // namespace
