#include "tests/dvelt/text_fixture.h"

#include <algorithm>
#include <filesystem>

#include "dvelt/advback.h"
#include "dvelt/advsprt.h"
#include "dvelt/appclock.h"
#include "dvelt/appshell.h"
#include "dvelt/cursor.h"
#include "dvelt/dirscrn.h"
#include "dvelt/engine.h"
#include "dvelt/memory.h"
#include "dvelt/wintext.h"
#include "platform/env_settings.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"

#ifndef QUORVANE_SOURCE_DIR
#error "QUORVANE_SOURCE_DIR must name the source tree"
#endif

void TextEngineTest::SetUp() {
    hp = std::make_unique<platform::HeadlessPlatform>();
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
    engSetPlatform(nullptr);
    hp.reset();
}

void TextEngineTest::paintBackground(uint16_t colour) {
    Bitmap* bg = backPlane(plane)->background;
    auto* p = reinterpret_cast<uint16_t*>(bg->pixels);
    std::fill(p, p + size_t(bg->width) * bg->height, colour);
    sprRedrawAll(backPlane(plane), 0, 0);
}

void TextEngineTest::compose() {
    sprCollectDirty(backPlane(backCurrentPlane));
    sprRedraw();
}

uint16_t TextEngineTest::at(int x, int y) const {
    const Bitmap& img = backScreenPort()->image;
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
    const std::filesystem::path golden =
        std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests" / "dvelt" / "golden" / (name + ".png");
    platform::EnvSettings env;
    if (env.getOr("QUORVANE_UPDATE_GOLDEN", "0") == "1") {
        ASSERT_TRUE(platform::pngWrite555(golden.string(), pixels.data(), width, height, width));
        return;
    }
    std::vector<uint16_t> expected;
    int w = 0, h = 0;
    const bool read = platform::pngRead555(golden.string(), expected, w, h);
    const bool same = read && w == width && h == height && expected == pixels;
    if (!same) {
        const std::filesystem::path out(env.getOr("QUORVANE_TEST_OUTPUT", "."));
        std::filesystem::create_directories(out);
        platform::pngWrite555((out / (name + "-actual.png")).string(), pixels.data(), width, height, width);
    }
    EXPECT_TRUE(read) << "no golden image " << golden;
    EXPECT_TRUE(same) << "text differs from " << golden << " (see " << name << "-actual.png)";
}
