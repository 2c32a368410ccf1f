#pragma once
// The movie control layer: what the application shell calls.
// (The movie area extends this header with opening and playing movies.)

void sfxInit();
void sfxShutdown();
void sfxService();                      // main-loop step, every eighth composing pass
int sfxPauseMovie(int restore, int notify);
int sfxResumeMovie();                   // 0 when none is open or paused
int sfxIsMovieOpen();
int sfxIsMoviePlaying();                // a paused movie counts as playing
