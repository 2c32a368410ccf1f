#pragma once
// The pursuit puzzle's data: the host picture and the van's screen, the
// floor maps, buttons, agent pictures, monitors and scan markers with the
// loops the puzzle draws, silent effects and lines, and the puzzle's song,
// so the puzzle plays by sight on made-up data.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addPursuitDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
