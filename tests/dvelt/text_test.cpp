// Text sprites: fonts and their metrics, rendering (golden images), keying,
// re-colouring, the slot table, and text that is not fit to draw as given.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/wintext.h"
#include "platform/fonts.h"
#include "tests/dvelt/text_fixture.h"
#include "tests/support/test_output.h"

namespace {

constexpr int kKinds[] = {FONT_SYSTEM, FONT_TIMES, FONT_HELV, FONT_COURIER, FONT_SYMBOL};
constexpr int kGameHeights[] = {8, 11, 14, 16, 18, 28};
constexpr uint16_t kGrey = (20 << 10) | (20 << 5) | 20;

using TextTest = TextEngineTest;

int show(int x, int y, const char* text, int priority = 400) {
    txtSetPosition(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return txtCreate(0, priority, text);
}

TEST_F(TextTest, EveryFontAtTheGameHeightsFitsTheTextPort) {
    for (int kind : kKinds) {
        int previousHeight = 0, previousWidth = 0;
        for (int height : kGameHeights) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " height " + std::to_string(height));
            ASSERT_EQ(txtSetFont(kind, height, 0), 1);
            EXPECT_EQ(txtFontKind(), kind);
            const int line = txtHeight();
            EXPECT_GE(line, height);        // cell height plus internal leading
            EXPECT_LE(line, 32);
            EXPECT_GE(line, previousHeight);   // the smallest cells share one size
            const int width = txtWidth("Quorvane");
            EXPECT_GE(width, previousWidth);
            EXPECT_GT(width, 0);
            previousHeight = line;
            previousWidth = width;
            ASSERT_EQ(txtSetFont(kind, height, TXT_BOLD | TXT_ITALIC | TXT_UNDERLINE), 1);
            EXPECT_EQ(txtHeight(), line);
        }
    }
}

// The golden images are drawn with the fonts kept with the test data, never
// with faces the machine happens to have: a folder without them opens none.
TEST(TestFonts, AFontFolderIsTheOnlyPlaceFacesComeFrom) {
    auto none = platform::makeFreeTypeFonts(testOutputFolder("no-fonts").string());
    EXPECT_EQ(none->open(0, 16, 0), nullptr);
    auto kept = platform::makeFreeTypeFonts(QUORVANE_SOURCE_DIR "/tests/data/fonts");
    for (int kind : kKinds)
        for (uint32_t flags : {0u, platform::FONT_BOLD, platform::FONT_ITALIC, platform::FONT_BOLD | platform::FONT_ITALIC})
            EXPECT_NE(kept->open(kind, 16, flags), nullptr) << "kind " << kind << " flags " << flags;
}

// Whether a glyph drawn alone has a counter: a background pixel that no path
// of background pixels joins to the image's border. "A", "e", "8" and "B"
// have one wherever their shapes survive; filled in, they read as blobs.
bool hasCounter(platform::Font& font, char glyph) {
    constexpr int kSide = 40;
    std::vector<uint16_t> image(kSide * kSide, 0);
    font.draw(std::string_view(&glyph, 1), image.data(), kSide, kSide, kSide, 4, 4, 1);
    std::vector<int> open;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide || image[size_t(y) * kSide + size_t(x)] != 0) return;
        image[size_t(y) * kSide + size_t(x)] = 2;
        open.push_back(y * kSide + x);
    };
    for (int i = 0; i < kSide; ++i) {
        reach(i, 0), reach(i, kSide - 1), reach(0, i), reach(kSide - 1, i);
    }
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        const int x = at % kSide, y = at / kSide;
        reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
    }
    for (uint16_t p : image)
        if (p == 0) return true;
    return false;
}

// The smallest heights the game asks for (its choice lists and tool rows use
// 8) still draw letters with their shapes: one bit per pixel at a seven-pixel
// em fills "A" into a triangle and "e" into a blob.
TEST(TestFonts, TheSmallestGameHeightsKeepTheLetterShapes) {
    auto kept = platform::makeFreeTypeFonts(QUORVANE_SOURCE_DIR "/tests/data/fonts");
    for (int kind : {FONT_SYSTEM, FONT_TIMES, FONT_HELV, FONT_COURIER})
        for (int height : {8, 11})
            for (uint32_t flags : {0u, platform::FONT_BOLD}) {
                std::unique_ptr<platform::Font> font = kept->open(kind, height, flags);
                ASSERT_NE(font, nullptr);
                for (char glyph : {'A', 'e', '8', 'B'})
                    EXPECT_TRUE(hasCounter(*font, glyph))
                        << "'" << glyph << "' kind " << kind << " height " << height << " flags " << flags;
            }
}

TEST_F(TextTest, FontSelectionRules) {
    EXPECT_EQ(txtFontKind(), -1);
    EXPECT_EQ(txtHeight(), 0);
    EXPECT_EQ(txtWidth("abc"), 0);
    ASSERT_EQ(txtSetFont(FONT_COURIER, 16, 0), 1);
    const int mono = txtWidth("iiii");
    EXPECT_EQ(mono, txtWidth("WWWW"));   // "Courier" is fixed pitch
    EXPECT_EQ(txtSetFont(-1, 16, 0), 0); // does nothing
    EXPECT_EQ(txtFontKind(), FONT_COURIER);
    ASSERT_EQ(txtSetFont(5, 16, 0), 1);  // unknown kinds draw as "System"
    const int system5 = txtWidth("Quorvane");
    ASSERT_EQ(txtSetFont(FONT_SYSTEM, 16, 0), 1);
    EXPECT_EQ(txtWidth("Quorvane"), system5);
}

TEST_F(TextTest, FiveFontsLookRight) {
    paintBackground(kGrey);
    const char* names[] = {"system", "times", "helv", "courier", "symbol"};
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        int y = 0;
        const uint32_t colours[] = {0x000000, 0xFFFFFF, 0x0000FF, 65280, 6012912};
        int c = 0;
        for (int height : kGameHeights) {
            ASSERT_EQ(txtSetFont(kKinds[k], height, 0), 1);
            txtSetColor(colours[c++ % 5]);
            const std::string text = std::to_string(height) + " The quick brown fox, 0123 & 100%!";
            ASSERT_GE(show(4, y, text.c_str()), 0);
            y += txtHeight();
        }
        const uint32_t styles[] = {TXT_BOLD, TXT_ITALIC, TXT_UNDERLINE};
        const char* labels[] = {"18 bold Agent Raduz", "18 italic Agent Raduz", "18 underline Agent Raduz"};
        for (int s = 0; s < 3; ++s) {
            ASSERT_EQ(txtSetFont(kKinds[k], 18, styles[s]), 1);
            txtSetColor(0);
            ASSERT_GE(show(4, y, labels[s]), 0);
            y += txtHeight();
        }
        compose();
        expectGolden(std::string("text_") + names[k], region(0, 0, 512, y), 512, y);
        for (int slot = 0; slot < kTextSlots; ++slot)
            if (txtSprite(slot)) txtRemove(slot);
        compose();
    }
}

TEST_F(TextTest, TextIsShownAtThePositionAndKeyed) {
    paintBackground(kGrey);
    ASSERT_EQ(txtSetFont(FONT_HELV, 18, TXT_BOLD), 1);
    txtSetColor(0);   // black: keyed on 1 so the black pixels stay
    const int slot = show(100, 200, "Raduz");
    ASSERT_GE(slot, 0);
    Sprite* s = txtSprite(slot);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transparent, 1u);
    EXPECT_EQ(s->rect.left, 100);
    EXPECT_EQ(s->rect.top, 200);
    EXPECT_EQ(s->rect.width, txtWidth("Raduz"));
    EXPECT_EQ(s->rect.height, txtHeight());
    EXPECT_EQ(s->priority, 400u);
    ASSERT_NE(s->text, nullptr);
    EXPECT_STREQ(s->text->text, "Raduz");
    compose();
    int black = 0, grey = 0;
    for (uint16_t p : region(100, 200, s->rect.width, s->rect.height)) {
        black += p == 0;
        grey += p == kGrey;
    }
    EXPECT_GT(black, 10);
    EXPECT_GT(grey, black);   // everything else shows the background
    EXPECT_EQ(at(99, 205), kGrey);

    txtSetColor(0x0000FF);    // red is keyed on 0
    const int red = show(100, 300, "Raduz");
    EXPECT_EQ(txtSprite(red)->transparent, 0u);
    EXPECT_EQ(txtColour555(0x0000FF), 31 << 10);
    EXPECT_EQ(txtColour555(65280), 31 << 5);
    EXPECT_EQ(txtColour555(0xFF0000), 31);
}

TEST_F(TextTest, RecolourDrawsAgainInTheTextsOwnFontAndKeepsTheCurrentOne) {
    paintBackground(kGrey);
    ASSERT_EQ(txtSetFont(FONT_TIMES, 28, 0), 1);
    txtSetColor(6012912);
    const int slot = show(10, 10, "Hover");
    ASSERT_EQ(txtSetFont(FONT_COURIER, 8, 0), 1);
    const int currentHeight = txtHeight();
    txtRecolor(slot, 14277081);
    EXPECT_EQ(txtFontKind(), FONT_COURIER);
    EXPECT_EQ(txtHeight(), currentHeight);
    EXPECT_EQ(txtGetColor(), 6012912u);
    Sprite* s = txtSprite(slot);
    EXPECT_EQ(s->text->colour, 14277081u);
    compose();
    int highlighted = 0, old = 0;
    for (uint16_t p : region(10, 10, s->rect.width, s->rect.height)) {
        highlighted += p == txtColour555(14277081);
        old += p == txtColour555(6012912);
    }
    EXPECT_GT(highlighted, 10);
    EXPECT_EQ(old, 0);
    txtRecolor(slot, 0);      // to black: keyed on 0x1F1F
    EXPECT_EQ(s->transparent, 0x1F1Fu);
    compose();
    int black = 0;
    for (uint16_t p : region(10, 10, s->rect.width, s->rect.height)) black += p == 0;
    EXPECT_EQ(black, highlighted);
}

TEST_F(TextTest, PercentSignsAreDrawnAsTheyStand) {
    ASSERT_EQ(txtSetFont(FONT_HELV, 18, 1), 1);
    // A message, page or mail subject may hold anything; none of it is a format.
    for (const char* text : {"100%", "%d", "%s%s%s%s%n", "50% off %x", "%"}) {
        SCOPED_TRACE(text);
        const int slot = show(0, 0, text);
        ASSERT_GE(slot, 0);
        EXPECT_STREQ(txtSprite(slot)->text->text, text);
        EXPECT_EQ(txtSprite(slot)->rect.width, txtWidth(text));
        txtRemove(slot);
    }
}

TEST_F(TextTest, OverlongTextIsCutToFitWithALogLine) {
    ASSERT_EQ(txtSetFont(FONT_HELV, 8, 0), 1);
    const std::string many(300, 'i');   // narrow, but more characters than the limit
    int slot = show(0, 0, many.c_str());
    ASSERT_GE(slot, 0);
    EXPECT_EQ(std::string(txtSprite(slot)->text->text), std::string(kTextMaxChars, 'i'));
    EXPECT_TRUE(logged("cut to fit"));

    ASSERT_EQ(txtSetFont(FONT_TIMES, 28, TXT_BOLD), 1);
    const std::string wide(100, 'W');   // within the limit, far wider than the port
    slot = show(0, 40, wide.c_str());
    ASSERT_GE(slot, 0);
    const std::string kept = txtSprite(slot)->text->text;
    EXPECT_LT(kept.size(), wide.size());
    EXPECT_LE(txtSprite(slot)->rect.width, 512);
    EXPECT_GT(txtWidth((kept + "W").c_str()), 512);   // as much as fits
    EXPECT_TRUE(logged("wider than 512"));
    compose();
}

TEST_F(TextTest, SlotsAreTakenLowestFirstAndFreed) {
    ASSERT_EQ(txtSetFont(FONT_SYSTEM, 14, 0), 1);
    EXPECT_EQ(show(0, 0, ""), -1);      // nothing to show, nothing taken
    EXPECT_EQ(txtFreeSlot(), 0);
    const int a = show(0, 0, "a"), b = show(0, 20, "b");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    txtRemove(a);
    EXPECT_EQ(txtFreeSlot(), 0);
    EXPECT_EQ(show(0, 40, "c"), 0);
    txtStamp(b);                        // part of the picture now
    EXPECT_EQ(txtSprite(b), nullptr);
    txtDropPlane(plane);
    EXPECT_EQ(txtSprite(0), nullptr);
    compose();
}

TEST_F(TextTest, StampLeavesTheTextInThePicture) {
    paintBackground(kGrey);
    ASSERT_EQ(txtSetFont(FONT_HELV, 28, TXT_BOLD), 1);
    txtSetColor(0);
    const int slot = show(20, 20, "Stamped");
    compose();
    const std::vector<uint16_t> before = region(20, 20, 100, 30);
    txtStamp(slot);
    compose();
    EXPECT_EQ(region(20, 20, 100, 30), before);
}

using TextDeathTest = TextTest;

TEST_F(TextDeathTest, MisuseIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(show(0, 0, "no font yet"), ::testing::ExitedWithCode(1), "");
    ASSERT_EQ(txtSetFont(FONT_SYSTEM, 8, 0), 1);
    EXPECT_EXIT(
        {
            for (int i = 0; i <= kTextSlots; ++i) show(0, 0, "x");
        },
        ::testing::ExitedWithCode(1), "");
    const int slot = show(0, 0, "once");
    txtRemove(slot);
    EXPECT_EXIT(txtRemove(slot), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(txtRecolor(kTextSlots, 0), ::testing::ExitedWithCode(1), "");
}

} // namespace
