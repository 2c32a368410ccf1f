#include "tools/mkdata/scene_demo.h"

#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"

namespace quorvane::mkdata {

void addSceneDemo(DataBuilder& builder) {
    // The refinery's choices are lines 1-4 of group 1075.
    const std::vector<std::string> lines = {"(unused)", "Refinery line 1: who sold the pit?",
                                            "Refinery line 2: the wrong name", "Refinery line 3: another wrong name",
                                            "Refinery line 4: the pit sale"};
    // msgBytes turns the five entries into one text resource.
    builder.add(TYPE_TEXT, 1075, msgBytes(lines));
}

}  // namespace quorvane::mkdata
