#pragma once
// The interface bar (briefcase, PDA button, new-mail alert).
// Minimal form (the state the game object reads and the calls it makes);
// the interface-bar work completes it.
#include <cstdint>

#include "game/framework/list.h"

class Interface : public List {
public:
    Interface();
    ~Interface() override;

    virtual void showPDAProp();   // shows the blinking new-mail alert
    virtual void hideBar();
    // A room change takes the alert down: the alert prop goes at once.
    virtual void removeAlert();

    int16_t barShown = 0;
    int16_t alertShown = 0;
    int16_t alertAllowed = 1;
    int16_t enabled = 1;
};

extern Interface* interfaceBar;
