#pragma once
// Where tests write what they make (movies, data folders, actual images):
// below $QUORVANE_TEST_OUTPUT, which CTest sets, or the temporary folder
// when a test binary runs by hand.
#include <filesystem>
#include <string>

// The folder `sub` below the test output, created when missing.
std::filesystem::path testOutputFolder(const std::string& sub = {});
