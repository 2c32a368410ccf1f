#include "game/framework/rooms/game_over.h"

#include <vector>

#include "game/framework/conversations/dialog.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"

void closeRoomScreens() {
    if (currentPuzzle) currentPuzzle->close();
    if (currentInset) currentInset->dispose();
    if (invInset && invInset->isOpen()) invInset->dispose();
}

namespace {

// Whether `script` is one the ending's runner needs: the runner itself, a
// script it waits for (attached to it), and along its callers (or, for a
// script on a script, its client) those that wait for it. A Dialog of a talk
// runs an ending for the talk's caller.
bool servesTheEnding(const Script* script, Object* runner) {
    if (Conversation* talk = currentConversation; talk && (runner == talk || dynamic_cast<Dialog*>(runner)))
        runner = talk->caller.get();
    Object* o = runner;
    for (int link = 0; o && link < 16; ++link) {   // a few links; a ring is cut short
        if (o == script || o->script == script) return true;
        auto* s = dynamic_cast<Script*>(o);
        if (!s) break;
        Object* next = s->caller.get();
        o = next ? next : dynamic_cast<Script*>(s->client.get());
    }
    return false;
}

// Stops the script without cueing anybody: its caller and its client let go
// of it first; it goes now, or once its own step has returned.
void stopScript(Script* script) {
    script->caller = nullptr;
    if (Object* c = script->client.get(); c && c->script == script) c->script = nullptr;
    objDestroy(script);
}

void collectScripts(List* list, std::vector<Script*>& into) {
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (Object* o = n->element(); o && o->script) into.push_back(o->script);
}

// The scripts of the room on screen that could race an ending.
void stopRoomScripts(Object* runner) {
    std::vector<Script*> racing;
    if (currentRoom && currentRoom->script) racing.push_back(currentRoom->script);
    collectScripts(cast, racing);
    collectScripts(features, racing);
    if (currentInset && currentInset->script) racing.push_back(currentInset->script);
    std::vector<ObjectRef<Script>> held(racing.begin(), racing.end());
    for (const ObjectRef<Script>& ref : held)
        if (Script* s = ref.get(); s && !s->isDoomed() && !servesTheEnding(s, runner)) stopScript(s);
}

} // namespace

void beginEnding(Object* runner) {
    if (endingUnderway) return;
    endingUnderway = 1;
    setEndingRunner(runner);
    if (currentUser) currentUser->setControls(0);
    // Under a tool screen the room's scripts stand still, and the ending
    // goes on through the screen's close: the room may be the one that
    // reads how it ended. They are left alone.
    if (inputMode != MODE_TOOL_SCREEN) stopRoomScripts(runner);
}

void endingSwitchRoom(const char* roomName) {
    endingUnderway = 0;
    setEndingRunner(nullptr);
    kitSwitchRoom(roomName);
}

void gameOver(int reason) {
    if (!gameObject) return;
    // Where nothing began the ending, the game over begins it: what it
    // closes on its way (a tool screen cues its client, a talk its caller)
    // can then neither change rooms nor hand the controls back.
    beginEnding(endingRunner());
    closeRoomScreens();
    if (Conversation* talk = currentConversation) talk->dispose();
    // A conversation or a room loop keeps its movie open between segments:
    // the game-over movie must open its own file, and nobody is cued.
    if (gameMovie && gameMovie->open) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    inputMode = MODE_NORMAL;
    endingUnderway = 0;   // this is the ending's own room change
    setEndingRunner(nullptr);
    gameObject->switchRoom(gameServices.makeGameOverRoom(reason));
}
