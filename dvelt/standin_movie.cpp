// Stand-in: the movie control layer and player are not built yet. No movie
// is ever open or playing.
#include "dvelt/sfx.h"

void sfxInit() {}
void sfxShutdown() {}
void sfxService() {}
int sfxPauseMovie(int, int) { return 0; }
int sfxResumeMovie() { return 0; }
int sfxIsMovieOpen() { return 0; }
int sfxIsMoviePlaying() { return 0; }
