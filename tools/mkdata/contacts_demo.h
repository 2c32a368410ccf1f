#pragma once
// Reze's office, Rurova's place and the developer rooms on the demo data.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

// The two places' ambience and pages, and two saves of a new game in the
// developer rooms ("Rm41100.sgm", "Rm1.sgm"): no exit leads there.
void addContactsDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
