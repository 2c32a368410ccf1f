#pragma once
// The input object: the current verb, whether player controls are on, and
// the walk every input event takes through the game.
// The game object's own first stop (key filter, permanent objects, the gun,
// the owner of the input mode, the system dialog) is MainGame::onEvent.
#include <cstdint>

#include "game/framework/objects/object.h"

class User : public Object {
public:
    User();
    ~User() override;

    // The game object first; then, with controls on, the bar, the cast, the
    // features and the room. 1 when something past the game object took it.
    int onEvent(EventRecord* event) override;
    // While an ending is under way (game_over.h) the controls stay off.
    void setControls(int on);

    int32_t verb = 1;       // 1 normal, 2 gun, 3 inventory item
    int32_t controls = 1;   // 0 blocks bar, cast, features, room and hotspot tracking
};

extern User* currentUser;
