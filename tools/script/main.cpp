// quorvane-script FILE: plays a scenario script against the game on the
// headless backend. Exit value 0 when every expectation held, 1 when some
// did not, 2 when the script could not be run.
#include <filesystem>
#include <fstream>
#include <iostream>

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
    quorvane::ScenarioOutcome outcome =
        quorvane::runScenario(script, file.filename().string(), file.parent_path().string(), std::cout);
    if (outcome.scriptError) return 2;
    return outcome.failures == 0 ? 0 : 1;
}
