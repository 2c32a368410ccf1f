#include "game/framework/input/user.h"

#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/views/view.h"

User* currentUser = nullptr;

User::User() {
    name = "User";
    currentUser = this;
}

User::~User() {
    if (currentUser == this) currentUser = nullptr;
}

void User::setControls(int on) { controls = endingUnderway ? 0 : on; }

namespace {

int offer(Object* target, EventRecord* event) {
    if (!target) return 0;
    ObjectRun run(target);
    return target->onEvent(event);
}

} // namespace

int User::onEvent(EventRecord* event) {
    ObjectRun run(this);
    if (offer(gameObject, event)) return 0;
    if (!controls) return 0;
    int taken = offer(interfaceBar, event);
    if (!taken) taken = offer(cast, event);
    if (!taken) taken = offer(features, event);
    if (!taken) taken = offer(currentRoom, event);
    eventType = EVENT_NONE;
    return taken;
}
