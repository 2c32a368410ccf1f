// Stand-in: the resource and file-dialog module is not built yet. These keep
// the shell linkable and runnable until the real module's library defines them.
#include "dvelt/advres.h"
#include "dvelt/winio.h"

void resSetCacheFactor(int, int) {}
void resInit() {}
void resShutdown() {}

// No dialog can be shown yet: behave as if the player cancelled.
void ioRestoreDialog(const char*) {}
void ioSaveDialog(const char*) {}
const char* ioRestoreName() { return ""; }
const char* ioSaveName() { return ""; }
