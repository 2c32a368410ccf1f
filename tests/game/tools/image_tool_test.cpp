// The image tool on the demo data through the tool harness: zoom steps and
// their windows, the scan and its details, the puzzles' openings, overlays
// and the record that carries them between screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/res/bitmap.h"
#include "dvelt/res/advres.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/image_puzzles.h"
#include "game/tools/image_tool.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/image_demo.h"

namespace {

using quorvane::ToolHarness;

bool started(const std::vector<int>& sounds, int sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

int countOf(const std::vector<int>& sounds, int sound) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

// The pixels of the current picture's sprite.
std::vector<uint16_t> shownPixels() {
    Picture* picture = currentPicture.get();
    ScreenView* view = picture ? picture->view.get() : nullptr;
    if (!view || !view->sprite || !view->sprite->image) return {};
    const Bitmap* image = view->sprite->image;
    std::vector<uint16_t> pixels;
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(image->pixels + static_cast<ptrdiff_t>(y) * image->bytesPerRow);
        pixels.insert(pixels.end(), row, row + image->width);
    }
    return pixels;
}

uint16_t shownPixel(int x, int y) {
    Picture* picture = currentPicture.get();
    ScreenView* view = picture ? picture->view.get() : nullptr;
    if (!view || !view->sprite) return 0;
    const Bitmap* image = view->sprite->image;
    return reinterpret_cast<const uint16_t*>(image->pixels + static_cast<ptrdiff_t>(y) * image->bytesPerRow)[x];
}

bool sameWindow(const ImageWindow& a, const ImageWindow& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

class ImageToolTest : public ::testing::Test {
protected:
    void start(const std::vector<int>& flags = {}) { ASSERT_TRUE(t.start(flags)); }
    // A click in the image area at an area point.
    void clickArea(int x, int y) { t.click(IMAGE_AREA_X + x, IMAGE_AREA_Y + y); }
    Picture& picture() { return *currentPicture.get(); }

    ToolHarness t;
};

TEST_F(ImageToolTest, ZoomChoosesPartsKeepsWindowsInsideAndStepsBack) {
    start();
    ASSERT_TRUE(t.openTool(36));
    ASSERT_TRUE(t.settle());
    ASSERT_NE(currentPicture.get(), nullptr);
    EXPECT_EQ(t.pcTool(PC_IMAGE_PUZZLE), 36);
    EXPECT_EQ(t.member("OverlayButton"), nullptr);   // one photograph
    t.soundsStarted();

    struct PartCase {
        int x, y, quadrant;
        ImageWindow window;
    };
    const PartCase parts[] = {
        {140, 120, 5, {110, 130, 200, 249}},   // the centre wins over part 1
        {130, 120, 1, {0, 0, 139, 199}},
        {300, 250, 4, {140, 200, 279, 399}},
        {250, 20, 2, {0, 200, 139, 399}},
        {10, 270, 3, {140, 0, 279, 199}},
    };
    for (const PartCase& c : parts) {
        clickArea(c.x, c.y);
        EXPECT_EQ(picture().level, 1) << c.x << "," << c.y;
        EXPECT_EQ(picture().quadrant, c.quadrant) << c.x << "," << c.y;
        EXPECT_TRUE(sameWindow(picture().windows[0], c.window)) << c.x << "," << c.y;
        // The part is shown at half size: its first cell is the part's.
        EXPECT_EQ(shownPixel(0, 0), quorvane::mkdata::imagePhotoPixel(101 + c.quadrant, 0, 0));
        ASSERT_TRUE(t.click("ZoomOutButton"));
        EXPECT_EQ(picture().level, 0);
    }
    std::vector<int> sounds = t.soundsStarted();
    EXPECT_EQ(countOf(sounds, SOUND_ZOOM_IN), 5);
    EXPECT_EQ(countOf(sounds, SOUND_ZOOM_OUT), 5);

    // Windows of the next step, around the doubled point and kept inside.
    clickArea(300, 250);
    struct WindowCase {
        int x, y;
        ImageWindow window;
    };
    const WindowCase windows[] = {
        {99, 69, {0, 0, 281, 399}},      {100, 71, {2, 1, 283, 400}},  {299, 210, {280, 399, 561, 798}},
        {300, 212, {282, 400, 563, 799}}, {200, 140, {140, 201, 421, 600}},
    };
    for (const WindowCase& c : windows) {
        clickArea(c.x, c.y);
        ASSERT_EQ(picture().level, 2);
        EXPECT_TRUE(sameWindow(picture().windows[1], c.window)) << c.x << "," << c.y;
        ASSERT_TRUE(t.click("ZoomOutButton"));
        ASSERT_EQ(picture().level, 1);
    }

    clickArea(200, 140);
    clickArea(350, 200);
    const std::vector<uint16_t> levelThree = shownPixels();
    const auto windowsAtThree = picture().windows;
    ASSERT_FALSE(levelThree.empty());
    EXPECT_EQ(scanButton.get()->cel, BUTTON_DISABLED);
    clickArea(100, 100);
    ASSERT_EQ(picture().level, 4);
    EXPECT_EQ(scanButton.get()->cel, BUTTON_UP);
    t.soundsStarted();
    clickArea(120, 120);   // nothing past level 4
    EXPECT_EQ(picture().level, 4);
    EXPECT_FALSE(started(t.soundsStarted(), SOUND_ZOOM_IN));

    ASSERT_TRUE(t.click("ZoomOutButton"));
    EXPECT_EQ(picture().level, 3);
    EXPECT_EQ(scanButton.get()->cel, BUTTON_DISABLED);
    for (int w = 0; w < 3; ++w) EXPECT_TRUE(sameWindow(picture().windows[w], windowsAtThree[w]));
    EXPECT_EQ(shownPixels(), levelThree);

    // Repeated steps leave one sprite for the picture.
    for (int i = 0; i < 5; ++i) {
        clickArea(100, 100);
        ASSERT_TRUE(t.click("ZoomOutButton"));
    }
    EXPECT_EQ(shownPixels(), levelThree);
}

// The art of a clue as the resource cache holds it.
std::vector<uint8_t> cachedClueArt(int loop) {
    auto* set = static_cast<AnimationSet*>(resGet(IMAGE_CLUE_VIEW, RES_VIEW));
    Bitmap* frame = set ? atsFrame(set, loop, 0) : nullptr;
    if (!frame) return {};
    const uint8_t* first = frame->pixels;
    return {first, first + static_cast<ptrdiff_t>(frame->bytesPerRow) * frame->height};
}

ScreenView* overlayOf(int clue) { return currentPicture.get()->overlays[static_cast<size_t>(clue)].get(); }

TEST_F(ImageToolTest, ThePlateScanShowsItsOneDetailOnceAndLeavesTheCacheAlone) {
    start();
    ASSERT_TRUE(t.openLink("PUZZPLATE"));
    EXPECT_FALSE(currentUser->controls);   // the narration holds them
    EXPECT_TRUE(t.flag(119));
    ASSERT_TRUE(t.settle());
    const std::vector<int> narration = t.soundsStarted();
    EXPECT_TRUE(started(narration, 40020));
    EXPECT_TRUE(started(narration, 40133));
    ASSERT_NE(imageReportButton.get(), nullptr);
    EXPECT_TRUE(reportButton.get()->flags & 1u);

    const std::vector<uint8_t> artBefore = cachedClueArt(0);
    ASSERT_FALSE(artBefore.empty());
    clickArea(300, 250);
    clickArea(69, 135);
    clickArea(138, 140);
    clickArea(200, 140);
    ASSERT_EQ(picture().level, 4);
    t.soundsStarted();
    const uint64_t passesBefore = t.game().headless().clock().pacedPasses();
    ASSERT_TRUE(t.click("ScanButton"));
    ASSERT_TRUE(t.settle());
    // The enhancing scan shows every row of the picture as it goes.
    EXPECT_GE(t.game().headless().clock().pacedPasses() - passesBefore, 282u);
    EXPECT_TRUE(started(t.soundsStarted(), SOUND_SCAN));
    EXPECT_EQ(picture().overlayCount, 1);
    ScreenView* clue = overlayOf(0);
    ASSERT_NE(clue, nullptr);
    EXPECT_EQ(clue->left, IMAGE_AREA_X + (138 - 88) * 4);
    EXPECT_EQ(clue->top, IMAGE_AREA_Y + (270 - 235) * 4);
    EXPECT_FALSE(clue->flags & 1u);
    EXPECT_EQ(foundClues, 1u);
    const int expected[8] = {1, 0, 0, 1, 1, 0, 0, 0};
    for (int e = 0; e < 8; ++e) EXPECT_EQ(reportChoices[e] != 0, expected[e] != 0) << "entry " << e;
    EXPECT_EQ(t.member("ScanBar"), nullptr);

    ASSERT_TRUE(t.click("ScanButton"));   // once per window
    t.ticks(2);
    EXPECT_FALSE(started(t.soundsStarted(), SOUND_SCAN));

    // Leaving level 4 and scanning again tints a fresh copy, never the cache.
    ASSERT_TRUE(t.click("ZoomOutButton"));
    EXPECT_EQ(overlayArtDirty, 1);
    EXPECT_EQ(picture().overlayCount, 0);
    clickArea(200, 140);
    ASSERT_TRUE(t.click("ScanButton"));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(cachedClueArt(0), artBefore);
}

// The scan places the plate's art by a window whose halvings round down:
// along the first path the window's left is 88.75 and its top 235 (the art
// lands 3 pixels right of the photograph's plate), along the second 89.25
// and 235.5 (5 right, 2 down). Whichever way, once the scan is over no
// pixel of the photograph's mark shows beside the art (a strip of it stood
// at the plate's left).
struct ZoomPath {
    int x3, y3;   // the third zoom's click; the first two are the same
};
class PlateMarkTest : public ImageToolTest, public ::testing::WithParamInterface<ZoomPath> {};

TEST_P(PlateMarkTest, NoMarkOfThePlateShowsBesideItsScannedArt) {
    start();
    ASSERT_TRUE(t.openLink("PUZZPLATE"));
    ASSERT_TRUE(t.settle());
    clickArea(300, 250);
    clickArea(69, 135);
    clickArea(138, 140);
    clickArea(GetParam().x3, GetParam().y3);
    ASSERT_EQ(picture().level, 4);
    ASSERT_TRUE(t.click("ScanButton"));
    ASSERT_TRUE(t.settle());
    ASSERT_EQ(foundClues, 1u);
    int marks = 0;
    for (int y = IMAGE_AREA_Y; y < IMAGE_AREA_Y + 282; ++y)
        for (int x = IMAGE_AREA_X; x < IMAGE_AREA_X + 400; ++x)
            marks += t.game().pixel(x, y) == quorvane::mkdata::IMAGE_CLUE_MARK;
    EXPECT_EQ(marks, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, PlateMarkTest, ::testing::Values(ZoomPath{200, 140}, ZoomPath{201, 141}));

// Windows set straight into the picture at level 4, each scanned with both
// variants.
struct RevealCase {
    const char* what;
    int left, top;
    int clues;            // bit i: clue i shown
    int clue, screenX, screenY, width, height;   // one shown clue's place and size
};

class ImageScanTest : public ImageToolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ImageScanTest, DetailsAppearByTheirPlaceOnScreen) {
    const bool steppedScan = GetParam();
    start(steppedScan ? std::vector<int>{FLAG_TOOLS_SKIP_ANIMATION} : std::vector<int>{});
    ASSERT_TRUE(t.openTool(31));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(picture().numbers[0], steppedScan ? 351 : 151);
    const RevealCase cases[] = {
        // Clue 2 lies above clue 0 on screen though it comes later; its
        // right (249 + 15) passes the window's (160 + 99) by 5.
        {"out of order", 160, 215, 0b101, 2, IMAGE_AREA_X + (249 - 160) * 4, IMAGE_AREA_Y + (222 - 215) * 4, 40, 60},
        {"left clip", 160, 215, 0b101, 0, IMAGE_AREA_X, IMAGE_AREA_Y + (270 - 215) * 4, 120 - 22 * 4, 40},
        // Clue 2 starts above the window: cut at its top, shown from y 89.
        {"top clip", 160, 230, 0b101, 2, IMAGE_AREA_X + (249 - 160) * 4, IMAGE_AREA_Y, 40, 60 - 8 * 4},
        {"nothing", 400, 10, 0, -1, 0, 0, 0, 0},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.what);
        Picture& p = picture();
        p.quadrant = 4;
        p.level = 4;
        p.windows[1] = {c.top, c.left, c.top + 281, c.left + 399};
        p.windows[2] = {0, 0, 281, 399};
        p.windows[3] = {0, 0, 281, 399};
        p.disposeOverlays();
        currentImageTool.get()->makeCurrent(&p);
        imageScanned = 0;
        foundClues = 0;
        t.soundsStarted();
        ASSERT_TRUE(t.click("ScanButton"));
        if (steppedScan) {
            EXPECT_NE(t.member("ScanBar"), nullptr);
        }
        ASSERT_TRUE(t.settle(1000));
        EXPECT_TRUE(started(t.soundsStarted(), SOUND_SCAN));
        EXPECT_EQ(foundClues, static_cast<uint32_t>(c.clues));
        for (int i = 0; i < IMAGE_MAX_CLUES; ++i) {
            ScreenView* overlay = overlayOf(i);
            EXPECT_EQ(overlay != nullptr && !(overlay->flags & 1u), ((c.clues >> i) & 1) != 0) << "clue " << i;
        }
        if (c.clue >= 0) {
            ScreenView* shown = overlayOf(c.clue);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->left, c.screenX);
            EXPECT_EQ(shown->top, c.screenY);
            EXPECT_EQ(shown->width, c.width);
            EXPECT_EQ(shown->height, c.height);
        }
        EXPECT_EQ(t.member("ScanBar"), nullptr);
        EXPECT_TRUE(currentUser->controls);
    }
}

INSTANTIATE_TEST_SUITE_P(BothVariants, ImageScanTest, ::testing::Values(false, true));

TEST_F(ImageToolTest, ClosingTheHostMidNarrationOrMidScanGivesTheControlsBack) {
    start({FLAG_TOOLS_SKIP_ANIMATION});
    ASSERT_TRUE(t.openTool(31));
    t.ticks(3);
    ASSERT_FALSE(currentUser->controls);   // the narration runs
    currentPuzzle->close();
    t.ticks(2);
    EXPECT_TRUE(currentUser->controls);
    EXPECT_EQ(currentImageTool.get(), nullptr);

    ASSERT_TRUE(t.openTool(31));
    ASSERT_TRUE(t.settle());
    clickArea(300, 250);
    for (int i = 0; i < 3; ++i) clickArea(200, 140);
    ASSERT_TRUE(t.click("ScanButton"));
    t.ticks(40);   // the stepped bar is on its way, a detail half shown
    ASSERT_NE(t.member("ScanBar"), nullptr);
    ASSERT_FALSE(currentUser->controls);
    currentPuzzle->close();
    t.ticks(2);
    EXPECT_TRUE(currentUser->controls);
    EXPECT_EQ(currentPicture.get(), nullptr);
    EXPECT_EQ(imageCursor.get(), nullptr);
}

TEST(ImageFormRows, EveryRunWritesTheListFromTheCluesFound) {
    struct Case {
        uint32_t found;
        int entries[8];
    };
    const Case cases[] = {
        {0b0, {0, 0, 0, 1, 1, 0, 0, 0}},         {0b1, {1, 0, 0, 1, 1, 0, 0, 0}},
        {0b10, {1, 0, 0, 1, 1, 0, 0, 0}},        {0b100, {0, 1, 0, 1, 1, 0, 0, 0}},
        {0b100000, {0, 0, 1, 1, 1, 1, 0, 0}},    {0b11100101, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        std::memset(reportChoices, 0, sizeof reportChoices);
        foundClues = c.found;
        for (int run = 0; run < 3; ++run) {   // each run gives the same list
            writeFoundClueRows();
            for (int e = 0; e < 8; ++e)
                EXPECT_EQ(reportChoices[e], c.entries[e]) << "found " << c.found << " run " << run << " entry " << e;
        }
    }
    foundClues = 0;
}

} // namespace
