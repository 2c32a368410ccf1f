#pragma once
// The hotel in Heidelberg: what a click in the closet does, as a plain rule
// over the story flags, so that every case can be checked without rooms.
#include <cstdint>

#include "game/framework/story/story_flags.h"

// What the closet rule reads and changes.
struct ClosetFlags {
    bool open = false;        // 404
    bool cuffsTaken = false;  // 405
    bool cuffSound = false;   // 647
    bool doorSound = false;   // 653
    bool operator==(const ClosetFlags&) const = default;
};

// Everything in and around the closet that a click can reach.
enum class ClosetObject : uint8_t {
    WestExit69000,        // the hotel room's way to the closet
    EastExit69100,        // out of the closed closet
    EastExit69101,        // out of the open closet
    SouthExit69102,       // out of the closet's inside
    Closet69100,          // the closed closet
    LeftClosetDoor69101,
    RightClosetDoor69101,
    Closet69101,          // into the open closet
    Handcuffs69100,       // the handcuffs on their shelf
};

struct ClosetOutcome {
    int taken = 1;                  // 0: the click goes on to what lies below
    ClosetFlags after;              // the flags once the click is handled
    const char* script = nullptr;   // a script attached to the room
    const char* room = nullptr;     // or the room switched to
    bool operator==(const ClosetOutcome&) const;
};

// While a door's sound plays nothing in the closet answers; while the
// handcuffs' sound plays the way out swallows the click; the closet's
// state (404) decides where the closet and the hotel room's west exit lead.
ClosetOutcome closetRule(ClosetObject object, ClosetFlags flags);

// The open closet's picture: with the handcuffs gone, once they are taken.
int openClosetPicture(ClosetFlags flags);
