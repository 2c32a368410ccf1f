#include "game/rooms/home/menu_buttons.h"

#include <string>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/winio.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/input/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/game/main_game.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/input/user.h"

namespace {

constexpr const char* kSaveExtension = "sgm";

} // namespace

ButtonView60000::ButtonView60000(const Row& row) : row_(row) {
    name = row.name;
    addVerb(VERB_NORMAL);
    setView(row.view);
    init(row.x, row.y);
    if (row.opaque) makeOpaque();
    if (normalCursor) normalCursor->showNormalImage();
}

int ButtonView60000::onEvent(EventRecord* event) {
    if (!currentUser || !currentUser->controls || !containsEvent(event)) return 0;
    if (eventType == EVENT_LEFT_DOWN) {
        if (cel != 1) setCel(1);
    } else if (eventType == EVENT_LEFT_UP) {
        setCel(0);
        action();
    }
    return 1;
}

void ButtonView60000::highlight() {
    if (!gameObject || !normalCursor) return;
    gameObject->setGameCursor(normalCursor);
    normalCursor->showHotspotImage(10);
}

void ButtonView60000::action() {
    if (row_.action) row_.action(*this);
}

void restoreSavedGame() {
    curUseSystemCursor(CUR_ARROW);
    ioRestoreDialog(kSaveExtension);
    const char* chosen = ioRestoreName();
    // The sprite cursor comes back before the room changes, as after the
    // system dialog: the restored room then says which cursor it opens with
    // (the arrow while its movie plays, the target room's own). Shown after
    // the change, it was drawn over a movie that draws straight onto the
    // screen, and each of its moves put back the picture it had covered.
    curUseSpriteCursor();
    // A missing or bad file shows its box and the menu stays.
    if (chosen && *chosen) restoreGameFrom(chosen);
}

void quitGame() {
    quitting = 1;
    appRequestQuit();
}
