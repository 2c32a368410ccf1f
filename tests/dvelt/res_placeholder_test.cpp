// Placeholders on demo data: a resource that is there loads as it is; one
// that is not is made up by its type's stand-in while the data folder holds
// the demo marker, and stays fatal on any other data.
#include <cstring>
#include <string>
#include <vector>

#include "dvelt/gfx/advmsg.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/gfx/gfxreaders.h"
#include "dvelt/shell/memory.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "tests/dvelt/res_fixture.h"
#include "tests/support/demo_data.h"
#include "tools/mkdata/data_builder.h"

using namespace quorvane::mkdata;

namespace {

constexpr const char* kFaceStandIn = "stand-in";

void* facePlaceholder(int, int32_t* size) {
    const std::string text = kFaceStandIn;
    void* block = memAlloc(text.size());
    std::memcpy(block, text.data(), text.size());
    *size = static_cast<int32_t>(text.size());
    return block;
}

class Placeholders : public ResEngineTest {
protected:
    void TearDown() override {
        resSetTypeReaders(RES_FACE, ResTypeReaders{});
        ResEngineTest::TearDown();
    }
    // One font resource (9, 1) in the given layout, with or without the marker.
    void write(bool installed, bool demo) {
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        DataBuilder b;
        b.addText(RES_FACE, 1, "real");
        if (demo) b.addFile(kResPlaceholderMarker, Bytes{'x'});
        if (installed)
            b.writeInstalled(data().string());
        else
            b.writeLoose(data().string());
        ResTypeReaders face;
        face.placeholder = facePlaceholder;
        resSetTypeReaders(RES_FACE, face);
        resInit();
    }
    static std::string bytes(int number) { return std::string(static_cast<const char*>(resGet(number, RES_FACE)), 4); }
};

} // namespace

TEST_F(Placeholders, FoundIsRealMissingIsMadeUpOnDemoData) {
    for (bool installed : {true, false}) {
        write(installed, true);
        EXPECT_TRUE(resPlaceholdersOn());
        EXPECT_EQ(bytes(1), "real") << installed;
        EXPECT_EQ(std::string(static_cast<const char*>(resGet(2, RES_FACE)), 8), kFaceStandIn) << installed;
        // Made up once, then cached like any other resource.
        EXPECT_EQ(resLock(2, RES_FACE), 1);
        EXPECT_EQ(resUnlock(2, RES_FACE), 1);
        resShutdown();
    }
}

TEST_F(Placeholders, MissingStaysFatalOnRealData) {
    echoBoxes();
    write(true, false);
    EXPECT_FALSE(resPlaceholdersOn());
    EXPECT_EQ(bytes(1), "real");
    EXPECT_EXIT(resGet(2, RES_FACE), ::testing::ExitedWithCode(1),
                "id = 2 type = 9 not found, please reinstall Quorvane.(.|\n)*" + fatalShown(ERR_RESOURCE_SETUP));
    EXPECT_EXIT(resStreamPath(5, RES_SOUND), ::testing::ExitedWithCode(1), fatalShown(ERR_RESOURCE_SETUP));
    resShutdown();
    write(false, false);
    EXPECT_EXIT(resGet(2, RES_FACE), ::testing::ExitedWithCode(1), fatalShown(ERR_FILE_OPEN));
}

TEST_F(Placeholders, DemoDataWithoutAStandInForTheTypeIsFatalToo) {
    echoBoxes();
    write(true, true);
    resSetTypeReaders(RES_FACE, ResTypeReaders{});
    EXPECT_EXIT(resGet(2, RES_FACE), ::testing::ExitedWithCode(1), fatalShown(ERR_RESOURCE_SETUP));
    // A streamed file the demo does not list is no stop: its caller finds no file.
    EXPECT_EQ(resStreamPath(5, RES_SOUND), ".\\5.WAV");
}

TEST_F(Placeholders, EachFormatsStandIn) {
    hp_.settings().set("QUORVANE_DATA", DemoDataFolder::shared().string());
    gfxRegisterResourceReaders();
    resInit();
    ASSERT_TRUE(resPlaceholdersOn());
    EXPECT_STREQ(msgGet(1, 0, nullptr), "Quorvane demo data") << "the demo's own text is real";

    auto* picture = static_cast<Bitmap*>(resGet(4001, RES_PIC));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, appPlayAreaWidth());
    EXPECT_EQ(picture->height, appPlayAreaHeight());
    EXPECT_EQ(picture->pixels[0] | (picture->pixels[1] << 8), (16 << 10) | (16 << 5) | 16);

    auto* view = static_cast<AnimationSet*>(resGet(4002, RES_VIEW));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->animationCount, 1);
    ASSERT_NE(atsFrame(view, 3, 3), nullptr);
    EXPECT_EQ(atsFrame(view, 0, 0)->depth, 16);

    EXPECT_STREQ(msgGet(4003, 0, nullptr), "Placeholder text 4003");
    EXPECT_EQ(msgGet(4003, 1, nullptr), nullptr);

    const char* page = resOpenPage(4004);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::string(page, static_cast<size_t>(resPageSize())), "Placeholder page 4004\r\n");
    resClosePage();

    // Sounds and songs: a short silence that plays and ends, an empty song.
    ASSERT_EQ(sndInit(32, 8, 2, 1), 1);
    ASSERT_EQ(musInit(), 1);
    auto* sound = static_cast<SndBlock*>(resGet(4005, RES_SOUND));
    ASSERT_NE(sound, nullptr);
    SndWaveInfo wave{};
    ASSERT_EQ(sndParseWave(sound->bytes, sound->size, &wave), 1);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_GE(sndPlay(4005, 100, 0, 64, nullptr), 0);
    EXPECT_GE(musPlay(4006, 50, 0, 100, 0, 0, nullptr), 0);
    // A streamed file the demo lacks: the same silence, on a channel that
    // carries the file's number and ends with its callback, as a stream does.
    static int ended = -1;
    const int ch = sndStream(4007, 100, 64, 64, [](int channel) { ended = channel; });
    ASSERT_GE(ch, 0);
    EXPECT_EQ(sndChannelId(ch), 4007);
    for (uint32_t ms = 0; ms <= 200; ms += 20) {
        hp_.clock().set(ms);
        sndService();
    }
    EXPECT_EQ(ended, ch);
    EXPECT_EQ(sndChannelId(ch), -1);
    musShutdown();
    sndShutdown();
}
