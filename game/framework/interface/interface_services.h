#pragma once
// What the interface bar uses of parts built after it: the target room's
// briefing script. The boot installs
// stand-ins; each part replaces its entries when it is built. No entry is
// ever null after installInterfaceStandIns().
//
// The interface's own long-lived objects (cursors, inventory, close-up, the
// bar's sound) are built and destroyed here too.
class Object;
class Script;

struct InterfaceServices {
    Script* (*makeTargetBriefing)();        // `gotargetscript` of the target room
};

extern InterfaceServices interfaceServices;

void installInterfaceStandIns();

// Builds the interface's objects after the game object (cursors, the bar's
// sound, the inventory, the close-up) and hooks them into the game's input
// routing; destroys them again once the room and the bar have gone.
void interfaceBootObjects();
void interfaceShutdownObjects();
