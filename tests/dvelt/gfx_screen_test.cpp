// The window list's merge rule, flushing to the display and grabbing what the
// window shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/winport.h"
#include "tests/dvelt/gfx_fixture.h"

namespace {

// Plain inclusive rectangle with defaulted equality, so whole lists of rectangles compare in one
// EXPECT_EQ.
struct R {
    int left, top, right, bottom;
    bool operator==(const R&) const = default;
};

// Prints (left,top)-(right,bottom), so a failed comparison shows readable rectangles.
std::ostream& operator<<(std::ostream& os, const R& r) {
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

struct MergeCase {
    const char* name;
    std::vector<R> listed;
    R added;
    std::vector<R> expected;
};

Rect* newRect(const R& r) {
    auto* rect = static_cast<Rect*>(memAlloc(sizeof(Rect)));
    // rectSet also fills width and height, which the merge test checks on every rectangle left in
    // the list.
    rectSet(rect, r.left, r.top, r.right, r.bottom);
    return rect;
}

using GfxScreenTest = GfxTest;

TEST_F(GfxScreenTest, CopyCostHasFixedPerPixelPerRowAndPerCopyParts) {
    // The three values fit 15400 per copy + 109 per row + 16 per pixel: 10 by 10 gives 15400 +
    // 1090 + 1600 = 18090, and 22 by 10 gives 15400 + 1090 + 3520 = 20010.
    EXPECT_EQ(scrRectCost(10, 10), 18090);
    EXPECT_EQ(scrRectCost(22, 10), 20010);
    EXPECT_EQ(scrRectCost(0, 0), 15400);
}

TEST_F(GfxScreenTest, WindowListMergeRules) {
    // In the gap case the joined 22 by 10 box costs 20010, no more than the 36180 of two separate
    // copies, so one rectangle replaces both. In the tie case, reshaping two 200 by 200 boxes
    // saves nothing, so the list is left as it was.
    const std::vector<MergeCase> cases = {
        {"empty list takes it", {}, {5, 5, 9, 9}, {{5, 5, 9, 9}}},
        {"2-pixel gap merges (18090+18090 >= 20010)", {{0, 0, 9, 9}}, {12, 0, 21, 9}, {{0, 0, 21, 9}}},
        {"far apart stay two", {{0, 0, 99, 99}}, {300, 300, 399, 399}, {{0, 0, 99, 99}, {300, 300, 399, 399}}},
        {"inside one listed adds nothing", {{0, 0, 99, 99}, {200, 0, 299, 99}}, {210, 10, 220, 20},
         {{0, 0, 99, 99}, {200, 0, 299, 99}}},
        {"edges included in the inside test", {{0, 0, 99, 99}}, {0, 0, 99, 99}, {{0, 0, 99, 99}}},
        {"listed one inside the new one is swallowed", {{10, 10, 20, 20}}, {0, 0, 299, 299}, {{0, 0, 299, 299}}},
        {"band covered by a listed one is trimmed, then joined", {{0, 0, 399, 99}}, {0, 50, 399, 149},
         {{0, 0, 399, 149}}},
        {"staggered pair reshaped: upper widened, lower keeps its rows below",
         {{0, 0, 399, 99}}, {300, 50, 419, 299}, {{0, 0, 419, 99}, {300, 100, 419, 299}}},
        {"staggered pair of equal shapes: a tie changes nothing", {{0, 0, 199, 199}}, {150, 150, 349, 349},
         {{0, 0, 199, 199}, {150, 150, 349, 349}}},
        {"merges into the first that pays", {{0, 0, 9, 9}, {40, 0, 49, 9}}, {20, 0, 29, 9},
         {{0, 0, 29, 9}, {40, 0, 49, 9}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PtrList* list = lstNewSized(16);
        for (const R& r : c.listed) lstInsert(list, newRect(r), nullptr);
        scrAddDirtyRect(list, newRect(c.added));
        std::vector<R> got;
        for (int i = 0; i < list->count; ++i) {
            auto* r = static_cast<Rect*>(list->items[i]);
            got.push_back({r->left, r->top, r->right, r->bottom});
            // Every rectangle left in the list must have width and height that match its edges,
            // including the ones the merge reshaped.
            EXPECT_EQ(r->width, r->right - r->left + 1);
            EXPECT_EQ(r->height, r->bottom - r->top + 1);
        }
        EXPECT_EQ(got, c.expected);
        lstFree(list, nullptr);
    }
}

TEST_F(GfxScreenTest, StartClearsTheDisplayAndFlushCopiesAtThePlayAreaOrigin) {
    // Once the fixture has started the screen, appScreenReady reports 1 and the display starts all
    // zero.
    EXPECT_EQ(appScreenReady(), 1);
    auto& d = hp_.display();
    EXPECT_EQ(d.pixel(0, 0), 0);
    showPlane();
    Bitmap* red = image16(4, 3, 0x7C00);
    sprCreate(backCurrentPlane, 10, 20, 512, 512, red);
    // Clearing the record first means only this composition's copies are counted.
    d.clearPresented();
    compose();
    ASSERT_EQ(d.presentCalls(), 1);
    ASSERT_EQ(d.presented().size(), 1u);
    const platform::ScreenRect r = d.presented()[0];
    // The play area starts at x 64 on the 640-wide display, so sprite x 10 lands at 74, and the
    // copied rectangle is exactly the 4 by 3 sprite.
    EXPECT_EQ(r.x, 64 + 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.w, 4);
    EXPECT_EQ(r.h, 3);
    EXPECT_EQ(d.pixel(64 + 10, 20), 0x7C00);
    EXPECT_EQ(d.pixel(64 + 13, 22), 0x7C00);
    // Column 64 + 14 is one past the sprite's right edge.
    EXPECT_EQ(d.pixel(64 + 14, 22), 0);
    // Nothing changed: nothing is copied.
    d.clearPresented();
    compose();
    EXPECT_EQ(d.presentCalls(), 0);
}

TEST_F(GfxScreenTest, GrabMakesTheShownRowsTheBackgroundThereOnly) {
    showPlane(std::vector<uint16_t>(512 * 480, 0x0011));
    auto& d = hp_.display();
    // Something drawn straight onto the screen, as a movie frame is.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 512; ++x) d.pixels()[y * d.pitchPixels() + x + 64] = 0x1234;
    // Display pixel x + 64 is play-area pixel x. The grab covers play-area x 78 to 493 and y 80 to
    // 175 (416 by 96); the checks test a pixel just inside and just outside each edge.
    scrGrabRect(78, 80, 416, 96);
    const Bitmap* bg = current()->background;
    auto at = [&](int x, int y) { return reinterpret_cast<const uint16_t*>(bg->pixels)[y * 512 + x]; };
    EXPECT_EQ(at(78, 80), 0x1234);
    EXPECT_EQ(at(493, 175), 0x1234);
    EXPECT_EQ(at(78, 79), 0x0011);
    EXPECT_EQ(at(78, 176), 0x0011);
    EXPECT_EQ(at(77, 100), 0x0011);
    EXPECT_EQ(at(494, 100), 0x0011);
    // The grab also writes the screen port, not only the background.
    EXPECT_EQ(port()[80 * 512 + 78], 0x1234);

    // By the checks that follow, this grab takes rows 16 to 399 across the full width.
    scrGrabMovieArea();
    EXPECT_EQ(at(0, 16), 0x1234);
    EXPECT_EQ(at(0, 15), 0x0011);
    EXPECT_EQ(at(511, 399), 0x1234);
    EXPECT_EQ(at(511, 400), 0x0011);
}

TEST_F(GfxScreenTest, RepaintAndRestoreCopyPortRectanglesToTheWindow) {
    showPlane(std::vector<uint16_t>(512 * 480, 0x0421));
    auto& d = hp_.display();
    // Zeroing the display makes visible which pixels the restore writes.
    std::fill(d.pixels(), d.pixels() + 640 * 480, uint16_t{0});
    Rect r;
    rectSet(&r, 64 + 5, 6, 64 + 7, 8);   // window coordinates
    // The rectangle is inclusive in window coordinates, columns 69 to 71, so column 72 stays 0.
    scrRestoreRect(backScreenPort(), &r);
    EXPECT_EQ(d.pixel(64 + 5, 6), 0x0421);
    EXPECT_EQ(d.pixel(64 + 8, 6), 0);
    scrRepaintPlayArea();
    EXPECT_EQ(d.pixel(64 + 511, 479), 0x0421);
    // Column 63 lies left of the play area and is left alone by the repaint.
    EXPECT_EQ(d.pixel(63, 0), 0);
}

TEST_F(GfxScreenTest, PortsAreEightOrSixteenBit) {
    Port* p = portCreate(10, 4, 8);
    // An 8-bit port takes one byte per pixel: 10 bytes per row for width 10.
    EXPECT_EQ(p->image.bytesPerRow, 10);
    portDestroy(p);
    // Destroying nullptr is accepted without stopping.
    portDestroy(nullptr);
    echoBoxes();
    // A depth of 24 stops the program with code 0.
    EXPECT_EXIT(portCreate(10, 4, 24), ::testing::ExitedWithCode(1), fatalShown(0));
}

} // namespace
