// The small files the game reads at start-up, its settings and its path
// mapping. The first byte picks the reader (its value modulo 7); the rest is
// the file:
//   0 "quorvane.ini";
//   1 the "kivsound" profile (and the profile lookup with the value cut short);
//   2 a text file read line by line, as saved games and page files are;
//   3 a game path mapped to the host: whatever it holds, a path that does
//     not start with '/' (a host path, as the file dialogs give) maps inside
//     the data folder or the mapped drive it names, or is refused;
//   4 the screen-size and drive settings, one a line: QUORVANE_SCREEN,
//     QUORVANE_CDROM_DRIVES and QUORVANE_DRIVE_E; the screen is the default
//     or a size within the limits, only letters are CD-ROM drives, and the
//     CD-ROM drive the resources look for is one of them;
//   5 "volume.ini" in the settings folder: the levels read are percents,
//     and levels the volume panel then sets are written and read back;
//   6 the numeric settings, one a line: QUORVANE_MEMORY_MB,
//     QUORVANE_PASS_RATE, QUORVANE_QUIT_AFTER and QUORVANE_SEED; each is a
//     whole number as written or its fallback, the memory stays within its
//     cap and the seed gives the same run twice.
// A line too long for the line reader ends in the engine's fatal error, which
// is turned into an exception here so the run goes on (the reader holds
// nothing at that moment: leaks are checked).
//   game_files_fuzz -max_total_time=15
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "dvelt/res/advres.h"
#include "dvelt/res/winio.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "game/framework/game/settings_files.h"
#include "game/framework/objects/random.h"
#include "fuzz/fuzz_log.h"
#include "platform/headless/headless_platform.h"
#include "platform/env_settings.h"
#include "platform/host_machine.h"
#include "platform/host/path_map.h"

namespace fs = std::filesystem;

struct FatalExit {
    int code;
};

namespace platform {
[[noreturn]] void exitProcess(int code) { throw FatalExit{code}; }
} // namespace platform

namespace {

void fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "game_files_fuzz: %s (%zu bytes)\n", what, input.size());
    std::abort();
}

struct Folders {
    platform::HeadlessPlatform hp;
    DroppedLog log;
    fs::path root = fs::temp_directory_path() / ("quorvane-files-fuzz-" + std::to_string(::getpid()));
    fs::path data = root / "data";
    fs::path drive = root / "cd";
    fs::path settingsFolder = root / "settings";
    platform::PathMap map;

    Folders() {
        // A few names on disk, so mapping matches case and walks folders.
        fs::create_directories(data / "Resource");
        fs::create_directories(drive / "Movies");
        std::ofstream(data / "Resource" / "4.TGA") << "p";
        std::ofstream(data / "where") << "w";
        std::ofstream(drive / "Movies" / "12.avi") << "m";
        fs::create_directories(settingsFolder);
        hp.settings().set("QUORVANE_DATA", data.string());
        hp.settings().set("QUORVANE_SETTINGS_DIR", settingsFolder.string());
        hp.platform().log = &log;
        engSetPlatform(&hp.platform());
        memInit();
        map.dataFolder = data.string();
        map.drives['D' - 'A'] = drive.string();
    }
    ~Folders() {
        engSetPlatform(nullptr);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

void profile(std::string_view text) {
    int option = soundOptionFromProfile(text);
    if (option != 0 && option != 1) fail("the sound option is neither 0 nor 1", text);
    for (size_t limit : {size_t{0}, size_t{3}, size_t{10}}) {
        std::string value = profileString(text, "soundOption", "option", "0", limit);
        if (value.size() > limit) fail("a profile value is longer than asked for", text);
    }
}

void lines(const uint8_t* body, size_t n) {
    Folders& f = folders();
    f.hp.dialogs().clear();   // the boxes of fatal errors pile up otherwise
    const fs::path file = f.data / "lines.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(body), static_cast<std::streamsize>(n));
    const std::string_view input(reinterpret_cast<const char*>(body), n);
    // Whole lines, then the same file into a small buffer.
    int handle = ioOpen("lines.txt", IO_READ);
    if (handle == kIoNoFile) fail("the line file did not open", input);
    size_t characters = 0;
    try {
        for (int32_t at = 0; at >= 0 && at < static_cast<int32_t>(n); at = ioSeek(handle, 0, IO_SEEK_CURRENT)) {
            char* line = ioReadLine(handle);   // nothing for an empty line
            if (!line) continue;
            const size_t length = std::strlen(line);
            characters += length;
            if (length == 0 || std::strpbrk(line, "\r\n\t")) fail("a line holds a line end or a tab", input);
            memFree(line);
        }
    } catch (const FatalExit&) {
    }
    if (characters > n) fail("the lines hold more characters than the file", input);
    ioClose(handle);

    handle = ioOpen("lines.txt", IO_READ);
    char buffer[8];
    int length;
    while ((length = ioReadLineInto(handle, buffer, sizeof buffer)) >= 0)
        if (length >= static_cast<int>(sizeof buffer) || buffer[length] != '\0')
            fail("a line overruns the caller's buffer", input);
    ioClose(handle);
    fs::remove(file);
}

// True when path lies at or below top, compared element by element.
bool inside(const fs::path& path, const fs::path& top) {
    const fs::path p = path.lexically_normal(), t = top.lexically_normal();
    auto pi = p.begin();
    for (auto ti = t.begin(); ti != t.end(); ++ti, ++pi) {
        if (ti->empty()) continue;   // the trailing separator of a folder
        if (pi == p.end() || *pi != *ti) return false;
    }
    for (; pi != p.end(); ++pi)
        if (*pi == "..") return false;
    return true;
}

void gamePath(std::string_view input) {
    Folders& f = folders();
    const std::string path(input);
    std::optional<std::string> host = platform::mapGamePath(f.map, path);
    if (!host || path.empty() || path[0] == '/') return;
    const bool onDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    if (onDrive && (path[0] & ~0x20) != 'D') fail("an unmapped drive was mapped", input);
    if (!inside(*host, onDrive ? f.drive : f.data)) fail("a game path left its folder", input);
}

std::vector<std::string> splitLines(std::string_view text, size_t count) {
    std::vector<std::string> lines;
    while (lines.size() + 1 < count) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) break;
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.emplace_back(text);
    lines.resize(count);
    return lines;
}

void settings(std::string_view text) {
    Folders& f = folders();
    const std::vector<std::string> lines = splitLines(text, 3);
    platform::HeadlessSettings& s = f.hp.settings();
    s.set("QUORVANE_SCREEN", lines[0]);
    s.set("QUORVANE_CDROM_DRIVES", lines[1]);
    s.set("QUORVANE_DRIVE_E", lines[2]);
    const platform::ScreenSize screen = platform::screenSizeSetting(s);
    const bool standard = screen.width == 640 && screen.height == 480;
    if (!standard && (screen.width < platform::SCREEN_MIN_WIDTH || screen.height < platform::SCREEN_MIN_HEIGHT ||
                      screen.width > platform::SCREEN_MAX_SIDE || screen.height > platform::SCREEN_MAX_SIDE))
        fail("a screen size outside the limits was taken", text);
    const platform::PathMap map = platform::PathMap::fromSettings(s, f.data.string());
    for (char c : map.cdromDrives)
        if (c < 'A' || c > 'Z') fail("a CD-ROM drive that is not a letter", text);
    char drive[3] = {};
    resFindCdDrive(drive);
    if (drive[0] && (drive[0] < 'D' || drive[1] != ':' || map.cdromDrives.find(drive[0]) == std::string::npos))
        fail("the CD-ROM drive found is not one the settings name", text);
    if (f.hp.files().driveKind('E') == platform::DriveKind::None && !lines[2].empty() &&
        map.cdromDrives.find('E') == std::string::npos)
        fail("a mapped drive has no kind", text);
    s.unset("QUORVANE_SCREEN");
    s.unset("QUORVANE_CDROM_DRIVES");
    s.unset("QUORVANE_DRIVE_E");
}

void volume(const uint8_t* body, size_t n) {
    Folders& f = folders();
    const std::string_view input(reinterpret_cast<const char*>(body), n);
    const fs::path file = f.settingsFolder / "volume.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(body), static_cast<std::streamsize>(n));
    appLoadVolume();
    const platform::VolumeLevels read = appVolume();
    for (int level : {read.sound, read.music})
        if (level < 0 || level > 100) fail("a volume level is not a percent", input);
    // The player moves both sliders: the new levels are kept and read back.
    const platform::VolumeLevels chosen{100 - read.sound, (read.music + 37) % 101};
    f.hp.dialogs().queueVolume(chosen);
    appAdjustVolume();
    appLoadVolume();
    if (!(appVolume() == chosen)) fail("the volume kept is not the volume read back", input);
    fs::remove(file);
}

// The whole number a setting holds as strtol reads it (leading white space,
// a sign, digits, trailing blanks), or nothing.
std::optional<long> wholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void numericSettings(std::string_view text) {
    Folders& f = folders();
    constexpr const char* kNames[] = {"QUORVANE_MEMORY_MB", "QUORVANE_PASS_RATE", "QUORVANE_QUIT_AFTER",
                                      "QUORVANE_SEED"};
    constexpr long kFallback = -77;
    std::vector<std::string> lines = splitLines(text, std::size(kNames));
    platform::HeadlessSettings& s = f.hp.settings();
    for (size_t i = 0; i < lines.size(); ++i) {
        // An environment value ends at its first NUL.
        lines[i] = lines[i].substr(0, lines[i].find('\0'));
        s.set(kNames[i], lines[i]);
        const std::optional<long> expected = wholeNumber(lines[i]);
        if (s.getInt(kNames[i], kFallback) != expected.value_or(kFallback))
            fail("a setting read as another number", text);
    }
    const uint32_t bytes = platform::HostMachine(s).physicalMemoryBytes();
    const long capMB = s.getInt("QUORVANE_MEMORY_MB", platform::HostMachine::kDefaultCapMB);
    const bool capTaken = capMB >= 1 && capMB <= platform::HostMachine::kMaxCapMB;
    const unsigned long long cap = capTaken ? capMB : platform::HostMachine::kDefaultCapMB;
    if (bytes == 0 || bytes > cap << 20) fail("the memory is over its cap", text);
    // The same settings seed the same run.
    int first[2] = {};
    for (int& value : first) {
        gameSeedRandomFromSettings(s, f.hp.clock());
        value = gameRandom();
    }
    if (!lines[3].empty() && first[0] != first[1]) fail("the seed did not give the same run twice", text);
    for (const char* name : kNames) s.unset(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    const size_t n = size - 1;
    const std::string_view text(reinterpret_cast<const char*>(body), n);
    switch (data[0] % 7) {
    case 0: {
        ProductSettings s = parseProductSettings(body, n);
        if (n == 0 && (s.firstLine || s.online)) fail("an empty file turned a setting on", text);
        break;
    }
    case 1: profile(text); break;
    case 2: lines(body, n); break;
    case 3: gamePath(text); break;
    case 4: settings(text); break;
    case 5: volume(body, n); break;
    default: numericSettings(text); break;
    }
    return 0;
}
