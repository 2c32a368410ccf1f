#pragma once
// The tool-screen host: the browser, the mail page and the tools open in it.
// Minimal form (the global the game object runs); the tool-screen work
// completes it.
#include "game/framework/intrface.h"

class IntrPuzz : public Interface {
public:
    IntrPuzz();
    ~IntrPuzz() override;

    ObjectRef<Object> client;   // cued when the host closes
};

extern IntrPuzz* currentPuzzle;   // the host on screen, null when none
