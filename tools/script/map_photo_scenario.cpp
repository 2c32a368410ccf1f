// The map and photo tools' scenario words:
//
//   mapclues CLUE ...      marks clues identified in the open host's answer
//                          record (made when the host has none): aircraft,
//                          tram, bird, bell, range
//   expect pointer X Y     the pointer's play-area position (the tools move
//                          it themselves)
//   expect photo none | X,Y,V,L,C,SX,SY ...   the printed photo's pieces in
//                          order (x and y from the photo's corner)
#include <sstream>
#include <string>

#include "dvelt/shell/appshell.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/printed_photo.h"
#include "game/tools/map_tool.h"
#include "tools/harness/harness.h"
#include "tools/harness/tool_drive.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

bool clueNamed(const std::string& word, MapClue& clue) {
    static constexpr struct {
        const char* name;
        MapClue clue;
    } kNames[] = {{"aircraft", MapClue::Aircraft}, {"tram", MapClue::Tram}, {"bird", MapClue::Bird},
                  {"bell", MapClue::Bell},         {"range", MapClue::Range}};
    for (const auto& n : kNames)
        if (word == n.name) {
            clue = n.clue;
            return true;
        }
    return false;
}

bool mapClues(ScenarioRun& run, const std::string& args) {
    if (!run.game()) return false;
    std::istringstream in(args);
    std::string word;
    MapClue clues[MAP_CLUE_KINDS];
    int count = 0;
    while (in >> word) {
        if (count == MAP_CLUE_KINDS || !clueNamed(word, clues[count]))
            return run.error("mapclues takes aircraft, tram, bird, bell or range, not '" + word + "'");
        ++count;
    }
    if (count == 0) return run.error("mapclues needs one clue or more");
    if (!currentPuzzle) return run.error("mapclues needs an open host");
    MapInfo* info = openMapInfo();
    for (int i = 0; i < count; ++i) mapClueField(*info, clues[i]) = 1;
    return true;
}

bool expectPointer(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    long x = 0, y = 0;
    if (!scenarioTwoInts(args, x, y)) {
        found = "expect pointer needs X Y";
        return false;
    }
    wanted = "pointer " + std::to_string(x) + " " + std::to_string(y);
    found = "pointer " + std::to_string(appPointerX() - appPlayAreaOriginX()) + " " +
            std::to_string(appPointerY() - appPlayAreaOriginY());
    return true;
}

bool expectPhoto(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string word;
    wanted = "photo";
    while (in >> word) wanted += " " + word;
    if (wanted == "photo") {
        found = "expect photo needs none or its pieces";
        return false;
    }
    found = "photo";
    if (!printedPhoto) found += " none";
    else
        for (const PhotoElement& piece : printedPhoto->pieceList()) {
            std::string text;
            for (int32_t v : piece) text += (text.empty() ? "" : ",") + std::to_string(v);
            found += " " + text;
        }
    return true;
}

} // namespace

void registerMapPhotoScenario(ScenarioTable& table) {
    table.addCommand("mapclues", mapClues);
    table.addExpectation("pointer", expectPointer);
    table.addExpectation("photo", expectPhoto);
}

} // namespace quorvane
