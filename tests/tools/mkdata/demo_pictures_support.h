#pragma once
// What the demo pictures' tests share: the demo built once per run of the
// binary, every close-up the rooms open, and the label boxes' geometry.
#include <string>
#include <vector>

#include "tools/mkdata/demo.h"
#include "tools/mkdata/rooms_demo.h"

struct CloseUpTable;

namespace demo_pictures {

using quorvane::mkdata::LabelBox;

// The close-ups rooms open by table and those they open from code.
std::vector<const CloseUpTable*> everyCloseUp();

// The demo built from these parts, once per run of the binary: the tests
// only read it, and building a part again (the image tool's photographs take
// a second) would only cost time.
const quorvane::mkdata::DataBuilder& demoBuiltFrom(const std::vector<quorvane::mkdata::DemoPart>& parts);

bool overlap(const LabelBox& a, const LabelBox& b);
// A label as a fault names it: its text, place and size.
std::string named(const LabelBox& l);

} // namespace demo_pictures
