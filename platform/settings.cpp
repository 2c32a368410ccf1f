#include "platform/settings.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

// A setting that is missing, empty, not a whole number or out of range falls
// back, so a typo in the environment never turns into a surprising value.
long Settings::getInt(std::string_view name, long fallback) const {
    auto value = get(name);
    if (!value || value->empty()) return fallback;
    const char* text = value->c_str();
    char* end = nullptr;
    errno = 0;
    long result = std::strtol(text, &end, 10);
    if (errno != 0 || end == text) return fallback;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return fallback;
    return result;
}

} // namespace platform
