/*
 * Checks rendered pixel buffers against hashes kept in text files of "name hash" lines. expectHash
 * reads the whole file into a map sorted by name and hashes the pixels with fnv1a64 and hashText.
 * When updating, it stores the new hash and rewrites the file. Otherwise it compares, and on a
 * mismatch it writes the actual image as a PNG and fails the running test.
 */
#include "tests/support/golden.h"

#include <cstdio>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "platform/env_settings.h"
#include "platform/png_writer.h"
#include "tests/support/test_output.h"

namespace golden {

namespace {

using HashLines = std::map<std::string, std::string>;

HashLines readHashes(const std::filesystem::path& file) {
    HashLines hashes;
    std::ifstream in(file);
    std::string name, hash;
    while (in >> name >> hash) hashes[name] = hash;
    return hashes;
}

void writeHashes(const std::filesystem::path& file, const HashLines& hashes) {
    std::ofstream out(file, std::ios::trunc);
    // The map yields lines sorted by name, so one changed hash changes exactly one line of the
    // file.
    for (const auto& [name, hash] : hashes) out << name << " " << hash << "\n";
}

} // namespace

uint64_t fnv1a64(const std::vector<uint16_t>& pixels) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (uint16_t p : pixels) {
        for (int b = 0; b < 2; ++b) {
            // Low byte first: pixel 0x1234 feeds 0x34, then 0x12.
            hash ^= static_cast<uint8_t>(p >> (8 * b));
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}

std::string hashText(uint64_t hash) {
    char text[17];
    // Sixteen hex digits plus the terminating NUL fill the 17 chars exactly.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Only the exact text "1" turns updating on; "true" or "yes" do not.
bool updating() { return platform::EnvSettings().getOr("QUORVANE_UPDATE_GOLDEN", "0") == "1"; }

std::filesystem::path writeActual(const std::string& name, const std::vector<uint16_t>& pixels, int width,
                                  int height) {
    const std::filesystem::path path = testOutputFolder() / (name + "-actual.png");
    if (!platform::pngWrite555(path.string(), pixels.data(), width, height, width)) return {};
    return path;
}

void expectHash(const std::filesystem::path& hashFile, const std::string& name,
                const std::vector<uint16_t>& pixels, int width, int height) {
    HashLines hashes = readHashes(hashFile);
    const std::string actual = hashText(fnv1a64(pixels));
    if (updating()) {
        hashes[name] = actual;
        writeHashes(hashFile, hashes);
        return;
    }
    // operator[] turns a missing name into an empty string, which never equals the 16 digits, so a
    // new name fails until updated.
    if (hashes[name] == actual) return;
    // The path is empty when the PNG could not be written, and the message then shows an empty
    // "see".
    const std::filesystem::path written = writeActual(name, pixels, width, height);
    ADD_FAILURE() << name << ": expected " << hashes[name] << ", found " << actual << " (see " << written.string()
                  << ")";
}

} // namespace golden
