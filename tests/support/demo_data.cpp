#include "tests/support/demo_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/demo.h"

namespace fs = std::filesystem;

namespace {

// Every file of a folder with its size and time: a test that writes into the
// folder shows as a difference.
using Listing = std::map<std::string, std::pair<uintmax_t, fs::file_time_type>>;

Listing listFolder(const fs::path& dir) {
    Listing files;
    std::error_code ignored;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir, ignored))
        if (e.is_regular_file(ignored))
            files[fs::relative(e.path(), dir).string()] = {e.file_size(ignored), e.last_write_time(ignored)};
    return files;
}

// The demo folder of a process run without the build's: written once, on
// the first test that asks, and read by every later one as the build's is.
// Removed when the process ends, but not by a forked child (a death test)
// ending before it.
struct OwnDemo {
    const pid_t writer = ::getpid();
    const fs::path path = fs::temp_directory_path() / ("quorvane-demo-data-" + std::to_string(writer));
    Listing written;

    OwnDemo();
    ~OwnDemo() {
        std::error_code ignored;
        if (::getpid() == writer) fs::remove_all(path, ignored);
    }
};

OwnDemo& ownDemo() {
    static OwnDemo demo;
    return demo;
}

// What the build's clean-up test checks after the last test, for the
// process's own folder after its tests: a file a test changed would change
// what every later test (or, under CTest, process) reads.
class OwnDemoUntouched : public ::testing::Environment {
public:
    void TearDown() override {
        const OwnDemo& demo = ownDemo();
        const Listing now = listFolder(demo.path);
        if (now == demo.written) return;
        std::string changed;
        for (const auto& [name, file] : demo.written)
            if (auto it = now.find(name); it == now.end() || it->second != file) changed += " " + name;
        for (const auto& [name, file] : now)
            if (!demo.written.count(name)) changed += " " + name;
        ADD_FAILURE() << "a test changed the demo data folder " << demo.path << ":" << changed;
    }
};

OwnDemo::OwnDemo() {
    fs::remove_all(path);
    quorvane::mkdata::writeDemo(path.string());
    written = listFolder(path);
    ::testing::AddGlobalTestEnvironment(new OwnDemoUntouched);
}

} // namespace

fs::path DemoDataFolder::shared() {
    if (const char* dir = std::getenv("QUORVANE_TEST_DEMO"); dir && *dir) {
        // The build lists the folder in DIR.manifest once it is written in
        // full; without the list the folder is not a finished demo, and the
        // process writes its own rather than fail oddly.
        std::error_code ignored;
        if (fs::is_regular_file(fs::path(std::string(dir) + ".manifest"), ignored)) return dir;
    }
    return ownDemo().path;
}

void DemoDataFolder::writeWith(const fs::path& folder,
                               const std::function<void(quorvane::mkdata::DataBuilder&)>& add) {
    fs::remove_all(folder);
    quorvane::mkdata::DataBuilder extra;
    add(extra);
    if (extra.canWriteOver()) {
        extra.writeOver(shared().string(), folder.string());
        return;
    }
    // The added content takes the place of the demo's, as it does laid over
    // the shared folder.
    quorvane::mkdata::DataBuilder whole;
    whole.setDrive(".");
    for (quorvane::mkdata::DemoPart part : quorvane::mkdata::demoParts()) part(whole);
    whole.layOver(extra);
    whole.writeInstalled(folder.string());
}

void DemoDataFolder::write(const std::string& name) {
    remove();
    saves_ = fs::temp_directory_path() / ("quorvane-" + name + "-saves-" + std::to_string(::getpid()));
    fs::remove_all(saves_);
    fs::create_directories(saves_);
    path_ = shared();
}

void DemoDataFolder::remove() {
    std::error_code ignored;
    if (!saves_.empty()) fs::remove_all(saves_, ignored);
    path_.clear();
    saves_.clear();
}
