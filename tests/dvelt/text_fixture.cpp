/*
 * Implements the text fixture: SetUp builds a headless platform over the fonts in the source tree,
 * installs it in the engine, starts memory, clock, play area, pointer, cursor, screen, text and
 * planes, then opens one plane and shows it. TearDown shuts text, planes and screen down, then
 * detaches the platform before destroying it. The pixel helpers read the screen port as 16-bit
 * pixels, and expectGolden compares those pixels with a stored PNG or rewrites it.
 */
#include "tests/dvelt/text_fixture.h"

#include <algorithm>
#include <filesystem>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/wintext.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"
#include "tests/support/golden.h"

#ifndef QUORVANE_SOURCE_DIR
#error "QUORVANE_SOURCE_DIR must name the source tree"
#endif

void TextEngineTest::SetUp() {
    // The fonts kept with the test data: the golden images must not depend
    // on the faces installed on the machine.
    platform::HeadlessOptions options;
    options.fontFolder = QUORVANE_SOURCE_DIR "/tests/data/fonts";
    hp = std::make_unique<platform::HeadlessPlatform>(options);
    // Installed before the start-up calls below, which work through it.
    engSetPlatform(&hp->platform());
    hp->display().open("Quorvane");
    memInit();
    appStartClock();
    appSetPlayArea(512, 480, 356);
    appSetPlayAreaOrigin(64, 0);
    appSetPointer(64, 0);
    curReset();
    scrInit();
    txtInit();
    backInit();
    plane = backOpenPlane(-1, ShortRect{0, 0, 479, 511});
    backShowPlane(0, plane);
}

void TextEngineTest::TearDown() {
    txtShutdown();
    backShutdown();
    scrShutdown();
    curReset();
    // Detached before hp.reset so the engine holds no pointer to a destroyed platform.
    engSetPlatform(nullptr);
    hp.reset();
}

void TextEngineTest::paintBackground(uint16_t colour) {
    Bitmap* bg = backPlane(plane)->background;
    auto* p = reinterpret_cast<uint16_t*>(bg->pixels);
    std::fill(p, p + size_t(bg->width) * bg->height, colour);
    // Redraws the whole plane so the new background is shown.
    sprRedrawAll(backPlane(plane), 0, 0);
}

void TextEngineTest::compose() {
    // Gathers the current plane's changed areas, then redraws them.
    sprCollectDirty(backPlane(backCurrentPlane));
    sprRedraw();
}

uint16_t TextEngineTest::at(int x, int y) const {
    const Bitmap& img = backScreenPort()->image;
    // bytesPerRow / 2 turns the stride into 16-bit pixels; with 1024 bytes a row, (3, 2) is at 2 ×
    // 512 + 3 = 2051.
    return reinterpret_cast<const uint16_t*>(img.pixels)[size_t(y) * (img.bytesPerRow / 2) + size_t(x)];
}

std::vector<uint16_t> TextEngineTest::region(int x, int y, int width, int height) const {
    std::vector<uint16_t> out;
    out.reserve(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) out.push_back(at(x + col, y + row));
    return out;
}

bool TextEngineTest::logged(const std::string& text) const {
    for (const auto& line : hp->log().lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void expectGolden(const std::string& name, const std::vector<uint16_t>& pixels, int width, int height) {
    const std::filesystem::path expectedFile =
        std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests" / "dvelt" / "golden" / (name + ".png");
    // In update mode the golden is rewritten from these pixels and nothing is compared.
    if (golden::updating()) {
        ASSERT_TRUE(platform::pngWrite555(expectedFile.string(), pixels.data(), width, height, width));
        return;
    }
    std::vector<uint16_t> expected;
    int w = 0, h = 0;
    const bool read = platform::pngRead555(expectedFile.string(), expected, w, h);
    // Width and height are checked as well as the pixels, so 512 × 10 and 256 × 20 images of equal
    // pixels still differ.
    const bool same = read && w == width && h == height && expected == pixels;
    // The actual image is written only on a mismatch, to look at beside the golden.
    if (!same) golden::writeActual(name, pixels, width, height);
    // Two expectations: a missing file fails both, the first naming the path it looked for.
    EXPECT_TRUE(read) << "no golden image " << expectedFile;
    EXPECT_TRUE(same) << "text differs from " << expectedFile << " (see " << name << "-actual.png)";
}
