#pragma once
// The page scenarios' room "RmTestPages" (its terminal opens a host with the
// demo start page), a test tool screen the factory builds for "PUZZMAPTOOL"
// links, and the commands and expectations on pages:
//   click link "TEXT"        clicks the middle of the page's run TEXT
//   expect page N|none       the page on display
//   expect online "ADDRESS"|none   the address the last online link handed out

struct PageTestRect {
    int x, y, width, height;
};
constexpr PageTestRect TEST_PAGES_TERMINAL{200, 150, 100, 80};
constexpr int TEST_FLAG_TOOL_OPENED = 765;   // the test tool screen was built

void registerPageTestRooms();
// Opens the test host over the current room with page `page`.
void openTestPageHost(int page);
