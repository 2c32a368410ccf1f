#pragma once
// The browser's part of the demo data: framed boxes for the chrome, the home
// page and agency page pictures and the report box, and the home page text,
// so the browser draws, takes clicks and reads its pages.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr const char* DEMO_HOME_TEXT = "Welcome to InteLink";   // a run of home page 2000
constexpr int DEMO_CHROME_W = 40, DEMO_CHROME_H = 30;
constexpr int DEMO_HOME_LINK_W = 60, DEMO_HOME_LINK_H = 60;

void addBrowserDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
