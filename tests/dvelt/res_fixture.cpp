/*
 * Gives each test a fresh folder tree under QUORVANE_TEST_OUTPUT or the temp folder, with the data
 * setting pointing at its data folder. After the test it shuts resources down, detaches the
 * platform and deletes the tree.
 */
#include "tests/dvelt/res_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/memory.h"

namespace fs = std::filesystem;

void ResEngineTest::SetUp() {
    const char* base = std::getenv("QUORVANE_TEST_OUTPUT");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite name, test name and process id keep tests run in separate processes from sharing one
    // folder.
    root_ = fs::path(base ? base : fs::temp_directory_path().string()) / "dvelt_res" /
            (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(data());
    hp_.settings().set("QUORVANE_DATA", data().string());
    engSetPlatform(&hp_.platform());
    memInit();
    appStartClock();
}

void ResEngineTest::TearDown() {
    resShutdown();
    engSetPlatform(nullptr);
    fs::remove_all(root_);
}

std::string ResEngineTest::fatalShown(int code) {
    char text[64];
    std::snprintf(text, sizeof text, "Error 0x\\(%x\\)", static_cast<unsigned>(code));
    return text;
}
