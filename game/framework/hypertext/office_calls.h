#pragma once
// The two calls that wait for Raduz at his embassy office: the office rooms
// ring while one waits, and the desk phone answers it. Read from the story
// flags each time, so a restored game rings as its flags say.

// Call A: flags 201 and 295 set, 475 and 319 clear.
bool callAWaits();
// Call B: flags 186 and 168 set, 756, 464 and 165 clear.
bool callBWaits();
