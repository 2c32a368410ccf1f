#pragma once
#include <cstddef>

namespace platform {

// Asks the system to put in, in one go, the memory pages of a block its
// caller is about to write whole (a picture being unpacked, a screen being
// drawn): left alone, each page's first touch stops the program for a page
// fault of its own, which on a virtual machine costs several times the
// page's share of one call. Only the pages wholly inside the block; the
// contents are left as they are. Does nothing where the system cannot.
void prefaultPages(void* block, size_t bytes);

} // namespace platform
