#pragma once
// The frame rate an AVI file declares, read from its header chunks. The
// demuxer invents a rate when the file gives none; the movie player wants
// to know that case so it can use its own default.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Whole frames per second from the first video stream header (dwRate /
// dwScale, rounded, at least 1), else from the main header's microseconds
// per frame; 0 when neither is given or the header cannot be parsed.
int aviDeclaredFps(const uint8_t* data, size_t size);

// The same for a file: reads its first 64 KB.
int aviDeclaredFpsOfFile(const std::string& hostPath);

} // namespace platform
