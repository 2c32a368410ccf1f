// The world map's scenario commands: setting a named word of the story
// state, and what the map shows (the object names in `features`, whether
// the player has the controls).
//
//   word NAME N                      MapRegion, MapVariant, mapEnterBlank or a word
//                                    another area adds (scenario_words.h)
//   expect features NAME ...         object names in `features`, in order
//                                    (names with spaces in double quotes; none: empty)
//   expect controls on|off
#include <sstream>

#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace {

using quorvane::ScenarioRun;

struct NamedWord {
    const char* name;
    int16_t* word;
};

bool word(ScenarioRun& run, const std::string& args) {
    const NamedWord words[] = {{"MapRegion", &MapRegion}, {"MapVariant", &MapVariant},
                               {"mapEnterBlank", &mapEnterBlank}};
    std::istringstream in(args);
    std::string name, value, extra;
    long n = 0;
    if (!(in >> name >> value) || (in >> extra) || !quorvane::scenarioInt(value, n) || n < -2147483647L ||
        n > 2147483647L)
        return run.error("word needs a name and a number");
    for (const NamedWord& w : words) {
        if (name != w.name) continue;
        if (n < -32768 || n > 32767) return run.error("word " + name + " holds -32768 to 32767");
        if (!run.game()) return false;
        *w.word = static_cast<int16_t>(n);
        return true;
    }
    if (const quorvane::ScenarioWord* w = quorvane::findScenarioWord(name)) {
        if (n < w->low || n > w->high)
            return run.error("word " + name + " holds " + std::to_string(w->low) + " to " + std::to_string(w->high));
        if (!run.game()) return false;
        w->set(static_cast<int>(n));
        return true;
    }
    return run.error("no word named '" + name + "'");
}

// Names split at spaces, or whole between double quotes.
bool names(const std::string& args, std::string& joined) {
    std::istringstream in(args);
    std::string name;
    joined.clear();
    while (in >> std::ws && !in.eof()) {
        if (in.peek() == '"') {
            in.get();
            if (!std::getline(in, name, '"')) return false;
        } else {
            in >> name;
        }
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return true;
}

bool expectFeatures(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    if (!names(args, wanted)) {
        found = "expect features: a quoted name is not closed";
        return false;
    }
    std::string now;
    for (Node* n = features ? features->firstNode() : nullptr; n; n = n->next) {
        Object* element = n->element();
        if (!element) continue;
        if (!now.empty()) now += ", ";
        now += element->name;
    }
    if (wanted == "none") wanted.clear();   // no feature at all
    wanted = "features " + wanted;
    found = "features " + now;
    return true;
}

bool expectControls(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    if (args != "on" && args != "off") {
        found = "expect controls needs on or off";
        return false;
    }
    wanted = "controls " + args;
    found = std::string("controls ") + (currentUser && currentUser->controls ? "on" : "off");
    return true;
}

} // namespace

namespace quorvane {

void registerMapScenario(ScenarioTable& table) {
    table.addCommand("word", word);
    table.addExpectation("features", expectFeatures);
    table.addExpectation("controls", expectControls);
}

} // namespace quorvane
