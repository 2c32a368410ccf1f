#pragma once
// A demo data folder written by the builder for one test process and removed
// with it. CTest runs every case in its own process, in parallel, so each
// process gets a folder of its own.
#include <filesystem>
#include <string>

class DemoDataFolder {
public:
    void write(const std::string& name);   // temp/quorvane-NAME-PID, written anew
    void remove();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
