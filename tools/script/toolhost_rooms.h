#pragma once
// The tool-host scenarios' room "RmTestTools", its host "TestHost" with two
// test screens and a popup, and the expectations on the host ("host
// NAME|none", "screen N": the tool number of the screen on display, "state
// pageState|webState I N"). The room and screens report through story flags
// 760-762.

constexpr int TEST_FLAG_HOST_CLOSED = 760;    // the closing host cued the room
constexpr int TEST_FLAG_SLIDER_MOVED = 761;   // the slider's value is above 0
constexpr int TEST_FLAG_POPUP_CLOSED = 762;   // the popup's own button closed it

// Rectangles (x, y, width, height) of the room and the screens.
struct ToolRect {
    int x, y, width, height;
};
constexpr ToolRect TEST_TOOLS_TERMINAL{200, 150, 100, 80};   // room feature: opens the host
constexpr ToolRect TEST_TOOLS_NEXT{40, 60, 60, 30};          // screen 1: to screen 2; screen 2: back
constexpr ToolRect TEST_TOOLS_POPUP{140, 60, 60, 30};        // screen 1: opens the popup
constexpr ToolRect TEST_TOOLS_SLIDER{100, 300, 142, 16};     // screen 1
constexpr ToolRect TEST_TOOLS_EXIT{440, 420, 60, 30};        // kept exit button: closes the host
constexpr int TEST_TOOLS_PANEL_X = 100, TEST_TOOLS_PANEL_Y = 50;
constexpr int TEST_TOOLS_PANEL_CLOSE_DX = 20, TEST_TOOLS_PANEL_CLOSE_DY = 30;
constexpr int TEST_TOOL_FIRST = 41, TEST_TOOL_SECOND = 42;
constexpr const char* TEST_TOOLS_HINT = "Go to the second screen.";

void registerToolHostTestRooms();

// Opens "TestHost" over the current room with the first screen (the room's
// terminal does it; tests may call it directly).
void openTestToolHost();
