// Pictures, animation sets and message texts: how they are read, and how
// damaged data stops the program with the format's own code.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advmsg.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/gfx/gfxreaders.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/tgapic.h"
#include "tests/dvelt/res_fixture.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"

using namespace quorvane::mkdata;

namespace {

class GfxFormatTest : public ResEngineTest {
protected:
    void SetUp() override {
        ResEngineTest::SetUp();
        appSetPlayArea(512, 480, 356);
        gfxRegisterResourceReaders();
    }
};

// Reads one 16-bit pixel: row y starts at y * bytesPerRow and each pixel takes two bytes, so (0,
// 479) in a picture with 1024-byte rows is at offset 490496. memcpy reads it without an aligned
// 16-bit load.
uint16_t pixelAt(const Bitmap* b, int x, int y) {
    uint16_t p;
    std::memcpy(&p, b->pixels + static_cast<size_t>(y) * b->bytesPerRow + x * 2, 2);
    return p;
}

TEST_F(GfxFormatTest, PictureRowsComeBottomRowFirstAndKeepEveryBit) {
    TgaSpec spec;
    spec.pixels = patternPixels(512, 480, 3);
    spec.pixels[0] = 0x8001;   // bit 15 is kept in data
    const Bytes bytes = tgaBytes(spec);
    Bitmap* b = tgaParse(bytes.data(), bytes.size());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 512);
    EXPECT_EQ(b->height, 480);
    EXPECT_EQ(b->depth, 16);
    EXPECT_EQ(b->bytesPerRow, 1024);
    // The first row in the file is the picture's bottom row.
    uint16_t firstFileRow0;
    // Offset 18 skips the fixed TGA header, so these are the first two pixel bytes of the file.
    std::memcpy(&firstFileRow0, bytes.data() + 18, 2);
    EXPECT_EQ(pixelAt(b, 0, 479), firstFileRow0);
    // spec.pixels is in top-row-first order, so a byte-for-byte match shows the parser turned the
    // file's bottom-first rows back over.
    EXPECT_EQ(0, std::memcmp(b->pixels, spec.pixels.data(), 512 * 480 * 2));
    EXPECT_EQ(pixelAt(b, 0, 0), 0x8001);
    resFreeBitmap(b);
}

struct BadPicture {
    const char* name;
    TgaSpec spec;
    size_t cut;   // bytes taken off the end
};

TEST_F(GfxFormatTest, WrongOrShortPicturesStopWithCode22) {
    // Builds a default spec and applies one change, so each case differs from a valid picture in a
    // single field.
    auto spec = [](auto change) {
        TgaSpec s;
        change(s);
        return s;
    };
    const std::vector<BadPicture> cases = {
        {"24 bits", spec([](TgaSpec& s) { s.bitsPerPixel = 24; }), 0},
        {"run-length type", spec([](TgaSpec& s) { s.imageType = 10; }), 0},
        {"id field", spec([](TgaSpec& s) { s.idLength = 4; }), 0},
        {"wider than the play area", spec([](TgaSpec& s) { s.width = 640; }), 0},
        {"one row short", spec([](TgaSpec& s) { s.height = 479; }), 0},
        {"cut short by one byte", TgaSpec{}, 1},
        {"header only", TgaSpec{}, 512 * 480 * 2},
        {"half a header", TgaSpec{}, 512 * 480 * 2 + 9},
    };
    echoBoxes();
    for (const BadPicture& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = tgaBytes(c.spec);
        // "header only" removes all 512 * 480 * 2 pixel bytes and leaves the 18-byte header; "half
        // a header" removes 9 more and leaves 9 bytes.
        bytes.resize(bytes.size() - c.cut);
        // Each case runs in a child process and passes only if that process exits with status 1
        // and its output matches fatalShown(22).
        EXPECT_EXIT(tgaParse(bytes.data(), bytes.size()), ::testing::ExitedWithCode(1), fatalShown(22));
    }
}

TEST_F(GfxFormatTest, PicturesAndViewsLoadThroughTheResourceStream) {
    DataBuilder b;
    TgaSpec pic;
    pic.pixels = patternPixels(512, 480, 9);
    // Every resource here is zlib-packed, so these loads also unpack before the readers see the
    // bytes.
    b.add(TYPE_PIC, 100, tgaBytes(pic), 0, Packing::Zlib);
    AtsSpec view;
    view.animations = {{atsFrame16(2, 2, {1, 2, 3, 4}, 4, -1, 1)}};
    b.add(TYPE_VIEW, 200, atsBytes(view), 0, Packing::Zlib);
    b.add(TYPE_TEXT, 300, msgBytes({"first", "second"}), 0, Packing::Zlib);
    b.writeInstalled(data().string());
    resInit();
    auto* bitmap = static_cast<Bitmap*>(resGet(100, RES_PIC));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(0, std::memcmp(bitmap->pixels, pic.pixels.data(), 512 * 480 * 2));
    auto* set = static_cast<AnimationSet*>(resGet(200, RES_VIEW));
    ASSERT_NE(set, nullptr);
    // The hot spot of -1 given to atsFrame16 comes back unchanged, so negative hot spots survive
    // the format.
    EXPECT_EQ(atsFrame(set, 0, 0)->hotX, -1);
    char copy[kMsgMaxLineLength + 1] = {};
    EXPECT_STREQ(msgGet(300, 1, copy), "second");
    EXPECT_STREQ(copy, "second");
    // Valid indices run from 0 to count - 1; 2 and any negative index give nullptr, and a nullptr
    // copy buffer is accepted.
    EXPECT_EQ(msgGet(300, 2, nullptr), nullptr);   // index equal to the line count
    EXPECT_EQ(msgGet(300, -1, nullptr), nullptr);
}

TEST_F(GfxFormatTest, DemoDataHoldsTheStartMenuPictureViewAndText) {
    DataBuilder b;
    addPictureDemo(b);
    b.writeInstalled(data().string());
    resInit();
    EXPECT_NE(resGet(60500, RES_PIC), nullptr);
    auto* set = static_cast<AnimationSet*>(resGet(60500, RES_VIEW));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->animationCount, 3);
    EXPECT_EQ(set->animations[2].frameCount, 4);
    EXPECT_STREQ(msgGet(60500, 2, nullptr), "Quit");
}

TEST_F(GfxFormatTest, ShortPictureInAnArchiveStopsWithCode22) {
    DataBuilder b;
    TgaSpec pic;
    Bytes bytes = tgaBytes(pic);
    // Taking 100 bytes off the end leaves the header whole but the pixel data short.
    bytes.resize(bytes.size() - 100);
    b.add(TYPE_PIC, 7, bytes);
    b.writeInstalled(data().string());
    echoBoxes();
    // Both resInit and resGet run inside the child, so the failure comes out of a resource load
    // rather than a direct tgaParse call.
    EXPECT_EXIT({
        resInit();
        resGet(7, RES_PIC);
    }, ::testing::ExitedWithCode(1), fatalShown(22));
}

TEST_F(GfxFormatTest, PaletteSetsHaveEightBitFramesWhateverTheDepthByte) {
    AtsSpec spec;
    // With palette mode 2 the depth byte says 16, yet the frames come out 8-bit with one byte per
    // pixel (bytesPerRow 3 for width 3).
    spec.paletteMode = 2;
    spec.depth = 16;
    spec.palette = {0x0000, 0x7C00, 0x03E0, 0x001F};
    spec.animations = {{atsFrame8(3, 1, {1, 2, 3}, 0x7C00, 1, 0)}};
    const Bytes bytes = atsBytes(spec);
    AnimationSet* set = atsParse(bytes.data(), bytes.size());
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->palette, nullptr);
    EXPECT_EQ(set->paletteCount, 4);
    EXPECT_EQ(set->palette[1], 0x7C00u);
    // The palette holds 256 entries although the file gives four, so any 8-bit pixel indexes
    // inside it; entries the file does not give read 0.
    EXPECT_EQ(set->palette[255], 0u);   // room for every 8-bit value
    Bitmap* frame = atsFrame(set, 0, 0);
    EXPECT_EQ(frame->depth, 8);
    EXPECT_EQ(frame->bytesPerRow, 3);
    EXPECT_EQ(frame->transparent, 0x7C00u);
    EXPECT_EQ(frame->pixels[2], 3);
    atsFree(set);
}

TEST_F(GfxFormatTest, DirectSetsKeepDepthSizesHotSpotsAndClampFrameNumbers) {
    AtsSpec spec;
    spec.paletteMode = 1;
    spec.depth = 16;
    // Three animations; the last has four frames of widths 1..4.
    std::vector<AtsFrame> last;
    for (int w = 1; w <= 4; ++w) last.push_back(atsFrame16(w, 2, {}, 0, -w, 7));
    // Animation 0 has one 5 by 5 frame with transparent 9, animation 1 one 6 by 1 frame, animation
    // 2 the four frames above with hotX -1 to -4 and hotY 7.
    spec.animations = {{atsFrame16(5, 5, {}, 9)}, {atsFrame16(6, 1, {})}, last};
    const Bytes bytes = atsBytes(spec);
    AnimationSet* set = atsParse(bytes.data(), bytes.size());
    ASSERT_EQ(set->animationCount, 3);
    EXPECT_EQ(set->palette, nullptr);
    EXPECT_EQ(atsFrame(set, 0, 0)->transparent, 9u);
    // Width 5 at 16 bits gives 10 bytes per row, with no padding.
    EXPECT_EQ(atsFrame(set, 0, 0)->bytesPerRow, 10);
    EXPECT_EQ(atsFrame(set, 2, 1)->hotX, -2);
    EXPECT_EQ(atsFrame(set, 2, 1)->hotY, 7);
    EXPECT_EQ(atsFrame(set, 7, 0), atsFrame(set, 2, 0));   // animation 7 of three: the last
    EXPECT_EQ(atsFrame(set, 2, 9), atsFrame(set, 2, 3));   // frame 9 of four: the last
    // Negative animation and frame numbers clamp to 0.
    EXPECT_EQ(atsFrame(set, -3, -1), atsFrame(set, 0, 0));
    atsFree(set);

    AtsSpec eight;
    eight.depth = 8;
    // The second animation is `{}`, which has no frames.
    eight.animations = {{atsFrame8(4, 2, {1, 2, 3, 4, 5, 6, 7, 8})}, {}};
    const Bytes bytes8 = atsBytes(eight);
    set = atsParse(bytes8.data(), bytes8.size());
    EXPECT_EQ(atsFrame(set, 0, 0)->depth, 8);
    EXPECT_EQ(atsFrame(set, 0, 0)->pixels[7], 8);
    EXPECT_EQ(atsFrame(set, 1, 0), nullptr);   // an animation without frames
    atsFree(set);
}

struct BadSet {
    const char* name;
    AtsSpec spec;
    size_t cut;
};

TEST_F(GfxFormatTest, DamagedSetsShowTheBoxAndStopWithCode20) {
    AtsSpec good;
    // One animation holding a 4 by 4 and a 2 by 2 16-bit frame; each case below changes one thing
    // from it.
    good.animations = {{atsFrame16(4, 4, {}), atsFrame16(2, 2, {})}};
    auto changed = [&](auto change) {
        AtsSpec s = good;
        change(s);
        return s;
    };
    const std::vector<BadSet> cases = {
        {"wrong magic", changed([](AtsSpec& s) { s.magic = "ATX "; }), 0},
        {"depth 24 without a palette", changed([](AtsSpec& s) { s.depth = 24; }), 0},
        {"last frame cut short", good, 1},
        {"frame table cut short", good, 2 * 4 * 2 + 4 * 4 * 2 + 3},
        {"palette larger than the file",
         changed([](AtsSpec& s) {
             s.paletteMode = 2;
             s.palette = {1, 2};
             // The palette size written is 0x7FFFFFF0 bytes, while only two entries are present.
             s.paletteBytesOverride = 0x7FFFFFF0;
         }),
         0},
        {"huge frame", changed([](AtsSpec& s) { s.animations = {{atsFrame16(0, 0, {})}}; }), 0},
    };
    echoBoxes();
    for (const BadSet& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = atsBytes(c.spec);
        if (std::string(c.name) == "huge frame") {
            // width and height of the only frame say 65535 by 65535
            bytes[14] = bytes[15] = bytes[16] = bytes[17] = 0xFF;
        }
        bytes.resize(bytes.size() - c.cut);
        // The expected output is the reinstall message, then anything, then the fatal box text;
        // (.|\n)* lets the match cross line breaks.
        EXPECT_EXIT(atsParse(bytes.data(), bytes.size()), ::testing::ExitedWithCode(1),
                    "Corrupt file, please reinstall Quorvane\\.(.|\n)*" + fatalShown(20));
    }
}

struct TextCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;   // expected; "#N" = N copies of 'x'
};

// Turns "#N" into N copies of 'x', so "#2047" stands for a 2047-character line; any other string
// is returned as it is.
std::string expand(const std::string& line) {
    if (!line.empty() && line[0] == '#') return std::string(std::stoul(line.substr(1)), 'x');
    return line;
}

TEST_F(GfxFormatTest, MessageTablesFollowTheLineRules) {
    // An empty line ends the table, so "three" is never read. Tabs and carriage returns are
    // removed inside lines, so "\r\n" alone counts as empty. A 3000-character line becomes 2047 +
    // 953 characters, and exactly 2047 still fits in one line.
    const std::vector<TextCase> cases = {
        {"stops at the first empty line", "one\r\n\r\nthree\r\n", {"one"}},
        {"last line without an ending", "a\nb", {"a", "b"}},
        {"tabs and returns dropped", "\ta\rb\t\r\nc", {"ab", "c"}},
        {"a zero byte ends a line", std::string("x\0y\n", 4), {"x", "y"}},
        {"a line of only a return is empty", "a\n\r\nb", {"a"}},
        {"long line split", std::string(3000, 'x') + "\n", {"#2047", "#953"}},
        {"exactly the longest line", std::string(2047, 'x') + "\nz", {"#2047", "z"}},
        {"empty data", "", {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        MessageTable* t = msgBuildTable(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size());
        // ASSERT ends the case before lines is indexed when the count is wrong.
        ASSERT_EQ(t->count, static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(std::string(t->lines[i]), expand(c.lines[i]));
        msgFree(t);
    }
    std::string many;
    // 2100 lines are offered and the table keeps the first 2048, indices 0 to 2047.
    for (int i = 0; i < 2100; ++i) many += "line " + std::to_string(i) + "\n";
    MessageTable* t = msgBuildTable(reinterpret_cast<const uint8_t*>(many.data()), many.size());
    EXPECT_EQ(t->count, 2048);
    EXPECT_STREQ(t->lines[2047], "line 2047");
    msgFree(t);
}

TEST_F(GfxFormatTest, ParseTakesTheBlockAndLooseFilesNeedToExist) {
    EXPECT_EQ(msgParse(nullptr, 5), nullptr);
    void* block = memAlloc(4);
    EXPECT_EQ(msgParse(block, 0), nullptr);   // left to the caller
    memFree(block);
    block = memAlloc(3);
    std::memcpy(block, "hi\n", 3);
    // After a successful parse this block is not freed here, so msgParse takes it over; msgFree of
    // the table is all that follows.
    MessageTable* t = msgParse(block, 3);
    ASSERT_EQ(t->count, 1);
    msgFree(t);

    // The loose file sits directly in the data folder and is found by its name alone.
    writeFileBytes((data() / "5.msg").string(), msgBytes({"loose"}));
    t = msgLoadFile("5.msg");
    ASSERT_EQ(t->count, 1);
    EXPECT_STREQ(t->lines[0], "loose");
    msgFree(t);
    char* copy = msgCopyString("copied");
    EXPECT_STREQ(copy, "copied");
    // The copy is released with memFree, the allocator the shell uses.
    memFree(copy);

    echoBoxes();
    EXPECT_EXIT(msgLoadFile("missing.msg"), ::testing::ExitedWithCode(1),
                "Can't find missing\\.msg, please reinstall Quorvane\\.(.|\n)*" + fatalShown(1));
}

} // namespace
