#pragma once
// The engine's screen, planes, text and cursor on a headless platform,
// without the application shell: one black plane is current, the text port
// is empty, the pointer is at the play area's top-left corner.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

class TextEngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills the current plane's background (and the screen port) with a colour.
    void paintBackground(uint16_t colour);
    // One composition of the current plane.
    void compose();
    // A pixel of the screen port (play-area coordinates).
    uint16_t at(int x, int y) const;
    // Pixels of a play-area rectangle of the screen port, row by row.
    std::vector<uint16_t> region(int x, int y, int width, int height) const;
    bool logged(const std::string& text) const;

    std::unique_ptr<platform::HeadlessPlatform> hp;
    int plane = -1;
};

// Compares pixels with tests/dvelt/golden/NAME.png. With
// QUORVANE_UPDATE_GOLDEN=1 the golden is rewritten instead; on a mismatch
// NAME-actual.png is written into the test output folder.
void expectGolden(const std::string& name, const std::vector<uint16_t>& pixels, int width, int height);
