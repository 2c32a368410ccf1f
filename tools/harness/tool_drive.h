#pragma once
// Driving tool screens in the headless game, shared by the tool tests
// (ToolHarness) and the scenario runner's tool commands: opening a screen
// in a browser host the way a link or the history does, hovering the way a
// player rests the pointer, and waiting until a running display has given
// the controls and the sprite cursor back.
#include <string>
#include <vector>

class Object;

namespace quorvane {

class Harness;

// A `Web` host over the current room when no host is up; 1 when one is up.
int toolOpenHost();
// Clears the host's screen (the one on display saves its state first) and
// builds tool `number` through the screen factory with a new history
// entry. 1 when a screen was built.
int toolOpen(int number);
// The same for a link name ("PUZZ..."), matched as a page link is.
int toolOpenLink(const std::string& linkName);

// Moves the pointer, then runs one tick, whose null event lets hover
// tracking see the pointer there.
void toolHover(Harness& game, int x, int y);
// True once the player's controls are on and the sprite cursor is back
// (no wait cursor).
bool toolSettled(Harness& game);
// Runs ticks until toolSettled, at most maxTicks; false when it never was.
bool toolSettle(Harness& game, int maxTicks);

// The object of that object name among the members of the open host, then
// among the objects it keeps; null when none.
Object* toolMember(const std::string& objectName);
// The texts on screen now, in text-slot order.
std::vector<std::string> toolTexts();

} // namespace quorvane
