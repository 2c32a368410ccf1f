// quorvane-script [--fresh-saves FOLDER] FILE: plays a scenario script
// against the game on the headless backend (saving into FOLDER, emptied
// first, when given). Exit value 0 when every expectation held, 1 when some
// did not, 2 when the script could not be run.
#include <filesystem>
#include <fstream>
#include <string>
#include <iostream>

#include "platform/env_settings.h"
#include "tools/script/scenario.h"

int main(int argc, char** argv) {
    const bool fresh = argc == 4 && std::string(argv[1]) == "--fresh-saves";
    if (argc != 2 && !fresh) {
        std::cerr << "usage: quorvane-script [--fresh-saves FOLDER] FILE\n";
        return 2;
    }
    const char* name = argv[argc - 1];
    std::ifstream script(name);
    if (!script) {
        std::cerr << name << ": cannot read the script\n";
        return 2;
    }
    std::filesystem::path file(name);
    platform::EnvSettings environment;
    quorvane::ScenarioSetup setup;
    setup.baseFolder = file.parent_path().string();
    setup.outputFolder = environment.getOr("QUORVANE_TEST_OUTPUT", "");
    setup.settings = environment.all();
    if (fresh) setup.freshSaveFolder = argv[2];
    quorvane::ScenarioOutcome outcome = quorvane::runScenario(script, file.filename().string(), setup, std::cout);
    if (outcome.scriptError) return 2;
    return outcome.failures == 0 ? 0 : 1;
}
