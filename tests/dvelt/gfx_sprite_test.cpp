// Sprites, planes and the compositor: what each operation does to the next
// composition, and that incremental composing always gives the same screen
// as composing everything from scratch.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/sprite_internal.h"
#include "tests/dvelt/gfx_fixture.h"

namespace {

using GfxSpriteTest = GfxTest;

// Linear search of a plane list for one sprite, used to tell the drawn list from the hidden one.
bool listed(const PtrList* list, const Sprite* s) {
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] == s) return true;
    return false;
}

TEST_F(GfxSpriteTest, NewSpritesTakeTheBitmapsShapeAndStackByPriority) {
    showPlane();
    Bitmap* a = image16(10, 10, {}, 0, 3, 4);
    Sprite* s = sprCreate(backCurrentPlane, 50, 60, 512, 512, a);
    EXPECT_EQ(s->flags, 0xC2000000u);
    // The priority asserted here equals the y of 60 passed to sprCreate.
    EXPECT_EQ(s->priority, 60u);
    // The rectangle is placed so the hot spot lands on (50, 60): 50 - 3 = 47 and 60 - 4 = 56.
    EXPECT_EQ(s->rect.left, 47);
    EXPECT_EQ(s->rect.top, 56);
    EXPECT_EQ(s->rect.width, 10);

    // Equal priorities: the later one is drawn on top; -1 is 65535, above 99.
    Sprite* first = sprCreate(backCurrentPlane, 100, 100, 512, 512, image16(4, 4, 0x0001));
    Sprite* second = sprCreate(backCurrentPlane, 100, 100, 512, 512, image16(4, 4, 0x0002));
    compose();
    EXPECT_EQ(windowPixel(101, 101), 0x0002);
    sprSetPriority(first, -1);
    sprSetPriority(second, 99);
    compose();
    EXPECT_EQ(first->priority, 65535u);
    EXPECT_EQ(windowPixel(101, 101), 0x0001);
}

TEST_F(GfxSpriteTest, MovingTwiceInATickRestoresOnlyTheLastComposedPlace) {
    showPlane(std::vector<uint16_t>(512 * 480, 0x0005));
    Sprite* s = sprCreate(backCurrentPlane, 0, 0, 512, 512, image16(8, 8, 0x7C00));
    compose();
    sprMove(s, 20, 0);
    sprMove(s, 40, 0);
    // oldRect still holds the place from the last composition, x 0; the first move's place at x 20
    // is never recorded.
    EXPECT_EQ(s->oldRect.left, 0);
    auto& d = hp_.display();
    d.clearPresented();
    compose();
    EXPECT_EQ(windowPixel(0, 0), 0x0005);
    EXPECT_EQ(windowPixel(20, 0), 0x0005);
    EXPECT_EQ(windowPixel(40, 0), 0x7C00);
    // The old place at x 0 and the new at x 40 are copied; x 20 was never shown.
    for (const auto& r : d.presented()) EXPECT_FALSE(r.x <= 64 + 20 && r.x + r.w > 64 + 20 && r.x > 64 + 7);
}

TEST_F(GfxSpriteTest, HiddenSpritesAreParkedAndComeBackAtTheirPriority) {
    showPlane();
    Plane* plane = current();
    Sprite* low = sprCreate(backCurrentPlane, 10, 10, 512, 512, image16(4, 4, 0x0001));
    Sprite* high = sprCreate(backCurrentPlane, 10, 10, 512, 512, image16(4, 4, 0x0002));
    sprSetPriority(low, 5);
    sprSetPriority(high, 50);
    compose();
    sprHide(high);
    sprHide(high);   // nothing more
    compose();
    // Hiding moves the sprite from plane->sprites into plane->hidden.
    EXPECT_TRUE(listed(plane->hidden, high));
    EXPECT_FALSE(listed(plane->sprites, high));
    EXPECT_EQ(windowPixel(11, 11), 0x0001);
    sprShow(high);
    EXPECT_TRUE(listed(plane->sprites, high));
    compose();
    EXPECT_EQ(windowPixel(11, 11), 0x0002);
    // Shown again, high goes back into the drawn list by its priority 50, which puts it after low
    // at 5 and last in the list.
    EXPECT_EQ(plane->sprites->items[plane->sprites->count - 1], high);
}

TEST_F(GfxSpriteTest, RemovedSpritesGoAtTheNextCompositionOrAtOnceWhenParked) {
    showPlane();
    Plane* plane = current();
    Sprite* a = sprCreate(backCurrentPlane, 10, 10, 512, 512, image16(4, 4, 0x0003));
    Sprite* b = sprCreate(backCurrentPlane, 30, 10, 512, 512, image16(4, 4, 0x0003));
    compose();
    sprRemove(a);
    // sprRemove only marks the sprite: it stays listed and drawn until the next composition takes
    // it out and repaints its area.
    EXPECT_TRUE(listed(plane->sprites, a));
    EXPECT_EQ(windowPixel(11, 11), 0x0003);
    compose();
    EXPECT_FALSE(listed(plane->sprites, a));
    EXPECT_EQ(windowPixel(11, 11), 0);
    sprHide(b);
    compose();
    ASSERT_TRUE(listed(plane->hidden, b));
    sprRemove(b);   // parked as hidden: freed at once
    EXPECT_EQ(plane->hidden->count, 0);
}

TEST_F(GfxSpriteTest, ScalingChangesSizeAndHotSpotAndNothingIsDrawnAtSizeZero) {
    showPlane();
    Bitmap* img = image16(100, 10, std::vector<uint16_t>(1000, 0x0777), 0, 10, 4);
    // Scale arguments are over 512: 256 halves the width to 50 and 1024 doubles the height to 20.
    // The hot spot scales the same way to (5, 8), so left is 200 - 5.
    Sprite* s = sprCreate(backCurrentPlane, 200, 200, 256, 1024, img);
    EXPECT_EQ(s->rect.width, 50);
    EXPECT_EQ(s->rect.height, 20);
    EXPECT_EQ(s->hotX, 5);
    EXPECT_EQ(s->hotY, 8);
    EXPECT_EQ(s->rect.left, 195);
    compose();
    // Top is 200 - 8 = 192, and the last covered pixel is (195 + 49, 192 + 19) = (244, 211).
    EXPECT_EQ(windowPixel(195, 192), 0x0777);
    EXPECT_EQ(windowPixel(244, 211), 0x0777);
    EXPECT_EQ(windowPixel(245, 211), 0);
    sprSetScale(s, 1, 512);   // 100 * 1 / 512 = 0 pixels wide
    EXPECT_EQ(s->rect.width, 0);
    EXPECT_TRUE(s->flags & SPR_SCALED_TO_NOTHING);
    compose();
    // At width 0 the sprite keeps its place in the list, but nothing of it is drawn.
    EXPECT_EQ(windowPixel(195, 192), 0);
    sprSetScale(s, 512, 512);
    // 512 over 512 is scale 1, which clears the scaled flag instead of leaving it set.
    EXPECT_FALSE(s->flags & SPR_SCALED);
    EXPECT_EQ(s->rect.width, 100);
    // Clones are taken from unscaled sprites only.
    sprSetScale(s, 1024, 1024);
    Rect part;
    rectSet(&part, 0, 0, 5, 5);
    EXPECT_EQ(sprClone(s, 0, 0, &part), nullptr);
}

TEST_F(GfxSpriteTest, ClonesOwnACopyOfTheClampedPartAndTakeTheOptionsOnce) {
    showPlane();
    std::vector<uint16_t> px(16 * 8);
    for (int i = 0; i < 16 * 8; ++i) px[i] = static_cast<uint16_t>(i + 1);
    Sprite* s = sprCreate(backCurrentPlane, 0, 0, 512, 512, image16(16, 8, px));
    Rect part;
    rectSet(&part, 12, -3, 40, 1);   // clamped to columns 12..15, rows 0..1
    Sprite* c = sprClone(s, 100, 50, &part);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->flags, 0xC2100000u);
    EXPECT_EQ(c->image->width, 4);
    EXPECT_EQ(c->image->height, 2);
    EXPECT_EQ(c->priority, s->priority);
    compose();
    // Clone pixel (0, 0) is source column 12 of row 0, px[12]; clone pixel (3, 1) is column 15 of
    // row 1, px[16 + 15].
    EXPECT_EQ(windowPixel(100, 50), px[12]);
    EXPECT_EQ(windowPixel(103, 51), px[16 + 15]);

    // Clearing SPR_KEYED on the source carries into the next clones, as their flags show.
    s->flags &= ~SPR_KEYED;
    sprSetCloneOption(0, 1024);
    sprSetCloneOption(1, 256);
    sprSetCloneOption(2, 7);
    // Option 0 scales the width by 1024/512 and option 1 the height by 256/512, so the 4 by 2 part
    // becomes 8 by 1; option 2 sets the priority to 7.
    Sprite* big = sprClone(s, 200, 50, &part);
    EXPECT_EQ(big->flags, 0x82100000u);
    EXPECT_EQ(big->image->width, 8);
    EXPECT_EQ(big->image->height, 1);
    EXPECT_EQ(big->priority, 7u);
    Sprite* plain = sprClone(s, 300, 50, &part);   // options were used up
    EXPECT_EQ(plain->image->width, 4);
}

TEST_F(GfxSpriteTest, StampsBecomePartOfTheBackground) {
    showPlane();
    // The first pixel equals the transparent value 0, so the stamp skips it just as drawing the
    // sprite would.
    Sprite* s = sprCreate(backCurrentPlane, 10, 10, 512, 512, image16(4, 4, {0, 0x7000, 0x7000, 0x7000}, 0));
    sprStamp(s);
    compose();
    EXPECT_EQ(windowPixel(11, 10), 0x7000);
    EXPECT_EQ(windowPixel(10, 10), 0);   // keyed, like the sprite itself
    // After the stamp the sprite has left the plane's list; only its pixels remain, in the
    // background.
    EXPECT_EQ(current()->sprites->count, 0);
}

TEST_F(GfxSpriteTest, LinesAreClippedToTheSpriteAndRemovedByIndex) {
    showPlane();
    Sprite* s = sprCreate(backCurrentPlane, 10, 10, 512, 512, image16(20, 20, 0x0001));
    // The sprite covers 10 to 29 both ways. A line wholly outside it is refused with -1, and
    // accepted lines get indices 0 and 1.
    EXPECT_EQ(sprAddLine(s, 100, 100, 120, 120, 0x7FFF), -1);
    EXPECT_EQ(sprAddLine(s, 0, 15, 100, 15, 0x7FFF), 0);
    EXPECT_EQ(sprAddLine(s, 12, 0, 12, 100, 0x03E0), 1);
    compose();
    // The horizontal line from x 0 to 100 is clipped to the sprite's columns 10 to 29.
    EXPECT_EQ(windowPixel(10, 15), 0x7FFF);
    EXPECT_EQ(windowPixel(29, 15), 0x7FFF);
    EXPECT_EQ(windowPixel(30, 15), 0);
    EXPECT_EQ(windowPixel(12, 29), 0x03E0);
    sprRemoveLine(s, 7);   // no such line
    EXPECT_EQ(s->lines->count, 2);
    sprRemoveLine(s, 0);
    compose();
    EXPECT_EQ(windowPixel(14, 15), 0x0001);
    EXPECT_EQ(windowPixel(12, 20), 0x03E0);
    // One line remains, so 31 more make 32, and a 33rd stops the program with code 5.
    for (int i = 1; i < 32; ++i) sprAddLine(s, 10, 10, 11, 11, 1);
    echoBoxes();
    EXPECT_EXIT(sprAddLine(s, 10, 10, 11, 11, 1), ::testing::ExitedWithCode(1), fatalShown(5));
}

TEST_F(GfxSpriteTest, PlanesOpenCloseAndShow) {
    // A plane that is open but not shown leaves backCurrentPlane at -1.
    const int first = backOpenPlane(-1, ShortRect{0, 0, 479, 511});
    EXPECT_EQ(backCurrentPlane, -1);
    const int second = backOpenPlane(-1, ShortRect{0, 0, 99, 99});
    EXPECT_NE(first, second);
    // With two planes open none is free, so a third open stops with code 0. A rect one row beyond
    // the play area, and the calls given 3 and 2, stop the same way.
    EXPECT_EQ(backFindFree(), -1);
    echoBoxes();
    EXPECT_EXIT(backOpenPlane(-1, ShortRect{0, 0, 10, 10}), ::testing::ExitedWithCode(1), fatalShown(0));
    backClosePlane(second);
    EXPECT_EQ(backFindFree(), second);
    EXPECT_EXIT(backOpenPlane(-1, ShortRect{0, 0, 480, 511}), ::testing::ExitedWithCode(1), fatalShown(0));
    EXPECT_EXIT(backShowPlane(3, first), ::testing::ExitedWithCode(1), fatalShown(0));
    EXPECT_EXIT(backClosePlane(2), ::testing::ExitedWithCode(1), fatalShown(0));

    // Showing redraws everything and the whole play area reaches the window next pass.
    backShowPlane(8, first);
    EXPECT_EQ(backCurrentPlane, first);
    auto& d = hp_.display();
    d.clearPresented();
    compose();
    // Showing a plane makes the next composition present the whole 512 by 480 play area as one
    // rectangle.
    ASSERT_EQ(d.presented().size(), 1u);
    EXPECT_EQ(d.presented()[0].w, 512);
    EXPECT_EQ(d.presented()[0].h, 480);
    d.clearPresented();
    // Setting the plane's rect, even to the same area, again leads to a copy of the whole area.
    backSetPlaneRect(first, ShortRect{0, 0, 479, 511});
    compose();
    ASSERT_EQ(d.presented().size(), 1u);
    EXPECT_EQ(d.presented()[0].w, 512);
}

TEST_F(GfxSpriteTest, ShowingAPlaneCarriesTheCursorSpriteToThePointer) {
    const int a = showPlane();
    Sprite* cursor = sprCreate(a, 0, 0, 512, 512, image16(2, 2, 0x7FFF));
    sprSetPriority(cursor, -1);
    // Setting curState directly makes this sprite the shown cursor without loading a cursor image.
    curState.sprite = cursor;
    curState.shown = 1;
    const int b = backOpenPlane(-1, ShortRect{0, 0, 479, 511});
    // Window x 94 is play-area x 30.
    appSetPointer(64 + 30, 40);
    backShowPlane(0, b);
    // Showing b moves the cursor sprite out of a's list into b's and places it at the pointer.
    EXPECT_EQ(cursor->plane, b);
    EXPECT_TRUE(listed(backPlane(b)->sprites, cursor));
    EXPECT_FALSE(listed(backPlane(a)->sprites, cursor));
    compose();
    EXPECT_EQ(windowPixel(30, 40), 0x7FFF);
    backClosePlane(a);   // does not hold the cursor: no harm
    backClosePlane(b);   // takes the cursor out before destroying the rest
    EXPECT_EQ(backPlane(b)->sprites->count, 0);
    // The cursor sprite outlives the planes; its own module frees it.
    curState = CursorState{};
    sprDestroy(cursor);
}

TEST_F(GfxSpriteTest, UsingAFreedOrForeignSpriteIsALogicError) {
    showPlane();
    Sprite fake{};
    echoBoxes();
    // A zeroed Sprite never passed through sprCreate, so sprMove rejects it with code 0.
    EXPECT_EXIT(sprMove(&fake, 1, 1), ::testing::ExitedWithCode(1), fatalShown(0));
}

// Random sequences of moves, shows, hides, priority changes, frame changes,
// scales, removals and new sprites: after each composition the port and the
// window hold exactly what a composition from scratch gives.
TEST_F(GfxSpriteTest, IncrementalComposingEqualsRecomposingFromScratch) {
    std::vector<uint16_t> bg(512 * 480);
    // The pattern is masked to 15 bits, because the window is read back with bit 15 cleared and
    // must match the recomposition.
    for (int i = 0; i < 512 * 480; ++i) bg[i] = static_cast<uint16_t>((i * 2654435761u) >> 17) & 0x7FFF;
    std::vector<Bitmap*> frames;
    for (int i = 0; i < 6; ++i) {
        const int w = 8 + 13 * i, h = 6 + 11 * i;
        std::vector<uint16_t> px(static_cast<size_t>(w) * h);
        for (int p = 0; p < w * h; ++p) px[p] = ((p / 3 + i) % 4 == 0) ? 0 : static_cast<uint16_t>(0x0421 * (i + 1) + p);
        // Six frames from 8 by 6 up to 73 by 61 with the hot spot at the bottom centre; runs of
        // three pixels where (p/3 + i) % 4 is 0 are left transparent.
        frames.push_back(image16(w, h, px, 0, w / 2, h - 1));
    }
    std::vector<uint16_t> expected, shown;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const int plane = showPlane(bg);
        std::mt19937 rng(seed);
        // pick(n) gives 0 to n-1; the fixed seeds 1 to 12 make every failure repeatable from its
        // seed.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        std::vector<Sprite*> live;
        for (int step = 0; step < 60; ++step) {
            const int ops = 1 + pick(4);
            for (int op = 0; op < ops; ++op) {
                // With no sprites only creation is possible, because every other kind needs s.
                const int kind = live.empty() ? 0 : pick(10);
                Sprite* s = live.empty() ? nullptr : live[static_cast<size_t>(pick(static_cast<int>(live.size())))];
                switch (kind) {
                case 0:
                    if (live.size() < 40) {
                        // x runs from -24 to 535 and y from -20 to 499, so some sprites lie partly
                        // or wholly outside the 512 by 480 area; a third of them are made opaque.
                        Sprite* n = sprCreate(plane, pick(560) - 24, pick(520) - 20, 512, 512,
                                              frames[static_cast<size_t>(pick(6))]);
                        if (pick(3) == 0) n->flags &= ~SPR_KEYED;
                        live.push_back(n);
                    }
                    break;
                case 1:
                case 2:
                    // Moves up to 30 pixels in each direction.
                    sprMove(s, s->x + pick(61) - 30, s->y + pick(61) - 30);
                    break;
                case 3:
                    sprHide(s);
                    break;
                case 4:
                    sprShow(s);
                    break;
                case 5:
                    // One time in four the priority is -1, stored as 65535.
                    sprSetPriority(s, pick(4) == 0 ? -1 : pick(600));
                    break;
                case 6:
                    sprSetFrame(s, frames[static_cast<size_t>(pick(6))]);
                    break;
                case 7:
                    // Each axis is unscaled (512) half the time, and otherwise between 128 and
                    // 1027 over 512.
                    sprSetScale(s, pick(2) ? 512 : 128 + pick(900), pick(2) ? 512 : 128 + pick(900));
                    break;
                case 8:
                    if (pick(3) == 0) {
                        sprRemove(s);
                        // The sprite leaves live as well, so it is never used again after removal.
                        live.erase(std::find(live.begin(), live.end(), s));
                    }
                    break;
                case 9:
                    sprPurgeRemoved();   // between compositions: the areas are still repainted
                    break;
                }
            }
            compose();
            // expected and shown reuse their memory across every step and seed.
            recomposed(current(), expected);
            port(shown);
            ASSERT_EQ(shown, expected) << "step " << step;
            window(shown);
            // Port and window are both checked, and ASSERT ends the seed at its first wrong step.
            ASSERT_EQ(shown, expected) << "step " << step;
        }
        // Closing the plane ends this seed's sprites, so the next seed starts with a new plane.
        backClosePlane(plane);
    }
}

} // namespace
