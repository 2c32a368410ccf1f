#pragma once
// The scenario runner: plays a script of commands against the real game on
// the headless backend and checks expectations along the way.
//
//   # a comment
//   data DIR | screen W H | seed N        before the first other command
//   answer TEXT                           ok, yes, no; save, restore, volume, quit,
//                                         cancel (system dialog); else a file name
//   ticks N
//   move X Y | click X Y | rclick X Y | key CODE
//   room NAME | flag N set|clear          switch to a registered room; set a flag
//   expect room NAME | expect flag N set|clear | expect mode N
//                                         a flag by number or by name (SEQUENCE_GOAL)
//   expect box TEXT | expect dialogs N    a box shown so far ("\n" for a line break);
//                                         the number of system dialogs so far. A box
//                                         that took no queued answer and that no
//                                         expect box names fails the script, named
//                                         with the line during which it appeared
//   expect ended                          the main loop has ended (a quit went through)
//   restart                               after that, the program started again (same saves)
//   expect item N held|carried|absent      an inventory item (carried: owned, not in hand)
//   expect inset NAME                     the open inset's name, or none
//   expect movie NAME playing|stopped     the movie object plays that file (or not)
//   expect frame N                        the movie frame on screen, from 0 as in ranges
//   choose N                              clicks the Nth choice (from 1) of the conversation
//   screenshot FILE.png
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {

struct ScenarioOutcome {
    int failures = 0;       // expectations that did not hold
    bool scriptError = false;
};

struct ScenarioSetup {
    std::string baseFolder;     // relative data folders and answered file names start here
    std::string outputFolder;   // relative screenshots go here (created); empty: baseFolder
    // Settings the game starts with (the caller's QUORVANE_* environment);
    // the script's data and seed commands override them.
    std::vector<std::pair<std::string, std::string>> settings;
    // When set: the run's own save folder, emptied (or made) before the run
    // and given to the game as QUORVANE_SAVE_DIR, so no run sees the saves
    // an earlier one left.
    std::string freshSaveFolder;
};

// Failures and errors are written to out, one line each, with the line number.
ScenarioOutcome runScenario(std::istream& script, const std::string& scriptName,
                            const ScenarioSetup& setup, std::ostream& out);

// A key name (ESC, SPACE, ENTER, TAB, BACKSPACE, LEFT, UP, RIGHT, DOWN,
// DELETE, F1..F12, a single letter or digit) or a decimal virtual-key
// number; -1 when it is neither.
int scenarioKeyCode(const std::string& text);

} // namespace quorvane
