#pragma once
// The two scripts a closing tool screen hands the helicopter's story on
// with: goToScript (from the helicopter on to Red Square) and
// ToHeliTransfer (from the backpack scene into the helicopter). They only
// play a movie and switch rooms, so they live here, where the host that
// attaches them can make them; the rooms they lead to are found by name.
#include "game/framework/rooms/step_script.h"

class Script;

extern const ScriptTable kGoToScript;       // "goToScript": on to Rm90003
extern const ScriptTable kToHeliTransfer;   // "ToHeliTransfer": "93003.avi", then Rm90000

Script* makeGoToScript();
Script* makeToHeliTransfer();
