/*
 * Picks the test output folder from QUORVANE_TEST_OUTPUT or the system temporary folder, appends
 * `sub` and creates it.
 */
#include "tests/support/test_output.h"

#include "platform/env_settings.h"

std::filesystem::path testOutputFolder(const std::string& sub) {
    const std::string output = platform::EnvSettings().getOr("QUORVANE_TEST_OUTPUT", "");
    std::filesystem::path folder =
        output.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(output);
    if (!sub.empty()) folder /= sub;
    std::error_code error;
    // Errors are swallowed, so the path comes back even when the folder could not be made.
    std::filesystem::create_directories(folder, error);
    return folder;
}
