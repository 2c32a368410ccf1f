// The scenario runner's saved games that name a room: a builder save of a new
// game in ROOM with the given story flags set (and items carried), answered
// to the next file dialog, so a script can restore into any room.
//
//   sgm room FILE ROOM [FLAG ...] [items N ...] [region N]   (region: the map's region word)
//   answer file NAME   NAME in the save folder, answered to the next file
//                      dialog (a save typed in the dialog, or the file picked)
#include <sstream>
#include <string>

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

} // namespace

void registerSaveScenario(ScenarioTable& table) {
    table.addCommand("sgm room", sgmRoom);
    table.addCommand("answer file", answerFile);
}

} // namespace quorvane
