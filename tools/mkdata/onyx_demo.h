#pragma once
// The Onyx scenes in the demo data: the small rooms' pictures, the softball
// close-up, the square's ambience, both talks' lines and the dossier page,
// whose link closes it.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addOnyxDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
