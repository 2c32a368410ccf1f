#pragma once
// The field rooms' part of the demo data: the van's, Birdsong's and the
// apartment's views, sounds, recordings and the Lange scene's mail page, so
// the rooms play by sight and their scenarios can watch what sounds.
#include "tools/mkdata/data_builder.h"

#include <span>

namespace quorvane::mkdata {

void addFieldDemo(DataBuilder& builder);
// The titles drawn on the scenes' icons (view 911), one a loop.
std::span<const char* const> sceneIconTitles();

} // namespace quorvane::mkdata
