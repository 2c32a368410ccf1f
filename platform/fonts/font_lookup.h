#pragma once
#include <string>

namespace platform {

// The file of the installed face that fontconfig finds closest to a family,
// weight and slant (scalable faces only); empty when there is none.
std::string fontFilePath(const char* family, bool bold, bool italic);

// The file of a DejaVu family ("DejaVu Sans", "DejaVu Serif", "DejaVu Sans
// Mono") and style in `folder`, by the names the DejaVu files carry
// ("DejaVuSerif-BoldItalic.ttf"); empty when the folder lacks it.
std::string fontFileInFolder(const std::string& folder, const char* family, bool bold, bool italic);

} // namespace platform
