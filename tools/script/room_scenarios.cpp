/*
 * Gives scenario scripts their room-level commands and checks: ending the game, pressing or
 * releasing the left button at a point, and comparing movie plays, named game words, the Save
 * setting and the play area's pixels with what a line expects. registerRoomScenario puts each of
 * these into the ScenarioTable. Commands get the running game from ScenarioRun::game, which fails
 * once the game has ended. Expectations receive the Harness directly and fill wanted and found,
 * which the runner compares as text. scenarioPointOfName turns an on-screen name into the centre
 * of the first matching feature, searching the host, close-up, bar and room lists in a fixed
 * order.
 */
#include "tools/script/room_scenarios.h"

#include <sstream>
#include <vector>

#include "dvelt/shell/dirvelt_state.h"
#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/game/services.h"
#include "game/framework/views/view.h"
#include "platform/events.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

// Lowercases ASCII letters only, so movie names compare whatever their case; every other byte
// passes through unchanged.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Strips one pair of enclosing double quotes, so "Exit door" written with quotes becomes Exit
// door; a lone quote or unbalanced quotes leave the text as given.
std::string unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// The first visible feature of that name in a list.
Feature* named(List* list, const std::string& name) {
    if (!list) return nullptr;
    for (Node* n = list->firstNode(); n; n = n->next) {
        auto* f = dynamic_cast<Feature*>(n->element());
        // A feature whose low flag bit is set is passed over, and so is a View that is not drawn,
        // so the search moves on to a later node of the same name.
        if (!f || f->name != name || (f->flags & 1u)) continue;
        if (auto* v = dynamic_cast<View*>(f); v && !v->drawn()) continue;
        return f;
    }
    return nullptr;
}

bool gameOverCommand(ScenarioRun& run, const std::string& args) {
    long reason = 0;
    // The reason must be a whole base-10 number; anything else is a script error that stops the
    // run.
    if (!scenarioInt(args, reason)) return run.error("gameover needs a reason number");
    if (!run.game()) return false;
    gameOver(static_cast<int>(reason));
    return true;
}

// "1271.avi:60-185" or "1270.avi".
std::string describe(const MoviePlay& p) {
    std::ostringstream text;
    text << lower(p.file);
    // A negative first frame means no range was recorded, so only the file is written; file
    // 1271.AVI with first 60 and last 185 gives 1271.avi:60-185.
    if (p.first >= 0) text << ':' << p.first << '-' << p.last;
    return text.str();
}

bool expectPlays(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string word;
    std::vector<std::string> want;
    while (in >> word) want.push_back(lower(word));
    if (want.empty()) {
        found = "expect plays needs one movie or more";
        return false;
    }
    for (const std::string& w : want) wanted += (wanted.empty() ? "plays " : " ") + w;
    // A lone none becomes the same text that an empty play log produces, so the two match exactly.
    if (want.size() == 1 && want[0] == "none") wanted = "no movie played";
    std::vector<std::string> played;
    for (const MoviePlay& p : moviePlays()) played.push_back(describe(p));
    // Clearing the log makes each check see only the movies started since the previous check, and
    // the plays are used up whether or not this check matches.
    moviePlaysClear();
    found = "plays";
    for (const std::string& p : played) found += " " + p;
    if (played.empty()) found = "no movie played";
    return true;
}

// A name a script can test with expect word, paired with a function that reads the current value
// when asked; entries whose object may be absent read 0 then.
struct Word {
    const char* name;
    int (*value)();
};
const Word kWords[] = {
    {"MapRegion", [] { return static_cast<int>(MapRegion); }},
    {"MapVariant", [] { return static_cast<int>(MapVariant); }},
    {"mapEnterBlank", [] { return static_cast<int>(mapEnterBlank); }},
    {"barOverride", [] { return gameObject ? static_cast<int>(gameObject->barOverride) : 0; }},
    {"barShown", [] { return interfaceBar ? static_cast<int>(interfaceBar->barShown) : 0; }},
    {"barEnabled", [] { return interfaceBar ? static_cast<int>(interfaceBar->enabled) : 0; }},
    {"soundOption", [] { return static_cast<int>(soundOption); }},
    {"systemMenuAllowed", [] { return static_cast<int>(systemMenuAllowed); }},
};

bool expectWord(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string name, number, extra;
    long n = 0;
    in >> name >> number;
    // Exactly two words are accepted: a third word, or a number that is not a whole integer, is a
    // script error rather than a failed check.
    if ((in >> extra) || !scenarioInt(number, n)) {
        found = "expect word needs a name and a number";
        return false;
    }
    // This local table is searched first, so a name present both here and among the shared
    // scenario words is read from here.
    for (const Word& w : kWords) {
        if (name != w.name) continue;
        // wanted keeps the number as typed, and it is compared as text with std::to_string of the
        // value.
        wanted = name + " " + number;
        found = name + " " + std::to_string(w.value());
        return true;
    }
    if (const ScenarioWord* w = findScenarioWord(name)) {
        wanted = name + " " + number;
        found = name + " " + std::to_string(w->get());
        return true;
    }
    found = "no word named '" + name + "'";
    return false;
}

// "press X Y" / "release X Y": the left button alone, down or up, then one tick.
bool button(ScenarioRun& run, const std::string& args, platform::MsgKind kind, const char* name) {
    long x = 0, y = 0;
    if (!scenarioTwoInts(args, x, y)) return run.error(std::string(name) + " needs X Y");
    Harness* game = run.game();
    if (!game) return false;
    game->mouse(kind, static_cast<int>(x), static_cast<int>(y));
    // One tick: what the press or release started shows (a tool that redraws
    // flushes pending input, so the next event waits for it).
    game->ticks(1);
    return true;
}

// The play area all black, or showing a picture.
bool expectPlayArea(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    if (args != "black" && args != "picture") {
        found = "expect playarea needs black or picture";
        return false;
    }
    const std::vector<uint16_t> pixels = game.playArea();
    size_t lit = 0;
    // A pixel counts as lit when any bit under the 0x7FFF mask is set; a single lit pixel is
    // enough to report picture.
    for (uint16_t p : pixels)
        if (p & 0x7FFF) ++lit;
    wanted = "play area " + args;
    found = lit == 0 ? "play area black" : "play area picture";
    return true;
}

bool expectSave(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    if (args != "on" && args != "off") {
        found = "expect save needs on or off";
        return false;
    }
    wanted = "save " + args;
    found = std::string("save ") + (appShell.saveAllowed ? "on" : "off");
    return true;
}

} // namespace

// The search order is the popup children (only while the host routes to its popup), the host
// itself, its objects, the inset features when an inset is open, the bar, cast, features, then
// permanentList; the first hit wins, so an earlier list hides a same-named feature in a later one.
bool scenarioPointOfName(const std::string& text, int& x, int& y, std::string& why) {
    const std::string name = unquoted(text);
    Feature* f = nullptr;
    if (currentPuzzle) {
        // An open popup panel takes every event of the host.
        if (currentPuzzle->routing == ROUTE_POPUP) f = named(popupChildren.get(), name);
        if (!f) f = named(currentPuzzle, name);
        if (!f) f = named(puzzleObjects, name);
    }
    if (!f && currentInset) f = named(insetFeatures, name);
    if (!f) f = named(interfaceBar, name);
    if (!f) f = named(cast, name);
    if (!f) f = named(features, name);
    if (!f) f = named(permanentList, name);   // views that listen with the controls off
    if (!f) {
        why = "nothing named '" + name + "' on screen";
        return false;
    }
    // Integer division truncates: left 10 and right 21 give x 15.
    x = (f->left + f->right) / 2;
    y = (f->top + f->bottom) / 2;
    return true;
}

void registerRoomScenario(ScenarioTable& table) {
    table.addCommand("gameover", gameOverCommand);
    // press and release share button(), differing only in the message kind and the name shown in
    // its error text.
    table.addCommand("press", [](ScenarioRun& run, const std::string& args) {
        return button(run, args, platform::MsgKind::LButtonDown, "press");
    });
    table.addCommand("release", [](ScenarioRun& run, const std::string& args) {
        return button(run, args, platform::MsgKind::LButtonUp, "release");
    });
    table.addExpectation("plays", expectPlays);
    table.addExpectation("word", expectWord);
    table.addExpectation("save", expectSave);
    table.addExpectation("playarea", expectPlayArea);
}

} // namespace quorvane
