#include "game/framework/interface/interface_services.h"

#include "game/framework/input/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"

InterfaceServices interfaceServices{};

namespace {

// The target room's briefing until that room is built: its first step
// (the alert goes, the bar word is cleared), then it ends.
class TargetBriefingStandIn : public Script {
public:
    TargetBriefingStandIn() { name = "gotargetscript"; }
    void enterState(int) override {
        if (state != 0) return;
        if (interfaceBar) interfaceBar->removeAlert();
        if (gameObject) gameObject->barOverride = 0;
        dispose();
    }
};

Script* standInBriefing() {
    noteStandInCall("targetBriefing");
    return new TargetBriefingStandIn;
}

} // namespace

void installInterfaceStandIns() {
    interfaceServices.makeTargetBriefing = standInBriefing;
}

void interfaceBootObjects() {
    installInterfaceStandIns();
    makeInterfaceSound();
    makeGameCursors();
    makeInventory();
    if (!invInset) invInset = new InvInset;
    heldItemVerb = 0;
    barY = 0;
    stripY = 0;
}

void interfaceShutdownObjects() {
    if (Inset* inset = currentInset) {
        currentInset = nullptr;
        objDestroy(inset);
    }
    // A close-up shown over the game's own (the printed photo) hands the
    // game's back as it goes, so they go one by one until none is left.
    while (InvInset* closeUp = invInset) {
        objDestroy(closeUp);
        if (invInset == closeUp) invInset = nullptr;   // still running: it goes when it ends
    }
    destroyInventory();
    normalCursor = nullptr;
    destroyGameCursors();
    destroyInterfaceSound();
}
