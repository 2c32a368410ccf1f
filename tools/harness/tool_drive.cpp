/*
 * Drives tool screens in the headless game. The two open calls make sure a `Web` host is up
 * through toolOpenHost, clear it the way a link does, then build a screen by number or by link
 * name through the screen factory. toolSettle runs harness ticks until toolSettled sees the
 * controls on, no wait cursor and no forced system state. toolMember and toolTexts read back what
 * is on screen: a named object in the host or among the objects it keeps, and the text of each
 * occupied text slot.
 */
#include "tools/harness/tool_drive.h"

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/wintext.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "tools/harness/harness.h"

namespace quorvane {

namespace {

// Clears the host for the next screen, as a link does.
bool clearHostForNext() {
    // When no host can be made, the screen is left as it was and both open calls return 0.
    if (!toolOpenHost()) return false;
    // The shown screen saves its state before dispose, which comes next, takes the host's screen
    // down.
    if (ToolScreen* shown = currentPuzzle->currentScreen.get()) shown->saveState();
    currentPuzzle->dispose();
    webState[7] = 0;
    return true;
}

Object* namedIn(List* list, const std::string& objectName) {
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (Object* e = n->element(); e && e->name == objectName) return e;
    return nullptr;
}

} // namespace

int toolOpenHost() {
    // The new `Web` is not kept here; success is judged only by currentPuzzle being set
    // afterwards.
    if (!currentPuzzle) new Web;
    return currentPuzzle ? 1 : 0;
}

int toolOpen(int number) {
    if (!clearHostForNext()) return 0;
    return makeScreen(number, std::string()) ? 1 : 0;
}

int toolOpenLink(const std::string& linkName) {
    if (!clearHostForNext()) return 0;
    std::string name = linkName;
    return makeScreenByName(name) ? 1 : 0;
}

void toolHover(Harness& game, int x, int y) {
    game.move(x, y);
    game.ticks(1);
}

bool toolSettled(Harness& game) {
    const bool controlsOn = currentUser && currentUser->controls;
    const bool waitCursor = game.headless().display().systemCursor() == platform::SystemCursor::Wait;
    return controlsOn && !waitCursor && !curState.systemForced;
}

bool toolSettle(Harness& game, int maxTicks) {
    // Each pass checks before the limit, so a game that has already settled costs no tick, and
    // maxTicks 0 means one check only. At most maxTicks ticks run, and a game that stops running
    // ends the wait with false.
    for (int n = 0;; ++n) {
        if (toolSettled(game)) return true;
        if (n >= maxTicks || !game.running()) return false;
        game.ticks(1);
    }
}

Object* toolMember(const std::string& objectName) {
    if (!currentPuzzle) return nullptr;
    if (Object* found = namedIn(currentPuzzle, objectName)) return found;
    return namedIn(puzzleObjects, objectName);
}

std::vector<std::string> toolTexts() {
    std::vector<std::string> texts;
    for (int slot = 0; slot < kTextSlots; ++slot) {
        Sprite* s = txtSprite(slot);
        if (s && s->text && s->text->text) texts.emplace_back(s->text->text);
    }
    return texts;
}

} // namespace quorvane
