#pragma once
// The demo data a test process plays on, and a folder of its own for what it
// writes (saved games, files it restores from).
//
// Under CTest the build writes the demo folder once, before any test runs,
// and names it in QUORVANE_TEST_DEMO: every process reads that one folder and
// must never write into it (a clean-up test fails the run when a file in it
// changed). Run by hand without it, the process writes one demo folder of its
// own the first time a test asks, uses it the same way (read only, checked
// untouched when its tests end) and removes it when it ends. Folders are
// named per process, so parallel runs never share them.
#include <filesystem>
#include <functional>
#include <string>

namespace quorvane::mkdata {
class DataBuilder;
}

class DemoDataFolder {
public:
    // Takes the process's demo folder (shared()) and makes an empty
    // temp/quorvane-NAME-saves-PID.
    void write(const std::string& name);
    void remove();
    const std::filesystem::path& path() const { return path_; }     // read only
    const std::filesystem::path& saves() const { return saves_; }   // this process's own

    // The demo folder every test of this process reads: the build's under
    // CTest, else the process's own (temp/quorvane-demo-data-PID), written on
    // the first call.
    static std::filesystem::path shared();
    // Writes into `folder` (the caller's own) the demo data with what `add`
    // adds on top: laid over the shared folder where it can be (only the
    // added files are written), else the whole demo written with it.
    static void writeWith(const std::filesystem::path& folder,
                          const std::function<void(quorvane::mkdata::DataBuilder&)>& add);

private:
    std::filesystem::path path_;
    std::filesystem::path saves_;
};
