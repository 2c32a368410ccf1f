#pragma once
#include <string>

namespace platform {

// The file of the installed face that fontconfig finds closest to a family,
// weight and slant (scalable faces only); empty when there is none.
std::string fontFilePath(const char* family, bool bold, bool italic);

} // namespace platform
