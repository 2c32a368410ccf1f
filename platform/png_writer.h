#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Writes a 16-bit 555 image as an 8-bit RGB PNG. The file appears complete
// or not at all (written beside the target, then renamed). False on bad
// arguments or any I/O failure.
bool pngWrite555(const std::string& path, const uint16_t* pixels, int width, int height,
                 int pitchPixels);

} // namespace platform
