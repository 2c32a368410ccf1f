/*
 * Tests the engine's error boxes and fatal exits: the hex code shown in the fatal box, the exit
 * status of 1 with or without a platform, the standard-error report of a headless program run, and
 * how errBox, errInfo and errDebug route their text.
 */
#include "dvelt/shell/apperror.h"

#include <gtest/gtest.h>

#include <string>

#include "dvelt/shell/engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/dvelt/echo_dialogs.h"

namespace {

// A headless platform records boxes, beeps and log lines for the non-fatal tests.
struct ErrorBoxes : ::testing::Test {
    platform::HeadlessPlatform hp;
    void SetUp() override { engSetPlatform(&hp.platform()); }
    void TearDown() override { engSetPlatform(nullptr); }
};

// Static objects outlive the call, and echoing dialogs let the death test match the box text on
// standard error.
[[noreturn]] void fatalWithEcho(int code) {
    static EchoDialogs echo;
    static platform::Platform p;
    p.dialogs = &echo;
    engSetPlatform(&p);
    errFatal(__LINE__, __FILE__, code);
}

} // namespace

TEST(ErrFatal, ShowsTheCodeInHexUnderInfoAndExitsWithOne) {
    // The error icon is BoxIcon::Error (0).
    struct Case { int code; const char* shown; } cases[] = {{9, "9"}, {20, "14"}, {22, "16"}, {0, "0"}};
    for (const auto& c : cases) {
        // The expected text is a regular expression, so brackets, pipes, parentheses and dots are
        // escaped.
        std::string expected = std::string("\\[Info\\|0\\] Error 0x\\(") + c.shown +
                               "\\) You have encountered something we didn't expect\n"
                               "please try a different approach\\.";
        EXPECT_EXIT(fatalWithEcho(c.code), ::testing::ExitedWithCode(1), expected) << c.code;
    }
}

// The program's own headless run has nobody to read its boxes: each one,
// and the cause of the fatal error, goes to standard error.
TEST(ErrFatal, TheHeadlessProgramTellsStandardErrorWhyItEnded) {
    // The whole block runs in the child process; (.|\n)* lets other output sit between the three
    // expected parts.
    EXPECT_EXIT(
        {
            static platform::HeadlessPlatform hp;
            hp.runAsProgram();
            engSetPlatform(&hp.platform());
            errBox("Can't open %s, please reinstall Quorvane.", "60500.tga");
            errFatal(123, "advres.cpp", ERR_FILE_OPEN);
        },
        ::testing::ExitedWithCode(1),
        "box \"Error!\": Can't open 60500.tga, please reinstall Quorvane\\.(.|\n)*"
        "fatal error 0x1 \\(a file that must exist cannot be opened\\) at advres.cpp:123(.|\n)*"
        "box \"Info\": Error 0x\\(1\\) You have encountered something we didn't expect please try a "
        "different approach\\.");
}

// With no platform there is no box to match, so only the exit status of 1 is checked.
TEST(ErrFatal, WithoutAnyPlatformStillEndsWithOne) {
    EXPECT_EXIT(
        {
            engSetPlatform(nullptr);
            ERR_FATAL(ERR_CACHE);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(ErrorBoxes, BoxCaptionsIconsAndBeep) {
    errBox("disc %d", 3);
    EXPECT_EQ(errInfo("Insert %s", "disc 2"), 0);
    const auto& boxes = hp.dialogs().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].text, "disc 3");
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Warning);
    EXPECT_EQ(boxes[1].caption, "Quorvane...");
    EXPECT_EQ(boxes[1].text, "Insert disc 2");
    EXPECT_EQ(boxes[1].icon, platform::BoxIcon::Information);
    // Two boxes were shown but only one beep was made.
    EXPECT_EQ(hp.dialogs().beeps(), 1);   // only errBox beeps
}

TEST_F(ErrorBoxes, TextIsCutTo255CharactersAndDataIsNeverAFormat) {
    // 600 characters are passed in, and the box keeps only the first 255.
    std::string longText(600, 'x');
    errInfo("%s", longText.c_str());
    // The text holds %s and %n but is passed as an argument, so it must come out unchanged rather
    // than be read as a format.
    std::string data = "100%s of %n files";
    errBox("%s", data.c_str());
    const auto& boxes = hp.dialogs().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, std::string(255, 'x'));
    EXPECT_EQ(boxes[1].text, data);
}

TEST_F(ErrorBoxes, DebugTextGoesToTheLogWithoutABox) {
    // Debug text reaches only the log, at Debug level, with its format arguments filled in.
    errDebug("Cannot open %s movie", "12.avi");
    EXPECT_TRUE(hp.dialogs().boxes().empty());
    ASSERT_EQ(hp.log().lines().size(), 1u);
    EXPECT_EQ(hp.log().lines()[0].level, platform::LogLevel::Debug);
    EXPECT_EQ(hp.log().lines()[0].text, "Cannot open 12.avi movie");
}
