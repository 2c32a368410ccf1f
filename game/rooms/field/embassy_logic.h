#pragma once
// The embassy's decisions as plain functions over the flags and the few
// facts they read, so every case is checked without building a room.

// The entrance hands over to a conversation room before it draws anything:
// the room to enter (null: the entrance itself) and the flags that entry sets.
struct EmbassyHandOver {
    const char* room = nullptr;
    int setFlags[2] = {-1, -1};
};
struct EmbassyFlags {
    bool f150 = false, f151 = false, f137 = false, f141 = false, f158 = false;
};
EmbassyHandOver embassyHandOver(const EmbassyFlags& flags);

// Where a click on the drawer leads: the lock until it is picked (359), the
// open drawer until it is emptied (485 without 500), then the empty drawer.
// 359 without 485 (no game sets one without the other) stays put.
enum class DrawerRoute { Lock, Opened, Emptied, Stay };
DrawerRoute drawerRoute(bool lockPicked, bool drawerOpen, bool drawerEmptied);

// A click on the drawer lock: the lock pick picks it; anything else rattles
// when the alert sound is idle (the click goes on below either way).
enum class EmbassyLock { Pick, Rattle, Quiet };
EmbassyLock embassyLockClick(int heldVerb, bool alertSoundPlaying);

// The capture movie starts at frame 0 when the player is at the drawer (501).
int captureFirstFrame(bool atTheDrawer);
