#pragma once
// Little-endian numbers appended to a byte buffer: every binary format the
// builder writes (archives, pictures, views, WAV, AVI) stores them this way.
#include <cstdint>
#include <vector>

namespace quorvane::mkdata {

inline void putU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace quorvane::mkdata
