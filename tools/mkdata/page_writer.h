#pragma once
// Hypertext pages from their text. The game never reads the last byte of a
// page resource as page text, so every page gets one spare byte after it.
#include <string>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

// The resource bytes of a page: its text and the spare byte.
Bytes pageBytes(const std::string& text);
// Adds page `number` (resource type 8) written as `text`.
ArchiveEntry& addPage(DataBuilder& builder, int number, const std::string& text, int disc = 0);

} // namespace quorvane::mkdata
