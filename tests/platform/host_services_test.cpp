// The host services the real backend and the program share: settings from
// the environment, the memory cap, starting programs, PNG screenshots and
// the log on standard error.
#include "platform/env_settings.h"
#include "platform/host_machine.h"
#include "platform/pages.h"
#include "platform/png_writer.h"
#include "platform/posix_processes.h"
#include "platform/stderr_log.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {

fs::path outputDir(const char* name) {
    const char* base = std::getenv("QUORVANE_TEST_OUTPUT");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "host_services" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class MapSettings final : public Settings {
public:
    explicit MapSettings(std::string value) : value_(std::move(value)) {}
    std::optional<std::string> get(std::string_view) const override { return value_; }

private:
    std::string value_;
};

// Reads a PNG back into 8-bit RGB.
bool readPng(const fs::path& path, int& w, int& h, std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return ok;
}

} // namespace

TEST(EnvSettings, ReadsOnlyQuorvaneVariables) {
    setenv("QUORVANE_TEST_VALUE", "42 apples", 1);
    setenv("QUORVANE_TEST_EMPTY", "", 1);
    setenv("NOT_QUORVANE_TEST", "x", 1);
    EnvSettings env;
    EXPECT_EQ(env.get("QUORVANE_TEST_VALUE"), "42 apples");
    EXPECT_EQ(env.get("QUORVANE_TEST_EMPTY"), "");
    EXPECT_EQ(env.get("QUORVANE_TEST_MISSING"), std::nullopt);
    EXPECT_EQ(env.get("NOT_QUORVANE_TEST"), std::nullopt);   // outside our names
    EXPECT_EQ(env.get("HOME"), std::nullopt);
    EXPECT_EQ(env.get("QUORVANE_"), std::nullopt);

    const auto all = env.all();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_NE(std::find(all.begin(), all.end(), std::pair<std::string, std::string>("QUORVANE_TEST_VALUE", "42 apples")), all.end());
    for (const auto& [name, value] : all) EXPECT_EQ(name.rfind("QUORVANE_", 0), 0u) << name;
    unsetenv("QUORVANE_TEST_VALUE");
    unsetenv("QUORVANE_TEST_EMPTY");
    unsetenv("NOT_QUORVANE_TEST");
}

TEST(EnvSettings, ScreenSizeParsing) {
    struct Case { const char* text; bool ok; int w, h; };
    const Case cases[] = {
        {"640x480", true, 640, 480},   {"800x600", true, 800, 600},  {"1920X1080", true, 1920, 1080},
        {"512x480", true, 512, 480},   {"511x480", false, 0, 0},     {"640x479", false, 0, 0},
        {"640", false, 0, 0},          {"x480", false, 0, 0},        {"640x", false, 0, 0},
        {"640x480x2", false, 0, 0},    {" 640x480", false, 0, 0},    {"-640x480", false, 0, 0},
        {"99999999999x480", false, 0, 0}, {"9000x480", false, 0, 0}, {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        ScreenSize s;
        EXPECT_EQ(parseScreenSize(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s.width, c.w) << c.text;
            EXPECT_EQ(s.height, c.h) << c.text;
        }
    }
    EXPECT_EQ(screenSizeSetting(MapSettings("800x600")).width, 800);
    const ScreenSize fallback = screenSizeSetting(MapSettings("tiny"));
    EXPECT_EQ(fallback.width, 640);
    EXPECT_EQ(fallback.height, 480);
}

TEST(HostMachine, MemoryIsCapped) {
    constexpr unsigned long long MB = 1024ULL * 1024ULL;
    struct Case { unsigned long long system; long capMB; uint32_t expected; };
    const Case cases[] = {
        {64ULL * 1024 * MB, 256, 256 * MB},     // a big machine reports the cap
        {128 * MB, 256, 128 * MB},              // a small one its own size
        {64ULL * 1024 * MB, 16, 16 * MB},
        {64ULL * 1024 * MB, 4095, 4095 * MB},   // the largest cap still fits 32 bits
        {64ULL * 1024 * MB, 4096, 256 * MB},    // beyond it: the default
        {64ULL * 1024 * MB, 0, 256 * MB},
        {64ULL * 1024 * MB, -5, 256 * MB},
        {0, 16, 16 * MB},                       // unknown system size
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostMachine::cappedBytes(c.system, c.capMB), c.expected) << c.system << " " << c.capMB;

    HostMachine machine(MapSettings("16"));
    EXPECT_LE(machine.physicalMemoryBytes(), 16 * MB);
    EXPECT_GT(machine.physicalMemoryBytes(), 0u);
    EXPECT_FALSE(machine.slowProcessor());
}

// Putting a block's pages in leaves every byte as it was: those written
// before (in the partial pages at both ends too), and the zeroes of pages
// never touched, for blocks that start and end inside pages, blocks smaller
// than a page and no block at all.
TEST(Pages, PrefaultingKeepsTheContents) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    constexpr size_t kBig = 64;   // pages: large enough to come fresh from the system
    auto* raw = static_cast<unsigned char*>(std::calloc(kBig, page));
    ASSERT_NE(raw, nullptr);
    struct Case { size_t offset, bytes; };
    const Case cases[] = {{1, 3 * page + 5}, {page, 8 * page}, {3 * page + 7, page - 9}, {20 * page + 3, 40 * page}};
    for (const Case& c : cases) {
        unsigned char* block = raw + c.offset;
        for (size_t i = 0; i < 16 && i < c.bytes; ++i) block[i] = static_cast<unsigned char>(0xA0 + i);
        for (size_t i = 0; i < 16 && i < c.bytes; ++i) block[c.bytes - 1 - i] = static_cast<unsigned char>(0x50 + i);
        std::vector<unsigned char> before(raw, raw + kBig * page);
        platform::prefaultPages(block, c.bytes);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), raw)) << c.offset << " " << c.bytes;
    }
    platform::prefaultPages(nullptr, 0);
    std::free(raw);
}

TEST(PosixProcesses, RefusesWhatIsNotAnAbsoluteProgram) {
    PosixProcesses processes;
    EXPECT_FALSE(processes.start("", {}));
    EXPECT_FALSE(processes.start("true", {}));                  // no PATH search
    EXPECT_FALSE(processes.start("bin/true", {}));              // no current folder
    EXPECT_FALSE(processes.start("./true", {}));
    EXPECT_FALSE(processes.start("/nonexistent/quorvane-helper", {}));
    EXPECT_TRUE(processes.start("/bin/true", {}));
}

TEST(PosixProcesses, ArgumentsArriveUntouched) {
    // A shell would split this name and run the second command.
    const fs::path dir = outputDir("spawn");
    const fs::path target = dir / "a file; touch injected";
    PosixProcesses processes;
    ASSERT_TRUE(processes.start("/usr/bin/touch", {target.string()}));
    for (int i = 0; i < 500 && !fs::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(dir / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
}

TEST(PosixProcesses, TheChildStartsInTheGivenFolderAndOursStays) {
    const fs::path dir = outputDir(("spawn-folder-" + std::to_string(getpid())).c_str());
    const fs::path ours = fs::current_path();
    PosixProcesses processes;
    ASSERT_TRUE(processes.start("/usr/bin/touch", {"made-here"}, dir.string()));
    for (int i = 0; i < 500 && !fs::exists(dir / "made-here"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(dir / "made-here"));
    EXPECT_FALSE(fs::exists(ours / "made-here"));
    EXPECT_EQ(fs::current_path(), ours);
    // A folder that cannot be entered fails the start.
    EXPECT_FALSE(processes.start("/usr/bin/touch", {"x"}, (dir / "missing").string()));
}

TEST(PngWriter, WritesThe555ImageAsRgb) {
    const fs::path dir = outputDir("png");
    // 3x2 pixels in rows of 4 (the fourth pixel of each row is not part of it).
    const uint16_t pixels[] = {
        0x7C00, 0x03E0, 0x001F, 0x1234,   // red, green, blue
        0x7FFF, 0x0000, 0x8000 | 0x4210, 0x1234,   // white, black, grey with bit 15 set
    };
    const fs::path file = dir / "shot.png";
    ASSERT_TRUE(pngWrite555(file.string(), pixels, 3, 2, 4));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(readPng(file, w, h, rgb));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    const std::vector<uint8_t> expected = {255, 0, 0, 0, 255, 0, 0, 0, 255,
                                           255, 255, 255, 0, 0, 0, 132, 132, 132};
    EXPECT_EQ(rgb, expected);
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
}

TEST(PngWriter, RefusesBadArgumentsAndLeavesNothingBehind) {
    const fs::path dir = outputDir("png_bad");
    const uint16_t pixels[4] = {};
    const std::string file = (dir / "x.png").string();
    EXPECT_FALSE(pngWrite555(file, nullptr, 2, 2, 2));
    EXPECT_FALSE(pngWrite555(file, pixels, 0, 2, 2));
    EXPECT_FALSE(pngWrite555(file, pixels, 2, -1, 2));
    EXPECT_FALSE(pngWrite555(file, pixels, 2, 2, 1));   // pitch shorter than a row
    EXPECT_FALSE(pngWrite555("", pixels, 2, 2, 2));
    EXPECT_FALSE(fs::exists(file));

    const std::string missingFolder = (dir / "no" / "such" / "x.png").string();
    EXPECT_FALSE(pngWrite555(missingFolder, pixels, 2, 2, 2));

    // A failed write keeps the picture that was there before.
    { std::ofstream(file) << "old"; }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const bool wrote = pngWrite555(file, pixels, 2, 2, 2);
    fs::permissions(dir, fs::perms::owner_all);
    if (!wrote) {   // (root may write anyway)
        std::ifstream in(file);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "old");
    }
}

// Debug lines reach standard error only when asked for (QUORVANE_DEBUG=1);
// everything else always does, one line each.
TEST(StderrLog, DebugLinesOnlyWhenAskedFor) {
    for (const bool showDebug : {false, true}) {
        platform::StderrLog log(showDebug);
        ::testing::internal::CaptureStderr();
        log.write(platform::LogLevel::Debug, "Done -- frame rate 15");
        log.write(platform::LogLevel::Info, "box \"Quorvane...\": hello");
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, std::string(showDebug ? "quorvane debug: Done -- frame rate 15\n" : "") +
                               "quorvane info: box \"Quorvane...\": hello\n");
    }
    ASSERT_EQ(::setenv("QUORVANE_DEBUG", "1", 1), 0);
    ::testing::internal::CaptureStderr();
    platform::StderrLog().write(platform::LogLevel::Debug, "seen");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "quorvane debug: seen\n");
    ::unsetenv("QUORVANE_DEBUG");
    ::testing::internal::CaptureStderr();
    platform::StderrLog().write(platform::LogLevel::Debug, "unseen");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
