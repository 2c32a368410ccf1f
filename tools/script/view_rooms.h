#pragma once
// The views scenarios' room "RmTestViews" (picture and prop from the demo
// data) and the expectations on cursors ("cursor NAME [lit|plain]"), texts ("text \"TEXT\"
// [COLOUR]") and drawn views ("sprite VIEW LOOP CEL"). The room
// reports through story flags 760-764.
constexpr int TEST_FLAG_DESK_USED = 760;     // the desk feature ran its verb
constexpr int TEST_FLAG_SOUTH_TAKEN = 761;   // the south exit took a click
constexpr int TEST_FLAG_PROP_CUED = 762;     // the prop's EndLoop cued the room
constexpr int TEST_FLAG_CUE_ORDER = 763;     // the cue came after the tick's cast step
constexpr int TEST_FLAG_EXIT_LIT = 764;      // the north exit was highlighted

// Rectangles (x, y, width, height) and points of "RmTestViews".
struct ViewsRect {
    int x, y, width, height;
};
constexpr ViewsRect TEST_VIEWS_DESK{60, 120, 140, 100};     // verb 1: flag 760
constexpr ViewsRect TEST_VIEWS_NORTH{0, 0, 512, 40};        // exit to "RmTestInput"; label "Exit north"
constexpr ViewsRect TEST_VIEWS_SOUTH{0, 440, 512, 40};      // SouthExit: flag 761
constexpr int TEST_VIEWS_PROP_X = 300, TEST_VIEWS_PROP_Y = 300;   // EndLoop prop (view 7101)
constexpr int TEST_VIEWS_SPINNER_X = 400, TEST_VIEWS_SPINNER_Y = 300;   // Forward prop, loop 1

void registerViewTestRooms();
