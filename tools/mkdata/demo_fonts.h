#pragma once
// The fonts the demo data is drawn with: the DejaVu copies kept with the
// tests (QUORVANE_PINNED_FONT_DIR), so the demo's pictures and buttons come
// out the same on every machine, whatever fonts it has installed.
#include <memory>

#include "platform/fonts.h"

namespace quorvane::mkdata {

inline std::unique_ptr<platform::Fonts> demoFonts() { return platform::makeFreeTypeFonts(QUORVANE_PINNED_FONT_DIR); }

} // namespace quorvane::mkdata
