// The late field rooms in scenarios:
//
//   expect saved "FILE" ...     the saved games written (or rewritten) in the
//                               save folder since the last check, by name
//   expect saved none           none written since the last check
//
// and the words redSquareSkipIntro and heliExitAllowed for `word` and
// `expect word`.
#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dvelt/res/winio.h"
#include "game/rooms/field/heli_logic.h"
#include "game/rooms/field/red_square.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

namespace fs = std::filesystem;

// What a check saw of each save file: its time, size and bytes, so a
// rewrite within one tick of the file system's clock still tells when it
// changed the file.
struct SaveStamp {
    fs::file_time_type when;
    std::string bytes;
    bool operator==(const SaveStamp&) const = default;
};

std::map<std::string, SaveStamp>& seen() {
    static std::map<std::string, SaveStamp> files;
    return files;
}

// The run's start on the file system's own clock (a probe file's time), for
// files the first check finds: those older than the run (a save folder kept
// from an earlier run) count as seen. File times are stamped by a coarser
// clock that lags the system clock, so against the system clock's start a
// save written just after it could look older than the run.
fs::file_time_type& runStart() {
    static fs::file_time_type start;
    return start;
}

fs::file_time_type fileSystemNow() {
    std::error_code ec;
    std::random_device entropy;
    const fs::path probe = fs::temp_directory_path(ec) / ("quorvane-script-" + std::to_string(entropy()) + ".start");
    std::ofstream(probe).put('\n');
    fs::file_time_type now = fs::last_write_time(probe, ec);
    if (ec) now = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    fs::remove(probe, ec);
    return now;
}

std::optional<SaveStamp> stampOf(const fs::path& file) {
    std::error_code ec;
    SaveStamp stamp{fs::last_write_time(file, ec), {}};
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return std::nullopt;
    stamp.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return stamp;
}

std::vector<std::string> writtenSinceLastCheck() {
    std::vector<std::string> written;
    std::error_code ec;
    const fs::path folder = fs::path(ioSavePath("x")).parent_path();
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".sgm") continue;
        std::optional<SaveStamp> stamp = stampOf(e.path());
        if (!stamp) continue;
        const std::string name = e.path().filename().string();
        auto it = seen().find(name);
        const bool fresh = it == seen().end() ? stamp->when >= runStart() : !(it->second == *stamp);
        if (fresh) written.push_back(name);
        seen()[name] = std::move(*stamp);
    }
    std::sort(written.begin(), written.end());
    return written;
}

bool expectSaved(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::vector<std::string> want;
    std::istringstream in(args);
    std::string word;
    while (in >> std::quoted(word)) want.push_back(word);
    if (want.empty()) {
        found = "expect saved needs quoted file names or none";
        return false;
    }
    if (want.size() == 1 && want[0] == "none") want.clear();
    std::sort(want.begin(), want.end());
    auto describe = [](const std::vector<std::string>& names) {
        std::string text = names.empty() ? "saved none" : "saved";
        for (const std::string& n : names) text += " \"" + n + "\"";
        return text;
    };
    wanted = describe(want);
    found = describe(writtenSinceLastCheck());
    return true;
}

constexpr ScenarioWord kWords[] = {
    {"redSquareSkipIntro", [] { return static_cast<int>(redSquareSkipIntro); },
     [](int v) { redSquareSkipIntro = v; }, 0, 1},
    {"heliExitAllowed", [] { return static_cast<int>(heliExitAllowed); }, [](int v) { heliExitAllowed = v; }, 0, 1},
};

}  // namespace

void registerRedSquareScenario(ScenarioTable& table) {
    runStart() = fileSystemNow();
    addScenarioWords(kWords);
    table.addExpectation("saved", expectSaved);
}

}  // namespace quorvane
