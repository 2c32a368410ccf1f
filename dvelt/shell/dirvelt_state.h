#pragma once
// The shell's own flags, shared by its source files (not by other modules).
#include <cstdint>

struct ShellState {
    int active = 0;              // last activation message; 0 until the window is activated
    int16_t quitRequested = 0;
    int closePosted = 0;
    int finished = 0;            // the quit message was taken
    int32_t exitValue = 0;       // the quit message's exit value
    uint32_t passCounter = 0;    // passes that composed
    int saveAllowed = 1;
    int restoreAllowed = 1;
    int volumeJustStarted = 0;
    uint32_t volumeStartedMs = 0;  // the platform clock when it was started
    int soundLent = 0;           // the digital device went to other programs while the window was away
    int musicLent = 0;           // and the synthesiser
    int lastChoice = 2;          // last system-dialog button (Cancel before the first)
    int lastResult = 0;
};

extern ShellState appShell;

// Spends the mark "Adjust Volume" leaves when it starts the volume program:
// true when this focus change is that program's, which comes a moment after
// its start or not at all. Every focus change calls it.
bool appFocusGoesToVolumeProgram();

// Whole-play-area repaint when no movie is open, the screen is ready and a
// plane is current (the paint message and regaining activation share it).
void appPaint();
