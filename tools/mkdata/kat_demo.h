#pragma once
// The trajectory tool's data: its art (view 200 with the window, buttons,
// counters, marker, drag outline and cross-hair), the opening animation,
// the background, the model at every level and camera position, the camera
// pictures, the 196 camera-field highlights, its song, its sounds and the
// page the first identify opens. Fixtures can make the commentary long or
// write a model view without pictures.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

struct KatDataOptions {
    bool longCommentary = false;   // 40126 lasts ten seconds instead of a tenth
    int emptyModelView = 0;        // a model view written without pictures (0: none)
};

void addKatData(DataBuilder& builder, const KatDataOptions& options);
// The demo's part: the default options.
void addKatDemo(DataBuilder& builder);

constexpr int KAT_DEMO_WINDOW_WIDTH = 170;
constexpr int KAT_DEMO_WINDOW_HEIGHT = 172;

} // namespace quorvane::mkdata
