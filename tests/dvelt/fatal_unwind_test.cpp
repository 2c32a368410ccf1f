// A fatal error ends the program; here it unwinds instead, as in the
// fuzzers, which read millions of damaged files in one run. Every reader that
// fails fatally must then have given back the memory and files it took, or a
// long run fills its memory and runs out of file handles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/ats.h"
#include "dvelt/gfx/gfxreaders.h"
#include "dvelt/gfx/tgapic.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/memory.h"
#include "tests/dvelt/res_fixture.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"

namespace mk = quorvane::mkdata;

struct FatalExit {
    int code;
};

namespace platform {
[[noreturn]] void exitProcess(int code) { throw FatalExit{code}; }
} // namespace platform

namespace {

constexpr int kWidth = 8, kHeight = 6;

class FatalUnwindTest : public ResEngineTest {
protected:
    void SetUp() override {
        ResEngineTest::SetUp();
        appSetPlayArea(kWidth, kHeight, 16);
        gfxRegisterResourceReaders();
    }
    void TearDown() override {
        // Every read here fails on purpose: its boxes and fatal boxes are expected.
        hp_.dialogs().expectBoxes("Corrupt file");
        hp_.dialogs().expectBoxes("Error 0x(");
        ResEngineTest::TearDown();
    }
};

// A view with a palette and two frames of 8x6.
mk::Bytes view() {
    mk::AtsSpec spec;
    spec.paletteMode = 2;
    spec.depth = 8;
    spec.palette = {0x000000, 0xFFFFFF};
    spec.animations = {{mk::atsFrame8(kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight, 1)),
                        mk::atsFrame8(kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight, 0))}};
    return mk::atsBytes(spec);
}

mk::Bytes picture() {
    mk::TgaSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.pixels = mk::patternPixels(kWidth, kHeight, 1);
    return mk::tgaBytes(spec);
}

// Cut short by a few bytes, after the last frame's or the pixels' first row.
mk::Bytes cut(mk::Bytes bytes) {
    bytes.resize(bytes.size() - 4);
    return bytes;
}

// A packed archive entry whose header promises more than the packed data
// gives: the reader has allocated its frames or pixels when inflating ends early.
void packedCutShort(mk::DataBuilder& b, int type, const mk::Bytes& whole) {
    b.add(type, 7, cut(whole), 0, mk::Packing::Zlib).unpackedSizeOverride = static_cast<int64_t>(whole.size());
}

TEST_F(FatalUnwindTest, AFailedReadGivesBackItsMemoryAndFiles) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& data)> write;   // null: nothing on disc
        std::function<void()> read;
    };
    const mk::Bytes whole = view();
    const std::vector<Case> cases = {
        {"a view cut short in memory", nullptr,
         [&] { atsParse(cut(whole).data(), whole.size() - 4); }},
        {"a view in a packed entry cut short",
         [](const std::filesystem::path& data) {
             mk::DataBuilder b;
             packedCutShort(b, mk::TYPE_VIEW, view());
             b.writeInstalled(data.string());
         },
         [] { resGet(7, RES_VIEW); }},
        {"a picture in a packed entry cut short",
         [](const std::filesystem::path& data) {
             mk::DataBuilder b;
             packedCutShort(b, mk::TYPE_PIC, picture());
             b.writeInstalled(data.string());
         },
         [] { resGet(7, RES_PIC); }},
        {"a text whose packed entry unpacks to more than it says",
         [](const std::filesystem::path& data) {
             mk::DataBuilder b;
             b.addText(mk::TYPE_TEXT, 7, std::string(200, 't'), 0, mk::Packing::Zlib).unpackedSizeOverride = 10;
             b.writeInstalled(data.string());
         },
         [] { resGet(7, RES_TEXT); }},
        {"an empty loose picture",
         [](const std::filesystem::path& data) { mk::writeFileBytes((data / "7.tga").string(), {}); },
         [] { resGet(7, RES_PIC); }},
        {"a loose view cut short",
         [&](const std::filesystem::path& data) { mk::writeFileBytes((data / "7.ats").string(), cut(whole)); },
         [] { resGet(7, RES_VIEW); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resShutdown();
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        if (c.write) c.write(data());
        resInit();
        const int32_t budget = memBudget();
        const int files = hp_.files().openCount();
        bool failed = false;
        try {
            c.read();
        } catch (const FatalExit&) {
            failed = true;
        }
        ASSERT_TRUE(failed) << "the read did not fail";
        EXPECT_EQ(memBudget(), budget) << "memory the failed read took is still held";
        EXPECT_EQ(hp_.files().openCount(), files) << "a file the failed read opened is still open";
    }
}

} // namespace
