/*
 * Tests GameFile against a real directory: opening a missing file for reading (mode 1) puts up a
 * message box and leaves the handle at -1, and NUL-terminated texts written in mode 0 read back as
 * lines, with an empty text reading as nullopt. The fixture gives each test its own directory,
 * points QUORVANE_DATA at it and installs the headless platform before memInit, then detaches the
 * platform and removes the directory.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "game/framework/objects/game_file.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;

namespace {

class GameFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("QUORVANE_TEST_OUTPUT");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep parallel or repeated runs from sharing files when
        // QUORVANE_TEST_OUTPUT is set; without it the system temp directory is used.
        dir_ = fs::path(base ? base : fs::temp_directory_path().string()) / "game_file" /
               (std::string(info->name()) + "." + std::to_string(::getpid()));
        // Clears anything left by an earlier run under the same name before the directory is
        // recreated.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        hp_.settings().set("QUORVANE_DATA", dir_.string());
        engSetPlatform(&hp_.platform());
        memInit();
    }
    void TearDown() override {
        engSetPlatform(nullptr);
        fs::remove_all(dir_);
    }
    platform::HeadlessPlatform hp_;
    fs::path dir_;
};

} // namespace

TEST_F(GameFileTest, MissingFileShowsTheBoxAndStaysClosed) {
    GameFile file;
    EXPECT_EQ(file.open("Nothing.sgm", 1), 0);
    EXPECT_EQ(file.handle, -1);
    ASSERT_EQ(hp_.dialogs().boxes().size(), 1u);
    EXPECT_EQ(hp_.dialogs().boxes()[0].text, "Can't find Nothing.sgm, please change to game directory.");
    EXPECT_EQ(file.close(), 0);
}

TEST_F(GameFileTest, TextsRoundTripWithTheirNul) {
    {
        GameFile file;
        ASSERT_EQ(file.open("slot.sgm", 0), 1);
        EXPECT_EQ(file.writeText(""), 1);   // an empty text is one NUL byte
        // 19 characters plus the NUL make 20 bytes, so with the 1-byte empty text and the single
        // byte below the file is 22 bytes.
        EXPECT_EQ(file.writeText("Rm36600 with spaces"), 20);
        uint8_t b = 7;
        EXPECT_EQ(file.write(&b, 1), 1);
        EXPECT_NE(file.close(), 0);
    }
    EXPECT_EQ(fs::file_size(dir_ / "slot.sgm"), 22u);
    GameFile file;
    // The file was written as slot.sgm and is opened here under an upper-case name.
    ASSERT_EQ(file.open("SLOT.SGM", 1), 1);
    EXPECT_EQ(file.size, 22);
    EXPECT_EQ(file.readLine(), std::nullopt);   // the empty text
    EXPECT_EQ(file.readLine(), "Rm36600 with spaces");
    uint8_t b = 0;
    EXPECT_EQ(file.readByte(&b), 1);
    EXPECT_EQ(b, 7);
    // Once every byte has been read, a further read returns 0.
    EXPECT_EQ(file.read(&b, 1), 0);
}
