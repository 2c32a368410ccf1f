#pragma once
// The Director's office and the training rooms in the demo data: the
// training room's monitors (four cels each), its ambience, the exercise
// pages and the story check's page.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addTrainingDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
