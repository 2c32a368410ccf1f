#include "tests/game/framework/startup_fixture.h"

#include <unistd.h>

#include <fstream>

#include "game/framework/story/flags.h"
#include "game/framework/game/ovelink.h"

std::vector<std::string> startupLog;

void StartupTest::SetUp() {
    startupLog.clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Per process too: runs from several checkouts may share the temp folder.
    dataFolder = std::filesystem::temp_directory_path() /
                 ("quorvane-startup-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                  std::to_string(::getpid()));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    hp.settings().set("QUORVANE_DATA", dataFolder.string());
    hp.settings().set("QUORVANE_SEED", "7");
    engSetPlatform(&hp.platform());
    ovelinkCallsClear();
    gameBootObjects();
}

void StartupTest::TearDown() {
    // The data folder holds settings files only: a view the game draws or a
    // sound it plays is not there, and says so in its box.
    hp.dialogs().expectBoxes("Couldn't create sprite in View::draw()");
    hp.dialogs().expectBoxes("Can't find sound ");
    gameShutdownObjects();
    engSetPlatform(nullptr);
    EXPECT_EQ(objDeferredCount(), 0);
    std::filesystem::remove_all(dataFolder);
}

void StartupTest::tick(uint32_t ms) {
    record.time += ms;
    gameTick(&record);
}

void StartupTest::send(void (*entry)(EventRecord*), uint32_t keyCode, int x, int y) {
    record.keyCode = keyCode;
    record.x = static_cast<int16_t>(x);
    record.y = static_cast<int16_t>(y);
    entry(&record);
}

void StartupTest::writeDataFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(dataFolder / name, std::ios::binary);
    out << bytes;
}
