/*
 * Reads QUORVANE_* environment variables as settings and parses two of them, the screen size and
 * the pass rate, falling back to the defaults on malformed or out-of-range text. get refuses every
 * other name before touching the environment, and all walks the process environment directly.
 */
#include "platform/env_settings.h"

#include <charconv>
#include <algorithm>
#include <cstdlib>

// POSIX requires the program to declare environ itself. all() walks it entry by entry.
extern char** environ;

namespace platform {

namespace {
constexpr std::string_view kPrefix = "QUORVANE_";

// from_chars accepts digits and an optional minus only, and any leftover character fails the
// parse, so "640 " and "+640" are both rejected.
bool parseSide(std::string_view text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}
} // namespace

// The name must be longer than the prefix and start with it. The copy into a std::string gives
// getenv the null-terminated name it needs.
std::optional<std::string> EnvSettings::get(std::string_view name) const {
    if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    const std::string key(name);
    const char* value = std::getenv(key.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

// Entries with no '=' or a bare prefix for a name are skipped. Sorting the pairs orders them by
// name.
std::vector<std::pair<std::string, std::string>> EnvSettings::all() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const auto eq = text.find('=');
        if (eq == std::string_view::npos || eq <= kPrefix.size()) continue;
        if (text.substr(0, kPrefix.size()) != kPrefix) continue;
        out.emplace_back(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The text is split at the first x or X: "1024X768" passes, while "400x300" fails the minimum.
bool parseScreenSize(std::string_view text, ScreenSize& out) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    if (w < SCREEN_MIN_WIDTH || h < SCREEN_MIN_HEIGHT || w > SCREEN_MAX_SIDE || h > SCREEN_MAX_SIDE) return false;
    out.width = w;
    out.height = h;
    return true;
}

ScreenSize screenSizeSetting(const Settings& settings) {
    ScreenSize size;
    if (auto text = settings.get("QUORVANE_SCREEN")) {
        ScreenSize parsed;
        if (parseScreenSize(*text, parsed)) size = parsed;
    }
    return size;
}

// Out-of-range values such as 0 or 5000 give 120.
long passRateSetting(const Settings& settings) {
    const long rate = settings.getInt("QUORVANE_PASS_RATE", PASS_RATE_DEFAULT);
    return rate < 1 || rate > PASS_RATE_MOST ? PASS_RATE_DEFAULT : rate;
}

} // namespace platform
