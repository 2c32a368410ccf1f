#pragma once
// The rooms' scenario commands and expectations:
//
//   gameover N                       ends the game with reason N (what holds the input mode closes)
//   click NAME | click "NAME"        clicks the centre of the tool-screen object, close-up
//                                    feature, bar button, view or feature of that name
//                                    (names with blanks quoted)
//   press X Y | release X Y          the left button alone, down or up
//   expect plays FILE[:A-B] ...      the movies started since the last check, in order
//                                    (A-B a frame range from 0; no range: the whole movie;
//                                    "none": nothing started)
//   expect word NAME N               MapRegion, MapVariant, mapEnterBlank, barOverride,
//                                    barShown, soundOption, systemMenuAllowed
//   expect save on|off               whether the system dialog offers Save
//   expect playarea black|picture    the play area all black, or not
#include <string>

namespace quorvane {

// The centre of the object named (quotes around the name are taken off);
// false, with the reason, when nothing on screen has that name.
bool scenarioPointOfName(const std::string& text, int& x, int& y, std::string& why);

} // namespace quorvane
