#pragma once
// The scripts that drive the pursuit agents: the blinking status panel and
// order card, the walk-up into the briefing, the walk along a route room by
// room, and the success line. The agents themselves attach them.

#include "game/framework/objects/script.h"

namespace action {

inline constexpr int kLineSuccess = 999;   // speak() answers this with the agent's own success line
inline constexpr int kPanelCel = 0, kPanelLitCel = 1;

Script* makeFlashScript();       // blinks the status picture while its agent speaks or the briefing runs
Script* makeCardFlashScript();   // blinks the order card while the agent waits for a special target
Script* makeWalkScript();        // walks the agent's route; attached to the agent
Script* makeSuccessScript();     // says the success line after a short pause

}  // namespace action
