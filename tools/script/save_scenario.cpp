// The scenario runner's saved games that name a room: a builder save of a new
// game in ROOM with the given story flags set (and items carried), answered
// to the next file dialog, so a script can restore into any room.
//
//   sgm room FILE ROOM [FLAG ...] [items N ...] [region N]   (region: the map's region word)
//   answer file NAME   NAME in the save folder, answered to the next file
//                      dialog (a save typed in the dialog, or the file picked)
//   answer chooser NAME
//                      the next file dialog answered as the window's chooser
//                      answers NAME typed in it over the save folder, then OK
//                      (OK again where it stays open: a saved game replaced)
//   expect chooser "STATUS"|none ...
//                      the chooser's status line after that first OK, for
//                      each typed name taken since the last check, in order
//                      (none: it closed at once)
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "dvelt/res/winio.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/sgm_writer.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

namespace mk = mkdata;

bool sgmRoom(ScenarioRun& run, const std::string& args) {
    std::istringstream in(args);
    std::string file, room, word;
    in >> file >> room;
    if (file.empty() || room.empty()) return run.error("sgm room needs a file name and a room");
    mk::SgmSpec spec = mk::sgmNewGame();
    spec.room = room;
    bool items = false;
    while (in >> word) {
        if (word == "items") {
            items = true;
            continue;
        }
        long n = 0;
        if (word == "region") {
            if (!(in >> word) || !scenarioInt(word, n) || n < 0 || n > 32767)
                return run.error("sgm room: region needs a number");
            spec.mapRegion = static_cast<int16_t>(n);
            continue;
        }
        if (!scenarioInt(word, n) || n < 0 || (items ? n >= 32 : n >= 800))
            return run.error("sgm room: " + word + " is not a " + (items ? "item index" : "story flag"));
        if (items) spec.items.push_back(static_cast<int16_t>(n));
        else mk::sgmSetFlag(spec, static_cast<int>(n));
    }
    Harness* game = run.game();
    if (!game) return false;
    const std::string path = run.outputPath(file);
    mk::writeFileBytes(path, mk::sgmBytes(spec));
    game->headless().dialogs().queueFileName(path);
    return true;
}

bool answerFile(ScenarioRun& run, const std::string& name) {
    if (name.empty()) return run.error("answer file needs a file name");
    Harness* game = run.game();
    if (!game) return false;
    game->headless().dialogs().queueFileName(ioSavePath(name));
    return true;
}

bool answerChooser(ScenarioRun& run, const std::string& name) {
    if (name.empty()) return run.error("answer chooser needs a name to type");
    Harness* game = run.game();
    if (!game) return false;
    game->headless().dialogs().queueTypedName(name);
    return true;
}

bool expectChooser(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    std::vector<std::string> want;
    std::istringstream in(args);
    std::string status;
    while (in >> std::quoted(status)) want.push_back(status == "none" ? std::string() : status);
    if (want.empty()) {
        found = "expect chooser needs quoted status lines or none";
        return false;
    }
    auto describe = [](const std::vector<std::string>& statuses) {
        std::string text = "chooser";
        for (const std::string& s : statuses) text += s.empty() ? " none" : " \"" + s + "\"";
        return statuses.empty() ? text + " never asked" : text;
    };
    wanted = describe(want);
    found = describe(game.headless().dialogs().takeChooserStatuses());
    return true;
}

} // namespace

void registerSaveScenario(ScenarioTable& table) {
    table.addCommand("sgm room", sgmRoom);
    table.addCommand("answer file", answerFile);
    table.addCommand("answer chooser", answerChooser);
    table.addExpectation("chooser", expectChooser);
}

} // namespace quorvane
