/*
 * Checks the headless platform, which builds every platform part in memory so that tests can run
 * without a real system. The aggregate Platform it hands out must point at the very parts the
 * HeadlessPlatform object exposes. Each part also serves as a test double: events form a queue the
 * test fills, the clock is set and advanced by hand, dialogs answer from queued replies and then
 * fall back to defaults, the display records what it presents, and settings and processes return
 * values the test configures.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/platform/no_fonts.h"

using namespace platform;

TEST(HeadlessPlatform, GathersEveryPartItOwns) {
    // This configuration is expected to give an 800x600 display and 16 MB of physical memory.
    HeadlessPlatform hp({800, 600, 16, 16, pinnedFontFolder()});
    Platform& p = hp.platform();
    EXPECT_EQ(p.clock, &hp.clock());
    EXPECT_EQ(p.display, &hp.display());
    EXPECT_EQ(p.events, &hp.events());
    EXPECT_EQ(p.dialogs, &hp.dialogs());
    EXPECT_EQ(p.settings, &hp.settings());
    EXPECT_EQ(p.processes, &hp.processes());
    EXPECT_EQ(p.log, &hp.log());
    ASSERT_NE(p.machine, nullptr);
    EXPECT_EQ(p.machine->physicalMemoryBytes(), 16u * 1024u * 1024u);
    EXPECT_FALSE(p.machine->slowProcessor());
    EXPECT_EQ(p.display->width(), 800);
    EXPECT_EQ(p.display->height(), 600);
    // The row pitch equals the width, so rows carry no padding.
    EXPECT_EQ(p.display->pitchPixels(), 800);
}

// What runs headless (every test, the builder's pictures) draws its text with
// the fonts kept with the tests: on a machine without a single font it still
// writes, and the same pixels as anywhere else.
TEST(HeadlessPlatform, WritesTextOnAMachineWithoutFonts) {
    // The object lives until the end of the test, so both font opens below happen while it is in
    // effect.
    const NoInstalledFonts none;
    HeadlessPlatform hp;
    ASSERT_NE(hp.platform().fonts, nullptr);
    for (uint32_t flags : {0u, FONT_BOLD}) {
        std::unique_ptr<Font> font = hp.platform().fonts->open(2, 16, flags);
        ASSERT_NE(font, nullptr) << "flags " << flags;
        // The canvas is 64x20 pixels with a row pitch of 64, all cleared to zero, so any pixel in
        // the ink colour was written by draw.
        std::vector<uint16_t> pixels(64 * 20, 0);
        font->draw("Quit", pixels.data(), 64, 64, 20, 0, 0, 0x7FFF);
        // More than 20 pixels in the ink colour shows that the word was really drawn; the flags go
        // into the message so a failure names the style that failed.
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), uint16_t{0x7FFF}), 20) << "flags " << flags;
    }
}

TEST(HeadlessEvents, FifoAndDiscardByKindRange) {
    HeadlessEvents ev;
    Message m;
    EXPECT_FALSE(ev.poll(m));
    ev.push({.kind = MsgKind::KeyDown, .vkey = 1});
    ev.push({.kind = MsgKind::MouseMove});
    ev.push({.kind = MsgKind::LButtonDown});
    ev.push({.kind = MsgKind::KeyDown, .vkey = 2});
    ev.push({.kind = MsgKind::MButtonUp});
    // Dropping every kind from MouseMove through MouseLast removes the move and both button
    // messages, and leaves the two KeyDowns in their pushed order.
    ev.discardRange(MsgKind::MouseMove, MsgKind::MouseLast);
    ASSERT_EQ(ev.pending(), 2u);
    ASSERT_TRUE(ev.poll(m));
    EXPECT_EQ(m.vkey, 1u);
    ASSERT_TRUE(ev.poll(m));
    EXPECT_EQ(m.vkey, 2u);
    EXPECT_FALSE(ev.poll(m));
    // takenCount counts only the messages that poll handed out, so the two KeyDowns are counted
    // and the discarded mouse messages are not.
    EXPECT_EQ(ev.takenCount(MsgKind::KeyDown), 2);
}

TEST(HeadlessClock, SettableAndWrapsLikeTheSystemTimer) {
    HeadlessClock c;
    // 0xFFFFFFF0 plus 0x20 is 0x1_0000_0010, which wraps to 0x10 in 32 bits.
    c.set(0xFFFFFFF0u);
    c.advance(0x20);
    EXPECT_EQ(c.milliseconds(), 0x10u);
    c.pacePass();
    EXPECT_EQ(c.milliseconds(), 0x10u);   // pacing never moves virtual time
}

TEST(HeadlessDialogs, RecordsBoxesAndAnswersFromQueueThenDefaults) {
    HeadlessDialogs d;
    d.queueAnswer(BoxAnswer::No);
    // The queued No is used once; after that, YesNo boxes get Yes and Ok boxes get Ok.
    EXPECT_EQ(d.messageBox("c", "t", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::No);
    EXPECT_EQ(d.messageBox("c2", "t2", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::Yes);
    EXPECT_EQ(d.messageBox("c3", "t3", BoxIcon::Error, BoxButtons::Ok), BoxAnswer::Ok);
    ASSERT_EQ(d.boxes().size(), 3u);
    EXPECT_EQ(d.boxes()[2].caption, "c3");
    EXPECT_EQ(d.boxes()[2].icon, BoxIcon::Error);
    d.queueSystemDialog(SYSDLG_SAVE);
    // A queued result is used once and then the result falls back to SYSDLG_CANCEL; every call's
    // request is recorded, even the empty one.
    EXPECT_EQ(d.systemDialog({.x = 5, .y = 6}), SYSDLG_SAVE);
    EXPECT_EQ(d.systemDialog({}), SYSDLG_CANCEL);
    ASSERT_EQ(d.systemDialogs().size(), 2u);
    EXPECT_EQ(d.systemDialogs()[0].x, 5);
}

TEST(HeadlessDisplay, FramebufferDepthInjectionAndPresentRecord) {
    HeadlessDisplay d(640, 480, 16);
    d.setDepthBits(32);
    EXPECT_EQ(d.depthBits(), 32);
    // With a pitch of 640, index 640*2+3 is column 3 of row 2.
    d.pixels()[640 * 2 + 3] = 0x7FFF;
    EXPECT_EQ(d.pixel(3, 2), 0x7FFF);
    // A coordinate off the framebuffer reads as 0.
    EXPECT_EQ(d.pixel(-1, 2), 0);
    ScreenRect r[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    d.present(r, 2);
    EXPECT_EQ(d.presentCalls(), 1);
    ASSERT_EQ(d.presented().size(), 2u);
    EXPECT_EQ(d.presented()[1].x, 5);
    d.setOpenFails(true);
    // With failure switched on, open refuses whatever title it is given.
    EXPECT_FALSE(d.open("Quorvane"));
}

TEST(Settings, GetIntParsesWholeNumbersAndFallsBackOtherwise) {
    HeadlessSettings s;
    struct Case { const char* value; long expected; } cases[] = {
        {"120", 120}, {"-5", -5}, {" 42 ", 42}, {"", 7}, {"abc", 7}, {"12x", 7},
        {"99999999999999999999999", 7},
    };
    // A setting that was never set also gives the fallback.
    EXPECT_EQ(s.getInt("QUORVANE_X", 7), 7);
    for (const auto& c : cases) {
        s.set("QUORVANE_X", c.value);
        EXPECT_EQ(s.getInt("QUORVANE_X", 7), c.expected) << c.value;
    }
}

TEST(HeadlessProcesses, RecordsStartsAndAnswersTheConfiguredResult) {
    HeadlessProcesses p;
    // Before setResult, start answers false, yet the call is still recorded.
    EXPECT_FALSE(p.start("/bin/x", {"a"}));
    p.setResult(true);
    EXPECT_TRUE(p.start("/bin/y", {}));
    ASSERT_EQ(p.starts().size(), 2u);
    EXPECT_EQ(p.starts()[0].args.at(0), "a");
}
