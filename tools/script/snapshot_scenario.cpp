// The game's state remembered under a name and compared later, so a script
// can check that a restore brings back the game that was saved:
//
//   remember NAME              the room, every story flag, every inventory
//                              item and where it is (held, carried, absent),
//                              the inbox and archive mails in order (subject,
//                              due or pending) and every word (`word`) but
//                              the street runs' own
//   expect remembered NAME     the game now as remembered; a failure names
//                              each difference
//
// Snapshots live for one run of a script (across `restart`); a run starts
// with none, since every run registers its areas afresh.
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/framework/story/flags.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/services.h"
#include "game/framework/hypertext/mail.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

// What each part of the game reads, by a name that says where it was read
// ("room", "flag 12", "item 5", "inbox 1", "word MapRegion").
using Snapshot = std::map<std::string, std::string>;

std::map<std::string, Snapshot>& remembered() {
    static std::map<std::string, Snapshot> all;
    return all;
}

void addMails(Snapshot& s, const char* which, List* list) {
    int n = 0;
    for (Node* node = list ? list->firstNode() : nullptr; node; node = node->next) {
        auto* mail = dynamic_cast<MailItem*>(node->element());
        if (!mail) continue;
        s[std::string(which) + " " + std::to_string(++n)] =
            "\"" + mail->subject + "\" " + (mail->isDue() ? "due" : "pending");
    }
    s[std::string(which) + " mails"] = std::to_string(n);
}

// A street run's words stay as the last run left them until the next run
// sets them up; no save holds them, so a restore (or a new program) need not
// bring them back.
bool streetRunWord(const std::string& name) {
    static const char* const kRun[] = {"targetCell", "lives",       "clockMinutes", "clockTens", "clockUnits",
                                       "currentCell", "cellGunmen", "squadsActive", "fightActive"};
    for (const char* w : kRun)
        if (name == w) return true;
    return false;
}

Snapshot takeSnapshot(Harness& game) {
    Snapshot s;
    const std::string room = game.roomName();
    s["room"] = room.empty() ? "none" : room;
    for (int f = 0; f < FLAG_COUNT; ++f)
        s["flag " + std::to_string(f)] = storyFlags && storyFlags->test(f) ? "set" : "clear";
    for (int i = 0; i < MAX_INVENTORY; ++i) {
        std::string where = "absent";
        if (invent && invent->has(i)) where = invent->held && invent->current == i ? "held" : "carried";
        s["item " + std::to_string(i)] = where;
    }
    addMails(s, "inbox", mailInbox);
    addMails(s, "archive", mailArchive);
    s["word MapRegion"] = std::to_string(MapRegion);
    s["word MapVariant"] = std::to_string(MapVariant);
    s["word mapEnterBlank"] = std::to_string(mapEnterBlank);
    for (const ScenarioWord& w : scenarioWords())
        if (!streetRunWord(w.name)) s[std::string("word ") + w.name] = std::to_string(w.get());
    return s;
}

bool oneName(const std::string& args, std::string& name) {
    std::istringstream in(args);
    std::string extra;
    return static_cast<bool>(in >> name) && !(in >> extra);
}

bool remember(ScenarioRun& run, const std::string& args) {
    std::string name;
    if (!oneName(args, name)) return run.error("remember needs one name");
    Harness* game = run.game();
    if (!game) return false;
    remembered()[name] = takeSnapshot(*game);
    return true;
}

// Each difference, in the order of the names, as "name now (remembered then)".
std::string differences(const Snapshot& then, const Snapshot& now) {
    std::set<std::string> names;
    for (const auto& entry : then) names.insert(entry.first);
    for (const auto& entry : now) names.insert(entry.first);
    auto read = [](const Snapshot& s, const std::string& name) {
        auto it = s.find(name);
        return it == s.end() ? std::string("none") : it->second;
    };
    std::string out;
    for (const std::string& name : names) {
        const std::string was = read(then, name), is = read(now, name);
        if (was == is) continue;
        if (!out.empty()) out += "; ";
        out += name;
        out += ' ';
        out += is;
        out += " (remembered ";
        out += was;
        out += ')';
    }
    return out;
}

bool expectRemembered(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    std::string name;
    if (!oneName(args, name)) {
        found = "expect remembered needs one name";
        return false;
    }
    auto it = remembered().find(name);
    if (it == remembered().end()) {
        found = "nothing remembered as '" + name + "'";
        return false;
    }
    wanted = "the game as remembered in " + name;
    const std::string diff = differences(it->second, takeSnapshot(game));
    found = diff.empty() ? wanted : diff;
    return true;
}

} // namespace

void registerSnapshotScenario(ScenarioTable& table) {
    remembered().clear();
    table.addCommand("remember", remember);
    table.addExpectation("remembered", expectRemembered);
}

} // namespace quorvane
