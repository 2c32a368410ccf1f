// The late field rooms in scenarios:
//
//   expect saved "FILE" ...     the saved games written (or rewritten) in the
//                               save folder since the last check, by name
//   expect saved none           none written since the last check
//
// and the words redSquareSkipIntro and heliExitAllowed for `word` and
// `expect word`.
#include <algorithm>
#include <iomanip>
#include <filesystem>
#include <map>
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

// Each save file's last write as the last check saw it.
std::map<std::string, fs::file_time_type>& seen() {
    static std::map<std::string, fs::file_time_type> files;
    return files;
}

// Files older than the run (a save folder kept from an earlier run) count as
// seen at the first check.
fs::file_time_type& runStart() {
    static fs::file_time_type start;
    return start;
}

std::vector<std::string> writtenSinceLastCheck() {
    std::vector<std::string> written;
    std::error_code ec;
    const fs::path folder = fs::path(ioSavePath("x")).parent_path();
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".sgm") continue;
        const std::string name = e.path().filename().string();
        const fs::file_time_type when = e.last_write_time(ec);
        auto it = seen().find(name);
        const bool fresh = it == seen().end() ? when >= runStart() : it->second != when;
        if (fresh) written.push_back(name);
        seen()[name] = when;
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
    runStart() = fs::file_time_type::clock::now();
    addScenarioWords(kWords);
    table.addExpectation("saved", expectSaved);
}

}  // namespace quorvane
