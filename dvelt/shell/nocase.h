#pragma once
// ASCII comparisons that ignore case, for names in settings files and file
// extensions (the C library's versions are not standard C++).
#include <cctype>
#include <cstddef>

// True when the first n characters of a and b match without regard to case
// (both strings ending early at the same place also match).
inline bool nocaseEqualN(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return false;
        if (ca == 0) return true;
    }
    return true;
}

inline bool nocaseEqual(const char* a, const char* b) { return nocaseEqualN(a, b, static_cast<size_t>(-1)); }
