/*
 * Sets the two interface hooks and builds and takes down the interface objects. Each hook records
 * its call name in a list that callers can read and clear. Boot installs the hooks, then makes
 * sound, cursors, the inventory and the close-up, and zeroes the held verb and bar positions.
 * Shutdown destroys the current inset and the close-up before the inventory, then the cursors and
 * sound.
 */
#include "game/framework/interface_services.h"

#include "game/framework/cursor.h"
#include "game/framework/game.h"
#include "game/framework/inset.h"
#include "game/framework/intrface.h"
#include "game/framework/invent.h"
#include "game/framework/invinset.h"
#include "game/framework/list.h"
#include "game/framework/main_game.h"
#include "game/framework/script.h"

InterfaceServices interfaceServices{};

namespace {

std::vector<std::string>& calls() {
    // Built on first use.
    static std::vector<std::string> list;
    return list;
}

void note(std::string what) { calls().push_back(std::move(what)); }

// The target room's briefing until that room is built: its first step
// (the alert goes, the bar word is cleared), then it ends.
class TargetBriefingStandIn : public Script {
public:
    TargetBriefingStandIn() { name = "gotargetscript"; }
    void enterState(int) override {
        // Only step 0 acts, and the script disposes itself within it.
        if (state != 0) return;
        if (interfaceBar) interfaceBar->removeAlert();
        if (gameObject) gameObject->barOverride = 0;
        dispose();
    }
};

void standInPhoto() { note("printedPhoto"); }
Script* standInBriefing() {
    note("targetBriefing");
    return new TargetBriefingStandIn;
}

} // namespace

void installInterfaceStandIns() {
    interfaceServices.showPrintedPhoto = standInPhoto;
    interfaceServices.makeTargetBriefing = standInBriefing;
}

const std::vector<std::string>& interfaceStandInCalls() { return calls(); }
void interfaceStandInCallsClear() { calls().clear(); }

void interfaceBootObjects() {
    installInterfaceStandIns();
    makeInterfaceSound();
    makeGameCursors();
    makeInventory();
    // A close-up that already exists is kept.
    if (!invInset) invInset = new InvInset;
    heldItemVerb = 0;
    barY = 0;
    stripY = 0;
}

void interfaceShutdownObjects() {
    if (Inset* inset = currentInset) {
        // The globals are nulled before their objects are destroyed.
        currentInset = nullptr;
        objDestroy(inset);
    }
    InvInset* closeUp = invInset;
    invInset = nullptr;
    objDestroy(closeUp);
    destroyInventory();
    // Nulled before the cursors it may name are destroyed.
    normalCursor = nullptr;
    destroyGameCursors();
    destroyInterfaceSound();
}
