#pragma once
// The scenario runner's commands and expectations, by name. Each area of the
// game adds its own from one registration function in its own file,
// `void registerXScenario(quorvane::ScenarioTable&)`, and names that function
// in its CMake fragment beside the runner:
//
//   quorvane_scenario_area(registerXScenario tools/script/x_scenario.cpp)
//
// The build writes the one function that calls every area's registration
// (registerScenarioAreas), so a new area touches no shared file.
#include <map>
#include <string>
#include <vector>

namespace quorvane {

class Harness;

// The running scenario, as a command sees it.
class ScenarioRun {
public:
    virtual ~ScenarioRun() = default;
    // The game, started at the first command that needs it; null (the error
    // written) when it cannot start or its main loop has already ended.
    virtual Harness* game() = 0;
    // Writes a line that cannot run; always false, so a command can
    // `return run.error("...")`. The script stops there.
    virtual bool error(const std::string& text) = 0;
    // Counts an expectation that did not hold; the script goes on.
    virtual void failed(const std::string& expected, const std::string& found) = 0;
    // A QUORVANE_* setting the game starts with; an error once it runs.
    virtual bool setting(const std::string& name, const std::string& value) = 0;
    // The logical screen size; an error once the game runs.
    virtual bool screen(int width, int height) = 0;
    // A file name from the script: under the script's folder unless absolute.
    virtual std::string path(const std::string& given) const = 0;
    // Where a file the script writes goes (the test output folder, created).
    virtual std::string outputPath(const std::string& given) = 0;
    // Starts the program again once its main loop has ended (a quit went
    // through): a fresh boot with the same settings and save folder.
    virtual bool restart() = 0;
};

// A command: false only when its line cannot run (after run.error). A name
// may be two words ("click link"): it is tried before the one-word command
// its first word names.
using ScenarioCommand = bool (*)(ScenarioRun& run, const std::string& args);

// An expectation on the game, started (its main loop may have ended). Fills
// what was wanted and what the game shows; the runner counts a failure when
// they differ. False, with the reason in found, when the arguments are wrong.
using ScenarioExpectation = bool (*)(Harness& game, const std::string& args, std::string& wanted,
                                     std::string& found);

class ScenarioTable {
public:
    void addCommand(const std::string& name, ScenarioCommand step);
    void addExpectation(const std::string& name, ScenarioExpectation check);

    ScenarioCommand command(const std::string& name) const;              // null when unknown
    ScenarioExpectation expectation(const std::string& name) const;      // null when unknown
    // Names two areas both registered ("command x", "expect x"): a build fault.
    const std::vector<std::string>& clashes() const { return clashes_; }

private:
    std::map<std::string, ScenarioCommand> commands_;
    std::map<std::string, ScenarioExpectation> expectations_;
    std::vector<std::string> clashes_;
};

// Calls every area's registration function (written by the build).
void registerScenarioAreas(ScenarioTable& table);

// Parsing shared by the areas' commands.
bool scenarioInt(const std::string& text, long& value);   // a whole decimal number, nothing else
bool scenarioTwoInts(const std::string& text, long& a, long& b);
std::string scenarioUpper(std::string text);
// A script's text with "\n" standing for a line break, as the game shows it.
std::string scenarioUnescape(const std::string& text);
// Enters a registered room as a script does: nothing of the old room stays up.
void scenarioSwitchRoom(const std::string& roomName);

} // namespace quorvane
