#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads a PNG as 555 pixels (rows of width), the inverse of pngWrite555 for
// the images it wrote. False (pixels untouched) when the file cannot be read.
bool pngRead555(const std::string& path, std::vector<uint16_t>& pixels, int& width, int& height);

} // namespace platform
