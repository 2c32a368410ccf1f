// The in-window message box without a window: how its text is broken into
// lines, where it stands, and what keys and the pointer answer.
#include "platform/sdl/dialog_canvas.h"
#include "platform/sdl/label_font.h"
#include "platform/sdl/message_box_model.h"
#include "platform/sdl/message_box_paint.h"
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Every character 6 pixels wide: line breaks can be worked out by hand.
int sixEach(const std::string& text) { return static_cast<int>(text.size()) * 6; }

MessageBoxModel box(BoxButtons buttons, const std::string& text = "Do you really want to quit?", int screenW = 640,
                    int screenH = 480) {
    return MessageBoxModel("Quorvane...", text, buttons, sixEach, 14, screenW, screenH);
}

int centreX(const ScreenRect& r) { return r.x + r.w / 2; }
int centreY(const ScreenRect& r) { return r.y + r.h / 2; }

} // namespace

TEST(MessageBoxModel, WrapsAtLineEndsAndBetweenWords) {
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short", 60, {"short"}},
        {"one two three", 48, {"one two", "three"}},               // "one two" is 42 wide
        {"first\nsecond", 600, {"first", "second"}},
        {"a\r\nb", 60, {"a", "b"}},
        {"abcdefghijkl", 30, {"abcde", "fghij", "kl"}},            // a word wider than a line
        {"x  y", 60, {"x y"}},
        {"", 60, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageBoxModel::wrap(c.text, sixEach, c.maxWidth), c.lines) << c.text;
}

TEST(MessageBoxModel, CentredAndCutToTheScreen) {
    const MessageBoxModel quit = box(BoxButtons::YesNo);
    const ScreenRect b = quit.bounds();
    EXPECT_TRUE(quit.fits());
    EXPECT_EQ(b.x, (640 - b.w) / 2);
    EXPECT_EQ(b.y, (480 - b.h) / 2);
    ASSERT_EQ(quit.lines().size(), 1u);
    // Both buttons inside the box, side by side under the text.
    const ScreenRect yes = quit.buttonRect(0), no = quit.buttonRect(1);
    EXPECT_GE(yes.x, b.x);
    EXPECT_LE(no.x + no.w, b.x + b.w);
    EXPECT_LT(yes.x + yes.w, no.x);
    EXPECT_GE(yes.y, quit.lineRect(0).y + quit.lineRect(0).h);
    EXPECT_EQ(quit.buttonAt(centreX(no), centreY(no)), 1);
    EXPECT_EQ(quit.buttonAt(b.x, b.y), -1);

    // A text taller than the screen keeps the lines that fit, the last one ending in "...".
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "line\n";
    const MessageBoxModel tall = box(BoxButtons::Ok, lines, 320, 200);
    EXPECT_TRUE(tall.fits());
    EXPECT_LE(tall.bounds().h, 200);
    EXPECT_LT(tall.lines().size(), 100u);
    EXPECT_EQ(tall.lines().back(), "line...");
    // Not even the buttons fit.
    EXPECT_FALSE(box(BoxButtons::YesNo, "?", 100, 40).fits());
}

TEST(MessageBoxModel, KeysAnswer) {
    struct Case {
        BoxButtons buttons;
        std::vector<uint32_t> keys;   // the last one answers
        BoxAnswer answer;
    };
    const Case cases[] = {
        {BoxButtons::YesNo, {VK_RETURN}, BoxAnswer::Yes},   // Yes has the focus first
        {BoxButtons::YesNo, {VK_RIGHT, VK_RETURN}, BoxAnswer::No},
        {BoxButtons::YesNo, {VK_TAB, VK_TAB, VK_SPACE}, BoxAnswer::Yes},
        {BoxButtons::YesNo, {VK_LEFT, VK_SPACE}, BoxAnswer::No},
        {BoxButtons::YesNo, {VK_ESCAPE}, BoxAnswer::No},    // closing changes nothing
        {BoxButtons::YesNo, {'N'}, BoxAnswer::No},
        {BoxButtons::YesNo, {VK_RIGHT, 'Y'}, BoxAnswer::Yes},
        {BoxButtons::Ok, {VK_RETURN}, BoxAnswer::Ok},
        {BoxButtons::Ok, {VK_ESCAPE}, BoxAnswer::Ok},
        {BoxButtons::Ok, {'Y', 'N', VK_SPACE}, BoxAnswer::Ok},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        MessageBoxModel model = box(c.buttons);
        for (size_t k = 0; k + 1 < c.keys.size(); ++k) EXPECT_FALSE(model.keyDown(c.keys[k], false)) << "case " << i;
        EXPECT_TRUE(model.keyDown(c.keys.back(), false)) << "case " << i;
        EXPECT_EQ(model.answer(), c.answer) << "case " << i;
    }
    MessageBoxModel closed = box(BoxButtons::YesNo);
    EXPECT_TRUE(closed.close());
    EXPECT_EQ(closed.answer(), BoxAnswer::No);
}

TEST(MessageBoxModel, AButtonAnswersWhenReleasedOverItself) {
    MessageBoxModel model = box(BoxButtons::YesNo);
    const ScreenRect yes = model.buttonRect(0), no = model.buttonRect(1);
    model.mouseDown(centreX(no), centreY(no));
    EXPECT_TRUE(model.pressedLook(1));
    EXPECT_EQ(model.focus(), 1);
    model.mouseMove(centreX(yes), centreY(yes));   // dragged off: drawn up again
    EXPECT_FALSE(model.pressedLook(1));
    EXPECT_FALSE(model.mouseUp(centreX(yes), centreY(yes)));
    model.mouseDown(0, 0);                          // outside every button
    EXPECT_FALSE(model.mouseUp(0, 0));
    model.mouseDown(centreX(no), centreY(no));
    EXPECT_TRUE(model.mouseUp(centreX(no) + 5, centreY(no)));
    EXPECT_EQ(model.answer(), BoxAnswer::No);
}

TEST(MessageBoxPaint, DrawsTheFaceTextAndButtonsInsideItsBounds) {
    constexpr int W = 640, H = 480;
    std::vector<uint16_t> px(W * H, 0x1234);
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    MessageBoxModel model("Quorvane...", "Do you really want to quit?", BoxButtons::YesNo,
                          [&](const std::string& t) { return font->textWidth(t); }, font->lineHeight(), W, H);
    paintMessageBox(model, px.data(), W, *font);
    const ScreenRect b = model.bounds(), line = model.lineRect(0);
    int outside = 0, textInk = 0, untouched = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool in = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
            const uint16_t p = px[static_cast<size_t>(y) * W + x];
            if (!in && p != 0x1234) ++outside;
            if (in && p == 0x1234) ++untouched;
            if (y >= line.y && y < line.y + line.h && x >= line.x && x < line.x + line.w && p == 0) ++textInk;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(untouched, 0);
    EXPECT_GT(textInk, 30);
}

// Every glyph of a line keeps its ink inside the box: the underscore of a
// setting's name ("QUORVANE_DATA") and the descenders were cut off by the
// line's clip. Each text is drawn in a box and once more on an open canvas at
// the same baseline; the box must show as many pixels of ink.
TEST(MessageBoxPaint, LinesKeepEveryGlyphWhole) {
    constexpr int W = 640, H = 480;
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    for (const std::string text : {"QUORVANE_DATA", "gjpqy", "(x) [y] {z} |", "Q@$,;"}) {
        std::vector<uint16_t> box(W * H, kDialogFace);
        MessageBoxModel model("Quorvane...", text, BoxButtons::Ok,
                              [&](const std::string& t) { return font->textWidth(t); }, font->lineHeight(), W, H);
        paintMessageBox(model, box.data(), W, *font);
        const ScreenRect line = model.lineRect(0);
        std::vector<uint16_t> open(W * H, kDialogFace);
        font->draw(open.data(), W, {0, 0, W, H}, line.x, line.y + font->ascent(), text, kDialogBlack);
        int inBox = 0, onCanvas = 0;
        for (int y = line.y - 2; y < line.y + line.h + 8; ++y)
            for (int x = line.x; x < line.x + line.w; ++x) {
                inBox += box[static_cast<size_t>(y) * W + x] != kDialogFace;
                onCanvas += open[static_cast<size_t>(y) * W + x] != kDialogFace;
            }
        EXPECT_GT(onCanvas, 0) << text;
        EXPECT_EQ(inBox, onCanvas) << text;
    }
}
