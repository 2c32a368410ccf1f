#pragma once
// The movie control layer: the one movie the game plays at a time, drawn
// straight onto the display at a point of the play area, at its own size or
// doubled, optionally over a frame range, with a completion callback. It
// drives the movie player from the main loop (every eighth pass) and
// restores the play area from the current plane when a movie is hidden,
// paused or ends.
#include <cstdint>

#include "dvelt/shell/advlist.h"

// Called when the movie ends (0), is closed (1) or is paused with notify (0).
using SfxCallback = void (*)(int reason);

struct MovieState {
    int32_t open, playing, paused, hidden;
    int32_t closeAtEnd, restoreAtEnd;
    SfxCallback callback;
    int32_t audioToSetUp;      // the sound output must be set up before the next play
    int32_t blankOnPlay;       // clear the odd rows when play starts
    int32_t x, y;              // screen position of the movie
    int32_t width, height;     // size on screen (doubled for double size)
    int32_t first, last;       // range of the next play, stored plus one (1, -1: all)
    int32_t mode;              // the open mode
    int32_t fps;
    Rect playArea;             // the play area in screen coordinates
};

const MovieState& sfxState();

void sfxInit();
void sfxShutdown();
void sfxService();                      // main-loop step, every eighth composing pass

// Opens a movie (a game path) at play-area point x, y; mode 1 at its own
// size, any other mode at twice its width and height. 1 on success.
int sfxOpenMovie(const char* path, int x, int y, int mode);
// Frames of the next play, counted from 0.
void sfxSetMovieRange(int first, int last);
// Starts the open movie (a paused one resumes from the range's first
// frame). close >= 1 closes it at its end, restore repaints the play area
// then; callback is called at the end. 1 when started.
int sfxPlayMovie(int close, int restore, SfxCallback callback);
int sfxCloseMovie();                    // 0 when no movie was open
int sfxPauseMovie(int restore, int notify);
int sfxResumeMovie();                   // 0 when none is open or paused
void sfxSetMovieVisible(int show);
int sfxIsMovieOpen();
int sfxIsMoviePlaying();                // a paused movie counts as playing
int sfxMovieFrame();                    // current frame (counted from 1), 0 when none is open
int sfxShowMovieFrame(int n);           // frame n (counted from 0) at once; 0 when none is open
void sfxSetBlankOnPlay(int flag);
void sfxBlankInterlace();               // clears the odd rows of the movie rectangle
