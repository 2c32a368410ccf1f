#pragma once
// The two calls that wait for Raduz at his embassy office: the office rooms
// ring while one waits, and the desk phone answers it. Read from the story
// flags each time, so a restored game rings as its flags say.

// Call A: the Onyx report sent and the house visited, the call not yet taken
// and no suite trip on.
bool callAWaits();
// Call B: Ying has talked and the Onyx destination is found, the call neither
// taken nor missed, and the shoot-out not re-entered.
bool callBWaits();
