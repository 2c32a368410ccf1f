/*
 * Decides what a click on each object around the hotel closet does, as plain data: the room to go
 * to, the script to run, the closet flags afterwards and whether the click is taken. closetRule
 * starts from the flags unchanged and alters only what each case needs. openClosetPicture picks
 * the open closet's picture by whether the handcuffs are taken.
 */
#include "game/rooms/field/hotel_logic.h"

#include <cstring>

namespace {

// Two nulls count as equal, while null and text do not.
bool sameText(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

} // namespace

bool ClosetOutcome::operator==(const ClosetOutcome& o) const {
    return taken == o.taken && after == o.after && sameText(script, o.script) && sameText(room, o.room);
}

ClosetOutcome closetRule(ClosetObject object, ClosetFlags flags) {
    // `taken` keeps its default unless a case sets it to 0, as the exits and doors do while the
    // door sound plays.
    ClosetOutcome out{.after = flags};
    using O = ClosetObject;
    switch (object) {
    case O::WestExit69000:
        out.room = flags.open ? "Rm69101" : "Rm69100";
        break;
    case O::EastExit69100:
    case O::EastExit69101:
        // E.g. with doorSound set: taken 0 and no room; without it: Rm69002.
        if (flags.doorSound) out.taken = 0;
        else out.room = "Rm69002";
        break;
    case O::SouthExit69102:
        if (!flags.cuffSound) out.room = "Rm69101";
        break;
    case O::Closet69100:
        if (flags.doorSound) break;
        if (flags.open) {
            out.room = "Rm69101";
        } else {
            out.after.open = true;
            out.script = "ClosetOpen69100";
        }
        break;
    case O::LeftClosetDoor69101:
    case O::RightClosetDoor69101:
        if (flags.doorSound) {
            out.taken = 0;
        } else if (flags.open) {
            out.after.open = false;
            out.script = "ClosetClose69100";
        }
        break;
    case O::Closet69101:
        if (flags.doorSound) out.taken = 0;
        else if (flags.open) out.room = "Rm69102";
        break;
    case O::Handcuffs69100:
        out.after.cuffsTaken = true;
        out.script = "HandcuffSound69100";
        break;
    }
    return out;
}

int openClosetPicture(ClosetFlags flags) { return flags.cuffsTaken ? 69102 : 69101; }
