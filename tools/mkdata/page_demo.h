#pragma once
// The hypertext pages of the demo data: a start page with a link of every
// kind, a page that jumps on by itself and the page it jumps to, so the page
// scenarios and tests read real page resources.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_PAGE_START = 2105;    // links to DEMO_PAGE_WAIT, a tool, a sound and an online target
constexpr int DEMO_PAGE_WAIT = 2106;     // jumps to DEMO_PAGE_END after one second
constexpr int DEMO_PAGE_END = 2107;
constexpr int DEMO_PAGE_STYLES = 2108;   // styled runs, headings, a rule, a picture, a marquee
constexpr int DEMO_PAGE_NOW = 2109;      // jumps to DEMO_PAGE_END at once (no wait given)
constexpr int DEMO_PAGE_EMPTY = 2110;    // a resource of no bytes at all
constexpr int DEMO_PAGE_PICTURE = 90960; // a still picture, 96 x 24
constexpr int DEMO_PAGE_HOST_PICTURE = 90961;   // the page host's picture: plain white, 512 x 480
constexpr const char* DEMO_LINK_NEXT = "Next page";
constexpr const char* DEMO_LINK_END = "The end";   // to DEMO_PAGE_END
constexpr const char* DEMO_LINK_TOOL = "Map tool";
constexpr const char* DEMO_LINK_SOUND = "Hear it";
constexpr const char* DEMO_LINK_ONLINE = "Go online";
constexpr const char* DEMO_ONLINE_TARGET = "hq&go site.htm";   // an online link: it begins with H

void addPageDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
