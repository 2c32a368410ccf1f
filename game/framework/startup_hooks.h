#pragma once
// Framework parts that the game object and the key filter drive but that
// are built by later work (the movie object, sound objects, conversations,
// insets, the inventory close-up). The boot puts stand-ins in every entry;
// each part replaces its entries from its own boot call. No entry is ever
// null after installStartupStandIns().
#include <string>

class Object;
class Room;

struct StartupHooks {
    // The owner of input mode 1: the current Conversation; null when none.
    Object* (*conversation)();

    // Space: whether the movie object plays a movie that Space may stop
    // (open, playing, not paused), its file name, stopping it (its client is
    // cued).
    bool (*movieSkippable)();
    std::string (*movieFileName)();
    void (*stopMovie)();

    // Quit from the system dialog: the movie forgets its client and stops, the music stops, every
    // playing sound forgets its client and stops, the music stops again.
    void (*stopEverythingForQuit)();
};

extern StartupHooks startupHooks;

void installStartupStandIns();
