// Stand-in: digital sound and MIDI music are not built yet. Start-up reports
// success so that no "cannot initialize" box appears for a part that is simply
// missing; every other call does nothing.
#include "dvelt/winmush.h"
#include "dvelt/winsndh.h"

int sndInit(int, int, int, int) { return 1; }
void sndShutdown() {}
void sndService() {}
void sndQueueAllDone() {}
int sndReleaseDriver() { return 0; }
int sndAcquireDriver() { return 0; }

int musInit() { return 1; }
void musShutdown() {}
void musStopAll() {}
int musRelease() { return 0; }
int musAcquire() { return 0; }
