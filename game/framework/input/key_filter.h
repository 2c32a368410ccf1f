#pragma once
// The first stop of every event inside the game object: Space skips the
// running movie (at most one per 5 seconds) or the skippable sounds.
#include <cstdint>

#include "game/framework/objects/object.h"

class KeyFilter : public Object {
public:
    // Keeps the root name "O": the filter has no name of its own.
    int onEvent(EventRecord* event) override;   // 1 when it took the event
};

extern KeyFilter* keyFilter;
// Engine time (ms) before which Space stops no further movie.
extern uint32_t nextSkipTime;

constexpr uint32_t KEY_SPACE = 32;
constexpr uint32_t KEY_ESCAPE = 27;
