#include "tests/support/demo_data.h"

#include <unistd.h>

#include <cstdlib>

#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/demo.h"

namespace fs = std::filesystem;

fs::path DemoDataFolder::shared() {
    const char* dir = std::getenv("QUORVANE_TEST_DEMO");
    if (!dir || !*dir) return {};
    // The build lists the folder in DIR.manifest once it is written in full;
    // without the list the folder is not a finished demo, and the process
    // writes its own rather than fail oddly.
    std::error_code ignored;
    if (!fs::is_regular_file(fs::path(std::string(dir) + ".manifest"), ignored)) return {};
    return dir;
}

void DemoDataFolder::writeWith(const fs::path& folder,
                               const std::function<void(quorvane::mkdata::DataBuilder&)>& add) {
    fs::remove_all(folder);
    quorvane::mkdata::DataBuilder extra;
    add(extra);
    const fs::path demo = shared();
    if (!demo.empty() && extra.canWriteOver()) {
        extra.writeOver(demo.string(), folder.string());
        return;
    }
    // The added content takes the place of the demo's, as it does laid over
    // the shared folder: a test runs the same alone as under CTest.
    quorvane::mkdata::DataBuilder whole;
    whole.setDrive(".");
    for (quorvane::mkdata::DemoPart part : quorvane::mkdata::demoParts()) part(whole);
    whole.layOver(extra);
    whole.writeInstalled(folder.string());
}

void DemoDataFolder::write(const std::string& name) {
    remove();
    const std::string pid = std::to_string(::getpid());
    saves_ = fs::temp_directory_path() / ("quorvane-" + name + "-saves-" + pid);
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    path_ = shared();
    owned_ = path_.empty();
    if (owned_) {
        path_ = fs::temp_directory_path() / ("quorvane-" + name + "-" + pid);
        fs::remove_all(path_);
        quorvane::mkdata::writeDemo(path_.string());
    }
}

void DemoDataFolder::remove() {
    std::error_code ignored;
    if (owned_ && !path_.empty()) fs::remove_all(path_, ignored);
    if (!saves_.empty()) fs::remove_all(saves_, ignored);
    path_.clear();
    saves_.clear();
    owned_ = false;
}
