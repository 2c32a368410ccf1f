#pragma once
// The headless platform a fuzzer runs on, over a data folder of the run's
// own in the temp folder, removed with everything in it when the run ends.
// Its log keeps nothing (fuzz_log.h). A harness derives from it and starts
// the engine parts it needs in its own constructor, and shuts them down in
// its destructor, which runs before this one lets the platform go.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "dvelt/shell/engine.h"
#include "fuzz/fuzz_log.h"
#include "platform/headless/headless_platform.h"

struct FuzzDataFolder {
    platform::HeadlessPlatform hp;
    DroppedLog log;
    std::filesystem::path dir;

    // `name` tells the fuzzers' folders apart: quorvane-NAME-fuzz-PID.
    explicit FuzzDataFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("quorvane-" + name + "-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        hp.settings().set("QUORVANE_DATA", dir.string());
        hp.platform().log = &log;
        engSetPlatform(&hp.platform());
    }
    ~FuzzDataFolder() {
        engSetPlatform(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    FuzzDataFolder(const FuzzDataFolder&) = delete;
    FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;
};
