#pragma once
// An engine with a headless platform whose data folder is a fresh folder of
// its own, for the file and resource tests. Death tests swap in EchoDialogs
// so the box the player saw (with its fatal code) shows on stderr.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dvelt/shell/engine.h"
#include "platform/headless/headless_platform.h"
#include "tests/dvelt/echo_dialogs.h"

class ResEngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder(const std::string& name) const { return root_ / name; }
    std::filesystem::path data() const { return root_ / "data"; }
    // Sends boxes to stderr (for EXPECT_EXIT) instead of recording them.
    void echoBoxes() { hp_.platform().dialogs = &echo_; }
    // Regex for the fatal box with this code, e.g. fatalShown(10) -> "Error 0x\(a\)".
    static std::string fatalShown(int code);

    platform::HeadlessPlatform hp_;
    EchoDialogs echo_;
    std::filesystem::path root_;
};
