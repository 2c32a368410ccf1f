#pragma once
// Digital sound: what the application shell calls.
// (The sound area extends this header with playing and streaming.)

// 1 on success, 0 when sound cannot be used.
int sndInit(int rateBits, int depthBits, int channelBits, int options);
void sndShutdown();
void sndService();         // main-loop step: calls the queued completion callbacks
void sndQueueAllDone();    // on losing the foreground
int sndReleaseDriver();
int sndAcquireDriver();
