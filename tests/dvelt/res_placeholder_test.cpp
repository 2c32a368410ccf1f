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
#include "dvelt/movie/movieplay.h"
#include "dvelt/shell/memory.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "tests/dvelt/res_fixture.h"
#include "tests/support/demo_data.h"
#include "platform/fake_movies.h"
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

// A movie the demo data lacks is made up: frames whose colour tells the
// frame (the centre, where the scenario harness reads it), and on a plate at
// the top the movie's name and the frame shown; nothing else of the frame.
TEST_F(Placeholders, AMissingMovieNamesItselfAndItsFrame) {
    write(true, true);
    ASSERT_TRUE(resPlaceholdersOn());
    ASSERT_EQ(MLI_Init(), 1);
    constexpr int kWidth = 256, kHeight = 192;
    const platform::ScreenRect plate = platform::moviePlateRect(kWidth, kHeight);
    ASSERT_GT(plate.w, 0);
    auto inPlate = [&](int x, int y) { return x >= plate.x && x < plate.x + plate.w && y >= plate.y && y < plate.y + plate.h; };
    auto frameOf = [&](const char* film, int frame) {
        std::vector<uint16_t> picture;
        EXPECT_EQ(MLI_Open(film), 1) << film;
        if (frame > 0) {
            EXPECT_EQ(MLI_ShowFrame(frame + 1), 1);
        }
        const MovieSlot& slot = mliState().slot;
        EXPECT_EQ(slot.width, kWidth);
        EXPECT_EQ(slot.height, kHeight);
        if (slot.internal && slot.width == kWidth && slot.height == kHeight)
            picture.assign(slot.internal, slot.internal + kWidth * kHeight);
        MLI_Close();
        return picture;
    };
    auto plateOf = [&](const std::vector<uint16_t>& picture) {
        std::vector<uint16_t> rows;
        for (int y = plate.y; y < plate.y + plate.h; ++y)
            for (int x = plate.x; x < plate.x + plate.w; ++x) rows.push_back(picture[size_t(y) * kWidth + size_t(x)]);
        return rows;
    };
    const struct {
        const char* film;
        int frame;
    } cases[] = {{"36001.avi", 0}, {"36001.avi", 7}, {"36100.avi", 0}};
    std::vector<std::vector<uint16_t>> plates;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.film) + " frame " + std::to_string(c.frame));
        const std::vector<uint16_t> picture = frameOf(c.film, c.frame);
        ASSERT_EQ(picture.size(), size_t(kWidth * kHeight));
        int outside = 0, plateColour = 0, ink = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint16_t p = picture[size_t(y) * kWidth + size_t(x)];
                if (!inPlate(x, y)) outside += p != platform::fakeMovieColour(c.frame);
                else if (p == platform::MOVIE_PLATE_COLOUR) ++plateColour;
                else if (p == platform::MOVIE_PLATE_INK) ++ink;
            }
        EXPECT_EQ(outside, 0) << "pixels off the frame's colour outside the plate";
        EXPECT_GT(plateColour, plate.w * plate.h / 2);
        EXPECT_GT(ink, 100) << "no text on the plate";
        plates.push_back(plateOf(picture));
    }
    EXPECT_NE(plates[0], plates[1]) << "the frame is not named";
    EXPECT_NE(plates[0], plates[2]) << "the movie is not named";
    MLI_Shutdown();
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
