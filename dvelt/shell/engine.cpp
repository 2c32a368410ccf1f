#include "dvelt/shell/engine.h"

namespace {
platform::Platform* gPlatform = nullptr;
// Before boot (or in a unit test that needs no OS at all) the engine sees a
// platform with every part missing, so each module takes its "not available"
// path instead of dereferencing nothing.
platform::Platform gNoPlatform;
} // namespace

void engSetPlatform(platform::Platform* p) { gPlatform = p; }

platform::Platform& engPlatform() { return gPlatform ? *gPlatform : gNoPlatform; }
