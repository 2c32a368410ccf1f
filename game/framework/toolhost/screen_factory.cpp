/*
 * Maps tool numbers and "PUZZ" link names to screen constructors that other code registers at run
 * time. A tool number goes through toolRow to a class and argument row. A link name is matched in
 * kLinks order and either names a tool number, which goes back through makeScreen, or names a
 * class and its argument directly. build then looks the class up in makers and calls it.
 * Registration, reset and both listing functions read or write the same makers array, so what can
 * be built and what gets listed change together.
 */
#include "game/framework/toolhost/screen_factory.h"

#include <array>
#include <cstring>

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/services.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/html_page.h"

namespace {

// One slot per screen class, indexed by the enum value; a null slot means the class builds
// nothing. Count itself has no slot, which is why every index is checked against it first.
std::array<ScreenMaker, static_cast<size_t>(ScreenClass::Count)> makers{};

struct ToolRow {
    ScreenClass screenClass;
    int argument;
};

// The row for numbers without a screen; Count as its class makes build return null.
constexpr ToolRow kNothing{ScreenClass::Count, 0};

// Tool numbers 0 to 60.
constexpr ToolRow toolRow(int tool) {
    // The argument is the recording index for sound analysis (tool 1 gives 0, tool 22 gives 21),
    // the tool number itself for classes that serve several tools, and 0 elsewhere.
    if (tool == 0) return {ScreenClass::HomePage, 0};
    if (tool >= 1 && tool <= 22) return {ScreenClass::SoundAnalysis, tool - 1};
    if (tool == 23) return {ScreenClass::Trajectory, 0};
    if (tool == 24 || tool == 27) return {ScreenClass::MailPage, 0};   // two entries, one screen
    if (tool == 26) return {ScreenClass::MapTool, 0};
    if (tool == 28) return {ScreenClass::DataPage, 0};
    if (tool == 29) return {ScreenClass::NotePage, 0};
    if (tool == 30) return {ScreenClass::TravelPage, 0};
    if (tool == 31 || (tool >= 34 && tool <= 37)) return {ScreenClass::ImagePuzzle, tool};
    if (tool == 32 || tool == 33 || tool == 38 || tool == 39) return {ScreenClass::MatchTool, tool};
    if (tool == 40) return {ScreenClass::PhotoDoctoring, 0};
    // TOOL_TARGET_WATCH is 49, the one number the cipher ranges below leave out.
    if (tool == TOOL_TARGET_WATCH) return {ScreenClass::TargetWatch, 0};
    if ((tool >= 41 && tool <= 48) || (tool >= 50 && tool <= 56) || tool == 60) return {ScreenClass::CipherPuzzle, tool};
    if (tool == 57) return {ScreenClass::KneeViewer, 0};
    if (tool == 58 || tool == 59) return {ScreenClass::OnyxHunt, tool};
    return kNothing;   // 25 and anything else
}

// Null both for a row without a class and for a class no area registered; the argument reaches the
// maker unchanged.
Object* build(const ToolRow& row) {
    if (row.screenClass == ScreenClass::Count) return nullptr;
    ScreenMaker maker = makers[static_cast<size_t>(row.screenClass)];
    return maker ? maker(row.argument) : nullptr;
}

// What a matched link does: build a tool by its number, build a class directly, open the
// interrogation, or only close the host.
enum class LinkAction { Screen, Tool, Ying, CloseHost };

struct LinkRow {
    const char* name;
    LinkAction action;
    int value;                    // tool number, or the argument of a screen class
    ScreenClass screenClass = ScreenClass::Count;
    size_t compared = 0;          // characters compared; 0: the whole link name
};

// In test order: the first link name the name begins with decides.
const LinkRow kLinks[] = {
    {"PUZZKAT", LinkAction::Tool, 23},
    {"PUZZMATCHKAT", LinkAction::Screen, 0, ScreenClass::MatchFromTrajectory},
    {"PUZZPLATE", LinkAction::Tool, 31},
    {"PUZZTANK", LinkAction::Tool, 34},
    {"PUZZORRIN", LinkAction::Tool, 35},
    {"PUZZIMAGECAPS", LinkAction::Tool, 37},
    {"PUZZIMAGEPEG", LinkAction::Tool, 36},
    {"PUZZPHOTODOC", LinkAction::Tool, 40},
    {"PUZZHOME", LinkAction::Tool, 0, ScreenClass::Count, 7},
    {"PUZZPOWERBOOKONE", LinkAction::Tool, 50},
    {"PUZZPOWERBOOKTWO", LinkAction::Tool, 51},
    {"PUZZPOWERBOOKTHREE", LinkAction::Tool, 52},
    {"PUZZPOWERBOOKFOUR", LinkAction::Tool, 53},
    {"PUZZPOWERBOOKFIVE", LinkAction::Tool, 54},
    {"PUZZPOWERBOOKSIX", LinkAction::Tool, 55},
    {"PUZZPOWERBOOKSEVEN", LinkAction::Tool, 56},
    {"PUZZYINGNOTECYPHER", LinkAction::Tool, 48},
    {"PUZZCYPHERPITONE", LinkAction::Tool, 41},
    {"PUZZCYPHERPITTWO", LinkAction::Tool, 42},
    {"PUZZCYPHERPITTHREE", LinkAction::Tool, 43},
    {"PUZZCYPHERMOLEONE", LinkAction::Tool, 44},
    {"PUZZCYPHERMOLETWO", LinkAction::Tool, 45},
    {"PUZZCYPHERMOLETHREE", LinkAction::Tool, 46},
    {"PUZZCYPHERMOLEFOUR", LinkAction::Tool, 47},
    {"PUZZMAPTOOL", LinkAction::Tool, 26},
    {"PUZZYING", LinkAction::Ying, 0},
    {"PUZZMIXC5", LinkAction::Screen, 99909, ScreenClass::MatchWithPicture},
    {"PUZZMIXC9", LinkAction::Screen, 99910, ScreenClass::MatchWithPicture},
    {"PUZZMIXC11", LinkAction::Screen, 99911, ScreenClass::MatchWithPicture},
    {"PUZZMIXC23", LinkAction::Screen, 99912, ScreenClass::MatchWithPicture},
    {"PUZZMIXC26", LinkAction::Screen, 99913, ScreenClass::MatchWithPicture},
    {"PUZZMIXC28", LinkAction::Screen, 99914, ScreenClass::MatchWithPicture},
    {"PUZZMIXB9", LinkAction::Screen, 99915, ScreenClass::MatchWithPicture},
    {"PUZZMIXB11", LinkAction::Screen, 99916, ScreenClass::MatchWithPicture},
    {"PUZZMIXB15", LinkAction::Screen, 99917, ScreenClass::MatchWithPicture},
    {"PUZZMIXB20", LinkAction::Screen, 99918, ScreenClass::MatchWithPicture},
    {"PUZZMIXB28", LinkAction::Screen, 99919, ScreenClass::MatchWithPicture},
    {"PUZZMIXM5", LinkAction::Screen, 99920, ScreenClass::MatchWithPicture},
    {"PUZZMIXM9", LinkAction::Screen, 99921, ScreenClass::MatchWithPicture},
    {"PUZZMIXM28", LinkAction::Screen, 99922, ScreenClass::MatchWithPicture},
    {"PUZZMIXM30", LinkAction::Screen, 99923, ScreenClass::MatchWithPicture},
    {"PUZZMIXS9", LinkAction::Screen, 99924, ScreenClass::MatchWithPicture},
    {"PUZZMIXS29", LinkAction::Screen, 99925, ScreenClass::MatchWithPicture},
    {"PUZZSNDBIRD", LinkAction::Screen, 0, ScreenClass::SoundAnalysis},
    {"PUZZSNDC8", LinkAction::Screen, 1, ScreenClass::SoundAnalysis},
    {"PUZZSNDC13", LinkAction::Screen, 2, ScreenClass::SoundAnalysis},
    {"PUZZSNDC21", LinkAction::Screen, 3, ScreenClass::SoundAnalysis},
    {"PUZZSNDC26", LinkAction::Screen, 4, ScreenClass::SoundAnalysis},
    {"PUZZSNDB6", LinkAction::Screen, 5, ScreenClass::SoundAnalysis},
    {"PUZZSNDB14B", LinkAction::Screen, 7, ScreenClass::SoundAnalysis},   // before the name it begins with
    {"PUZZSNDB14", LinkAction::Screen, 6, ScreenClass::SoundAnalysis},
    {"PUZZSNDB20", LinkAction::Screen, 8, ScreenClass::SoundAnalysis},
    {"PUZZSNDM14", LinkAction::Screen, 9, ScreenClass::SoundAnalysis},
    {"PUZZSNDM28", LinkAction::Screen, 10, ScreenClass::SoundAnalysis},
    {"PUZZSNDS19", LinkAction::Screen, 11, ScreenClass::SoundAnalysis},
    {"PUZZSNDS22", LinkAction::Screen, 12, ScreenClass::SoundAnalysis},
    {"PUZZVRC5", LinkAction::Screen, 13, ScreenClass::SoundAnalysis},
    {"PUZZVRC9", LinkAction::Screen, 14, ScreenClass::SoundAnalysis},
    {"PUZZVRC23", LinkAction::Screen, 15, ScreenClass::SoundAnalysis},
    {"PUZZVRB9", LinkAction::Screen, 16, ScreenClass::SoundAnalysis},
    {"PUZZVRB15", LinkAction::Screen, 17, ScreenClass::SoundAnalysis},
    {"PUZZVRM5", LinkAction::Screen, 18, ScreenClass::SoundAnalysis},
    {"PUZZVRM9", LinkAction::Screen, 19, ScreenClass::SoundAnalysis},
    {"PUZZVRS9", LinkAction::Screen, 20, ScreenClass::SoundAnalysis},
    {"PUZZVRS29", LinkAction::Screen, 21, ScreenClass::SoundAnalysis},
    {"PUZZKNEE", LinkAction::Tool, 57},
    {"PUZZONYXHUNTONE", LinkAction::Tool, 58},
    {"PUZZONYXHUNTTWO", LinkAction::Tool, 59},
    {"PUZZCLOSEYELLOW", LinkAction::CloseHost, 0},
};

// With no host open this does nothing.
void closeHost() {
    if (currentPuzzle) currentPuzzle->close();
}

} // namespace

// Count is ignored because it has no slot; a later call for the same class replaces the earlier
// maker.
void registerScreen(ScreenClass screenClass, ScreenMaker maker) {
    if (screenClass != ScreenClass::Count) makers[static_cast<size_t>(screenClass)] = maker;
}

void screenFactoryReset() { makers.fill(nullptr); }

// PAGE_BY_NAME is tested before the range check because it lies far above 60; numbers inside 0-60
// without a row, such as 25, still reach build and come back null.
Object* makeScreen(int toolNumber, const std::string& pageName) {
    if (toolNumber == PAGE_BY_NAME) return HTMLPage::fromName(pageName);
    if (toolNumber < 0 || toolNumber > 60) return nullptr;
    return build(toolRow(toolNumber));
}

Object* makeScreen(const HistoryEntry& entry) { return makeScreen(entry.toolNumber, entry.pageName); }

// Upper-casing changes the caller's string, so the caller sees the normalized name afterwards. The
// first row whose name is a prefix of the link wins, so a longer name that begins with a shorter
// one must come first: "PUZZYINGNOTECYPHER" precedes "PUZZYING", and "PUZZSNDB14B" precedes
// "PUZZSNDB14". The PUZZHOME row compares only seven characters, so any name starting "PUZZHOM"
// opens tool 0.
Object* makeScreenByName(std::string& name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const LinkRow& link : kLinks) {
        size_t compared = link.compared ? link.compared : std::strlen(link.name);
        // A name shorter than the compared length gives a shorter substring and so a mismatch, for
        // example "PUZZ" against "PUZZKAT".
        if (name.compare(0, compared, link.name, compared) != 0) continue;
        switch (link.action) {
        // A Tool row goes through the number table, so its class must be registered for the tool
        // to build.
        case LinkAction::Tool: return makeScreen(link.value, std::string());
        case LinkAction::Screen: return build({link.screenClass, link.value});
        // The host is closed before the interrogation is made, since the interrogation opens its
        // own host.
        case LinkAction::Ying:
            closeHost();
            return gameServices.makeYingInterrogation();
        case LinkAction::CloseHost:
            closeHost();
            return nullptr;
        }
    }
    // No row matched, which includes every name that does not begin with "PUZZ".
    return nullptr;
}

namespace {

bool hasMaker(ScreenClass screenClass) {
    return screenClass != ScreenClass::Count && makers[static_cast<size_t>(screenClass)] != nullptr;
}

} // namespace

// Every number 0-60 is tested through toolRow, so both entries of one screen, such as 24 and 27
// for mail, appear once its class is registered.
std::vector<int> registeredToolNumbers() {
    std::vector<int> tools;
    for (int tool = 0; tool <= 60; ++tool)
        if (hasMaker(toolRow(tool).screenClass)) tools.push_back(tool);
    return tools;
}

// Only Tool and Screen rows can appear; Ying and CloseHost rows are never listed because they
// build no registered class.
std::vector<std::string> registeredLinkNames() {
    std::vector<std::string> names;
    for (const LinkRow& link : kLinks) {
        const bool built = (link.action == LinkAction::Tool && hasMaker(toolRow(link.value).screenClass)) ||
                           (link.action == LinkAction::Screen && hasMaker(link.screenClass));
        if (built) names.emplace_back(link.name);
    }
    return names;
}
