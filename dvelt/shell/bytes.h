#pragma once
// Little-endian numbers in file images (archives, pictures, sounds). The
// caller has checked that the bytes are there.
#include <cstdint>

inline uint16_t bytesLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t bytesLE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
