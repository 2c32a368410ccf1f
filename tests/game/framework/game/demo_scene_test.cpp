// The start menu on the demo data, through the headless harness: the start
// picture with its spinning markers, the scene the window shows first.
// Checkpoints are compared by a 64-bit FNV hash of the play area against
// golden/demo_scene.txt; a mismatch writes NAME-actual.png into
// $QUORVANE_TEST_OUTPUT and QUORVANE_UPDATE_GOLDEN=1 rewrites the hashes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/view.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/gfx_writers.h"

namespace {


const std::string kGoldenFile = std::string(QUORVANE_GOLDEN_DIR) + "/demo_scene.txt";

class DemoSceneTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
    }

    void checkGolden(const std::string& name, const std::vector<uint16_t>& pixels) {
        golden::expectHash(kGoldenFile, name, pixels, 512, 480);
    }
};

// The picture fills the play area where no marker stands, the markers spin
// (the screen changes from one checkpoint to the next), and each checkpoint
// is the same on every run.
TEST_F(DemoSceneTest, StartMenuShowsThePictureAndSpinningMarkers) {
    ASSERT_EQ(h.roomName(), "Rm60500");
    h.ticks(30);
    const std::vector<uint16_t> first = h.playArea();
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->count(), 3);
    // A corner no marker reaches shows the picture as the builder made it.
    const std::vector<uint16_t> picture = quorvane::mkdata::patternPixels(512, 480, 11);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{511, 479}, std::pair{5, 470}})
        EXPECT_EQ(first[static_cast<size_t>(y) * 512 + x], picture[static_cast<size_t>(y) * 512 + x]) << x << "," << y;
    checkGolden("start_menu_tick30", first);

    h.ticks(7);
    const std::vector<uint16_t> second = h.playArea();
    EXPECT_NE(first, second);
    checkGolden("start_menu_tick37", second);
}

// Scrolling the view by d moves the picture's things the other way: a
// feature and a marker shift by -d on the scrolled axis only, and a feature
// that does not scroll (flag bit 1 clear) stays.
TEST_F(DemoSceneTest, ScrollingMovesFeaturesAndCastAgainstTheView) {
    ASSERT_EQ(h.roomName(), "Rm60500");
    h.ticks(2);
    auto* moving = new Feature;
    moving->setRect(100, 50, 10, 10);
    auto* fixed = new Feature;
    fixed->flags &= ~2u;
    fixed->setRect(300, 60, 10, 10);
    auto* marker = dynamic_cast<View*>(cast->at(0));
    ASSERT_NE(marker, nullptr);
    const int markerX = marker->x, markerY = marker->y;

    currentRoom->scrollX(20);
    EXPECT_EQ(currentRoom->view.left, 20);
    EXPECT_EQ(currentRoom->view.right, 531);
    EXPECT_EQ(moving->left, 80);
    EXPECT_EQ(moving->right, 89);
    EXPECT_EQ(moving->top, 50);
    EXPECT_EQ(marker->x, markerX - 20);
    EXPECT_EQ(marker->y, markerY);
    EXPECT_EQ(fixed->left, 300);

    currentRoom->scrollY(-8);
    EXPECT_EQ(currentRoom->view.top, -8);
    EXPECT_EQ(moving->top, 58);
    EXPECT_EQ(moving->bottom, 67);
    EXPECT_EQ(moving->left, 80);
    EXPECT_EQ(marker->y, markerY + 8);
    EXPECT_EQ(fixed->top, 60);

    currentRoom->scrollX(-20);
    currentRoom->scrollY(8);
    EXPECT_EQ(marker->x, markerX);
    EXPECT_EQ(marker->y, markerY);
    h.ticks(2);
}

} // namespace
