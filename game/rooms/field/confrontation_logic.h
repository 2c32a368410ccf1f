#pragma once
// The final confrontation's decisions as plain functions over the flags and
// the shoot-out's target cell they read.

inline constexpr int FLAG_BACKPACK_LIVE = 182;     // the backpack scene is up: its backpack answers
inline constexpr int FLAG_CONFRONT_CLEARED = 187;  // cleared as the confrontation starts
inline constexpr int FLAG_REARM_SHOOTOUT = 410;    // the final shoot-out runs again
inline constexpr int FLAG_GUN_DROPPED = 630;
inline constexpr int FLAG_GUN_TAKEN = 633;
inline constexpr int FLAG_STANDOFF_SECOND = 634;   // the second stretch of the last standoff began
inline constexpr int FLAG_STANDOFF_THIRD = 635;    // the third
inline constexpr int FLAG_BLAKE_SHOT = 636;
inline constexpr int FLAG_HELI_MAIL_SENT = 637;
inline constexpr int FLAG_GRENDAL_SHOT = 660;
inline constexpr int FLAG_SHOOTOUT_REENTERED = 756;

// Blake's death by the stretch the shot fell in: the third, the second, the first.
struct DeathMovie {
    const char* file;
    int last;   // played from frame 0
};
DeathMovie deathMovie(bool secondStretch, bool thirdStretch);

// The cell of the final shoot-out that a shot at Grendal re-enters: the one
// the target stands in. 0 for any other value (no road leads there).
int reentryCell(int targetCell);
