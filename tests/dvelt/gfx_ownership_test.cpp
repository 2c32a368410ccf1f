// Who owns what a sprite or a plane shows: a clone's own image and colour
// table go when it is given a frame of the cache, the cursor sprite goes when
// it is replaced between two planes, and drawing into a plane's background
// never reaches the picture the cache keeps for the next plane.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/winport.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/memory.h"
#include "tests/dvelt/gfx_fixture.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"

using namespace quorvane::mkdata;

namespace {

constexpr int kPicture = 100;
constexpr int kView = 200;
constexpr ShortRect kWholePlayArea{0, 0, 479, 511};

class GfxOwnershipTest : public GfxTest {
protected:
    // A picture and a one-frame view in the data folder.
    void writeResources() {
        picture_ = patternPixels(512, 480, 5);
        TgaSpec pic;
        pic.pixels = picture_;
        DataBuilder b;
        b.add(TYPE_PIC, kPicture, tgaBytes(pic), 0, Packing::Zlib);
        AtsSpec view;
        view.animations = {{atsFrame16(2, 2, {0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF})}};
        b.add(TYPE_VIEW, kView, atsBytes(view), 0, Packing::Zlib);
        b.writeInstalled(data().string());
        resInit();
    }
    uint16_t pictureAt(int x, int y) const { return picture_[static_cast<size_t>(y) * 512 + x] & 0x7FFF; }

    std::vector<uint16_t> picture_;
};

TEST_F(GfxOwnershipTest, AFrameFromElsewhereFreesOnlyWhatTheCloneOwned) {
    showPlane();
    uint32_t table[256] = {};
    table[1] = 0x7C00;
    Sprite* source = sprCreate(backCurrentPlane, 0, 0, 512, 512, image8(4, 4, std::vector<uint8_t>(16, 1)));
    source->colourTable = table;
    // What the clones are handed: a bitmap and an animation set that belong to someone else.
    Bitmap* picture = image16(6, 6, 0x001F);
    uint32_t palette[256] = {};
    palette[2] = 0x03E0;
    Bitmap* frame = image8(6, 6, std::vector<uint8_t>(36, 2));
    Bitmap* frames[] = {frame};
    Animation animation{1, frames};
    AnimationSet set{1, palette, 256, &animation};
    Rect part;
    rectSet(&part, 0, 0, 3, 3);
    compose();
    const int32_t before = memBudget();

    Sprite* withFrame = sprClone(source, 50, 50, &part);
    Sprite* withSet = sprClone(source, 100, 50, &part);
    ASSERT_NE(withFrame, nullptr);
    ASSERT_NE(withSet, nullptr);
    sprSetFrame(withFrame, picture);
    sprSetAtsFrame(withSet, &set, 0, 0);
    compose();
    EXPECT_EQ(windowPixel(51, 51), 0x001F);
    EXPECT_EQ(windowPixel(101, 51), 0x03E0);
    sprRemove(withFrame);
    sprRemove(withSet);
    compose();
    EXPECT_EQ(memBudget(), before);   // the clones' own copies are gone, the handed-in ones kept
    // Still intact: what the clones were handed.
    EXPECT_EQ(palette[2], 0x03E0u);
    Sprite* again = sprCreate(backCurrentPlane, 200, 50, 512, 512, picture);
    compose();
    EXPECT_EQ(windowPixel(201, 51), 0x001F);
    sprRemove(again);
}

// Replacing the cursor after its plane closed and before the next one shows
// frees the sprite it replaced: each round leaves the memory as it was.
TEST_F(GfxOwnershipTest, ACursorReplacedBetweenPlanesIsFreed) {
    writeResources();
    showPlane();
    ASSERT_EQ(curSetImage(kView, 0, 0), 0);
    compose();
    auto round = [] {
        backClosePlane(backCurrentPlane);   // takes the cursor sprite out
        const int next = backOpenPlane(-1, kWholePlayArea);
        EXPECT_EQ(curSetImage(kView, 0, 0), 0);
        backShowPlane(0, next);
    };
    round();
    compose();
    const int32_t before = memBudget();
    round();
    compose();
    EXPECT_EQ(memBudget(), before);
    ASSERT_NE(curState.sprite, nullptr);
    EXPECT_EQ(curState.sprite->plane, backCurrentPlane);
    // Shutting down with the cursor taken out frees it as well (the leak
    // check of the sanitizer build sees it otherwise).
    backClosePlane(backCurrentPlane);
}

// A stamp or a grab changes the plane's background; the cached picture the
// next plane opens is the one that was loaded.
TEST_F(GfxOwnershipTest, DrawingIntoABackgroundLeavesTheCachedPictureClean) {
    writeResources();
    const char* ways[] = {"stamp", "grab"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        const int plane = backOpenPlane(kPicture, kWholePlayArea);
        const Bitmap* cached = backPlane(plane)->background;
        backShowPlane(0, plane);
        compose();
        Sprite* s = sprCreate(plane, 10, 10, 512, 512, image16(4, 4, 0x7C00));
        if (way == "stamp") {
            sprStamp(s);
        } else {
            compose();
            scrGrabRect(10, 10, 4, 4);
            sprRemove(s);
        }
        compose();
        EXPECT_EQ(windowPixel(11, 11), 0x7C00);   // part of this plane's picture now
        backClosePlane(plane);

        ASSERT_EQ(resGet(kPicture, RES_PIC), cached);   // still the cache's copy
        EXPECT_EQ(0, std::memcmp(cached->pixels, picture_.data(), picture_.size() * 2));
        const int next = backOpenPlane(kPicture, kWholePlayArea);
        backShowPlane(0, next);
        compose();
        EXPECT_EQ(windowPixel(11, 11), pictureAt(11, 11));
        backClosePlane(next);
    }
}

} // namespace
