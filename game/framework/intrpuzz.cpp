/*
 * The destructor clears `currentPuzzle` only while it names this host.
 */
#include "game/framework/intrpuzz.h"

IntrPuzz* currentPuzzle = nullptr;

IntrPuzz::IntrPuzz() { name = "IntrPuzz"; }

IntrPuzz::~IntrPuzz() {
    if (currentPuzzle == this) currentPuzzle = nullptr;
}
