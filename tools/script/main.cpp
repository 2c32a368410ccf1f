// quorvane-script FILE: plays a scenario script against the game on the
// headless backend. Exit value 0 when every expectation held, 1 when some
// did not, 2 when the script could not be run.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/env_settings.h"
#include "tools/script/scenario.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorvane-script FILE\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << argv[1] << ": cannot read the script\n";
        return 2;
    }
    std::filesystem::path file(argv[1]);
    platform::EnvSettings environment;
    quorvane::ScenarioSetup setup;
    setup.baseFolder = file.parent_path().string();
    setup.outputFolder = environment.getOr("QUORVANE_TEST_OUTPUT", "");
    setup.settings = environment.all();
    quorvane::ScenarioOutcome outcome = quorvane::runScenario(script, file.filename().string(), setup, std::cout);
    if (outcome.scriptError) return 2;
    return outcome.failures == 0 ? 0 : 1;
}
