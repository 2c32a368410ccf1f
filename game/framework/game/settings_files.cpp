/*
 * Parses the two settings files from raw bytes: the product file by fixed position, and the sound
 * file through an INI-style lookup that soundOptionFromProfile() reads.
 */
#include "game/framework/game/settings_files.h"

#include <cctype>

ProductSettings parseProductSettings(const uint8_t* bytes, size_t size) {
    ProductSettings s;
    if (size == 0) return s;
    // Example: the bytes 1, CR, LF, 1 take firstLine from byte 0, skip to index 3 and set online;
    // a file of just 1 leaves online false.
    s.firstLine = bytes[0] == '1';
    size_t i = 1;
    while (i < size && (bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    if (i < size) s.online = bytes[i] == '1';
    return s;
}

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string profileString(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view fallback, size_t maxChars) {
    bool inSection = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // The last line needs no newline at its end.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // A header with no ']' puts the following keys outside every section until the next
            // good header.
            inSection = close != std::string_view::npos && sameText(trim(line.substr(1, close - 1)), section);
            continue;
        }
        // Keys before the first header belong to no section and are never matched.
        if (!inSection) continue;
        size_t eq = line.find('=');
        // The first matching key in a matching section wins; later duplicates are never reached.
        if (eq == std::string_view::npos || !sameText(trim(line.substr(0, eq)), key)) continue;
        std::string_view value = trim(line.substr(eq + 1));
        // Quotes are removed only when both ends carry the same mark: '1' gives 1, while '1 stays
        // as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The cut to maxChars comes after the quotes are removed.
        return std::string(value.substr(0, maxChars));
    }
    return std::string(fallback.substr(0, maxChars));
}

int soundOptionFromProfile(std::string_view text) {
    // Only 10 characters are read, so 00000000001 has its 1 in the eleventh place and gives 0.
    std::string value = profileString(text, "soundOption", "option", "0", 10);
    // atoi's reading: blanks, a sign, then digits; anything else ends the number.
    size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    // Any non-zero digit before the first non-digit gives 1: " -007" gives 1, 0x1 stops at x and
    // gives 0, and a sign alone gives 0.
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
        if (value[i] != '0') return 1;
    return 0;
}
