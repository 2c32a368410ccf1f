#pragma once
// MIDI music: what the application shell calls.
// (The sound area extends this header with playing songs.)

int musInit();             // 1 on success, 0 when music cannot be used
void musShutdown();
void musStopAll();         // on losing the foreground; slots keep their resource numbers
int musRelease();
int musAcquire();
