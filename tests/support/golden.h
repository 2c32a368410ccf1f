#pragma once
// Golden images for tests. Most screens are kept as a 64-bit FNV hash of
// their pixels in a small text file of "name hash" lines, so a change reads
// as a one-line diff; screens a person should look at are kept as PNGs.
// QUORVANE_UPDATE_GOLDEN=1 rewrites what is expected instead of comparing.
// On a mismatch the screen is written as NAME-actual.png into
// $QUORVANE_TEST_OUTPUT (the temporary folder when that is not set).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace golden {

// FNV-1a over the pixels' bytes, low byte first.
uint64_t fnv1a64(const std::vector<uint16_t>& pixels);
// A hash as written in the hash files: 16 lower-case hex digits.
std::string hashText(uint64_t hash);

// True when QUORVANE_UPDATE_GOLDEN=1: the run writes the expected results.
bool updating();

// Writes pixels (width by height, 555) as NAME-actual.png into the test
// output folder; its path, or empty when it could not be written.
std::filesystem::path writeActual(const std::string& name, const std::vector<uint16_t>& pixels, int width,
                                  int height);

// Compares the hash of pixels with the line `name` of hashFile; a mismatch
// (or a missing line) fails the running test and writes the actual image.
// When updating, the line is set instead and the file rewritten.
void expectHash(const std::filesystem::path& hashFile, const std::string& name,
                const std::vector<uint16_t>& pixels, int width, int height);

} // namespace golden
