// The runner's screen areas: a rectangle of the play area kept under a name
// and compared later, so a script can check that something shows exactly as
// it did before (across a save and a restore), or that it changed.
//
//   keep area NAME X Y W H          the rectangle's pixels now, kept as NAME
//   expect area NAME same|changed   the rectangle kept as NAME shows the same
//                                   pixels now (or differs in one or more)
//
// Kept areas last for one script: a run starts with none, so a name a script
// never kept is an error rather than a leftover from an earlier script.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dvelt/shell/playarea.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

struct KeptArea {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint16_t> pixels;   // row by row
};

// The runner is single-threaded; the map is made on first use (no static
// initialiser) and emptied when a run registers its commands.
std::map<std::string, KeptArea>& keptAreas() {
    static std::map<std::string, KeptArea> kept;
    return kept;
}

std::vector<uint16_t> areaPixels(Harness& game, const KeptArea& area) {
    const std::vector<uint16_t> all = game.playArea();
    std::vector<uint16_t> pixels;
    pixels.reserve(static_cast<size_t>(area.width) * static_cast<size_t>(area.height));
    for (int row = area.y; row < area.y + area.height; ++row) {
        const auto start = all.begin() + static_cast<std::ptrdiff_t>(row) * APP_PLAY_WIDTH + area.x;
        pixels.insert(pixels.end(), start, start + area.width);
    }
    return pixels;
}

bool keepArea(ScenarioRun& run, const std::string& args) {
    std::istringstream in(args);
    std::string name, word, extra;
    long v[4] = {};
    in >> name;
    for (long& value : v)
        if (!(in >> word) || !scenarioInt(word, value))
            return run.error("keep area needs a name and X Y W H");
    if (name.empty() || (in >> extra)) return run.error("keep area needs a name and X Y W H");
    if (v[0] < 0 || v[1] < 0 || v[2] < 1 || v[3] < 1 || v[0] + v[2] > APP_PLAY_WIDTH ||
        v[1] + v[3] > APP_PLAY_HEIGHT)
        return run.error("keep area: the rectangle must lie inside the 512 by 480 play area");
    Harness* game = run.game();
    if (!game) return false;
    KeptArea area{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]), {}};
    area.pixels = areaPixels(*game, area);
    keptAreas()[name] = std::move(area);
    return true;
}

bool expectArea(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string name, state, extra;
    in >> name >> state;
    if (name.empty() || (state != "same" && state != "changed") || (in >> extra)) {
        found = "expect area needs a kept name and same or changed";
        return false;
    }
    auto kept = keptAreas().find(name);
    if (kept == keptAreas().end()) {
        found = "expect area: no area was kept as '" + name + "'";
        return false;
    }
    const std::vector<uint16_t> now = areaPixels(game, kept->second);
    size_t differing = 0;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != kept->second.pixels[i]) ++differing;
    wanted = "area " + name + " " + state;
    found = "area " + name + (differing == 0 ? " same" : " changed");
    if (differing != 0 && state == "same")
        found += " (" + std::to_string(differing) + " of " + std::to_string(now.size()) + " pixels)";
    return true;
}

} // namespace

void registerScreenAreaScenario(ScenarioTable& table) {
    keptAreas().clear();
    table.addCommand("keep area", keepArea);
    table.addExpectation("area", expectArea);
}

} // namespace quorvane
