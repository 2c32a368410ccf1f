#include "tests/support/demo_data.h"

#include <unistd.h>

#include "tools/mkdata/demo.h"

void DemoDataFolder::write(const std::string& name) {
    path_ = std::filesystem::temp_directory_path() / ("quorvane-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    quorvane::mkdata::writeDemo(path_.string());
}

void DemoDataFolder::remove() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
}
