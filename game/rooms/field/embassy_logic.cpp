/*
 * Pure decisions for the embassy rooms: each function maps a few flags, booleans or a held verb to
 * a route or a frame, and touches no room or object, so a caller applies the result itself.
 */
#include "game/rooms/field/embassy_logic.h"

#include "game/framework/rooms/room_kit.h"
#include "game/framework/story/story_flags.h"

EmbassyHandOver embassyHandOver(const EmbassyFlags& f) {
    // This test comes first and wins over all others: with f150 set and f151 clear the captain
    // room is chosen, even when a and b below would also hold.
    if (!f.f151 && f.f150) return {.room = "Rm36700", .setFlags = {FLAG_CAPTAIN_SCENE, -1}};
    const bool a = !f.f158 && f.f141;
    const bool b = !f.f137;
    // a and b together go to Rm36600 and set both scene flags. Either one alone picks its own
    // room. With neither, the empty result leaves room null, meaning the entrance itself.
    if (a && b) return {.room = "Rm36600", .setFlags = {FLAG_HEADQUARTERS_SCENE, FLAG_EMBASSY_FIRST_SCENE}};
    if (b) return {.room = "Rm36400", .setFlags = {FLAG_EMBASSY_FIRST_SCENE, -1}};
    if (a) return {.room = "Rm36500", .setFlags = {FLAG_HEADQUARTERS_SCENE, -1}};
    return {};
}

DrawerRoute drawerRoute(bool lockPicked, bool drawerOpen, bool drawerEmptied) {
    // The lock comes first whatever the drawer flags say. Once it is picked, the open flag
    // decides, and the emptied flag only matters while the drawer is open.
    if (!lockPicked) return DrawerRoute::Lock;
    if (drawerOpen) return drawerEmptied ? DrawerRoute::Emptied : DrawerRoute::Opened;
    return DrawerRoute::Stay;
}

EmbassyLock embassyLockClick(int heldVerb, bool alertSoundPlaying) {
    // The lock pick wins even while the alert sound plays. Any other verb gives Quiet instead of
    // Rattle while a sound is playing.
    if (kitPicksLock(heldVerb)) return EmbassyLock::Pick;
    return alertSoundPlaying ? EmbassyLock::Quiet : EmbassyLock::Rattle;
}

int captureFirstFrame(bool atTheDrawer) { return atTheDrawer ? 0 : 150; }
