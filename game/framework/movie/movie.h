#pragma once
// The movie object: every full-motion video of the game is played by the
// one `gameMovie`. It finds the numbered AVI on the right disc, silences the
// room's sounds and hands the digital sound driver to the movie, disables
// the interface bar, plays the movie (or a frame range of it) through the
// engine's movie layer, and when the movie ends or is stopped gives all of
// that back and cues its client (a script, a conversation's Dialog ...).
//
// The client is held by a weak reference: a client destroyed while its
// movie plays is simply not cued.
#include <cstdint>
#include <string>

#include "game/framework/objects/object.h"

// Play modes: 2 or -1 show the movie at its own size, any other value at
// twice its width and height; 1 or more close the movie at its end, 0 and -1
// leave it open for the next play (or Movie::stop) to close.
constexpr int MOVIE_OWN_SIZE_KEEP_OPEN = -1;
constexpr int MOVIE_DOUBLE_KEEP_OPEN = 0;
constexpr int MOVIE_DOUBLE_CLOSE = 1;
constexpr int MOVIE_OWN_SIZE_CLOSE = 2;

class Movie : public Object {
public:
    Movie();   // name "Movie"
    ~Movie() override;

    // End handling: what the play took is given back once no movie is open,
    // then the client is cued (and kept: the next play replaces it).
    void cue() override;

    // Plays at play-area point (0, 16). `unused` is accepted and ignored.
    int play(const char* fileName, Object* newClient, int unused, int playMode, int restore);
    // Twice the size, closed and the play area restored at the end.
    int playFull(const char* fileName, Object* newClient);
    // Own size at (84, 112); restore = playMode.
    int playSmall(const char* fileName, Object* newClient, int playMode);
    int playAt(const char* fileName, int atX, int atY, Object* newClient, int playMode, int restore);

    // Stops and closes the open movie (its end handling runs at once, so the
    // client is cued). 0 when no movie was open.
    int stop();
    void pause(int clear);                 // clear: the play area is restored from the plane
    void interrupt(int clear, int finish); // finish: the end handling runs now
    void resume();
    int currentFrame();                    // 0 when none is open
    void setRange(int first, int last);    // frames of the next play, from 0

    // What the Space key may stop: open, playing and not paused.
    bool skippable() const;

    std::string movieName;   // the file name as the caller gave it ("36001.avi")
    ObjectRef<Object> client;
    int32_t x = 0, y = 0;
    int32_t open = 0;        // this object has a movie open in the engine
    int32_t paused = 0;
    int32_t ambientNumber = 0;
    int32_t mode = 1;
    int32_t playing = 0;

private:
    int playSequence(const char* fileName, int atX, int atY, Object* newClient, int playMode, int restore);
};

extern Movie* gameMovie;

// Globals of the movie object; tools that show movie frames share them.
extern int32_t soundDriverReleased;   // the digital driver has been handed to a movie
extern int32_t ambientStreamed;       // the stopped ambient track was a streamed file
extern int32_t barWasEnabled;         // the bar's enabled word when the movie started
extern int32_t restoreAtEnd;          // the restore argument of the last play
extern int32_t stopRequested;         // set by Movie::stop

// The engine's end notice: cues gameMovie.
void movieDone(int reason);

// The first half of every play, also used by the tools that show movie
// frames themselves: the ambient track and every playing Sound stop (their
// clients are cued), and the digital driver is handed over once.
void movieSilenceGameSound();
// Takes the digital driver back when a movie has it.
void movieTakeBackSoundDriver();

// What the interface bar, the inventory and the close-up do with the game
// movie: whether it is paused; resume; pause (the picture stays); forget the
// client and stop it (nobody is cued); the opening's PDA part, frames
// 195-221 of "1271.avi", with the caller cued at its end.
bool gameMoviePaused();
void gameMovieResume();
void gameMoviePause();
void gameMovieStopSilently();
void playOpeningPDAMovie(Object* caller);

// Quit from the system dialog: the movie forgets its client and stops, the
// music stops, every playing sound forgets its client and stops, the music
// stops again.
void stopEverythingForQuit();

// Builds gameMovie and resets the conversation state; the boot calls it. The
// shutdown destroys gameMovie.
void movieBootObjects();
void movieShutdownObjects();
