#pragma once
// Rooms by their saved name (the registry's rows say which a saved game may
// name), and the quit room with its question.
#include <string>

#include "game/framework/game/game.h"
#include "game/framework/objects/script.h"

// Builds the room a saved game names and switches to it. An unknown name, or
// one whose row says no save may name it, shows "Error: Corrupted save game",
// builds nothing and answers null.
Room* makeRoomByName(const std::string& name);
// The same test without building or showing anything.
bool canMakeRoomByName(const std::string& name);

// The room entered when the player quits from the system dialog: it carries
// the name of the room left (so a save taken from it names that room), draws
// nothing and asks whether to save first.
class QuitRoom : public Room {
public:
    QuitRoom();
    void cue() override {}
    int onEvent(EventRecord*) override { return 0; }
    void init() override;
};

// The quit question: No quits at once; Yes offers the save dialog (or says
// the game cannot be saved here) and quits 30 ticks later.
class Script94000 : public Script {
public:
    Script94000();
    void enterState(int previous) override;
};
