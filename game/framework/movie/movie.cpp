#include "game/framework/movie/movie.h"

#include <vector>

#include "dvelt/res/advres.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/sound/winsndh.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/sound/sound.h"
#include "game/framework/sound/sound_objects.h"

Movie* gameMovie = nullptr;
int32_t soundDriverReleased = 0;
int32_t ambientStreamed = 0;
int32_t barWasEnabled = 0;
int32_t restoreAtEnd = 0;
int32_t stopRequested = 0;

namespace {

constexpr int kArrowCursor = 0;     // any system cursor kind but the wait cursor
constexpr int kLoopForever = -1;    // the ambient track loops once it is back

// Where the play operations put the movie when the caller gives no point.
constexpr int kPlayX = 0, kPlayY = 16;
constexpr int kSmallX = 84, kSmallY = 112;

// The number of a movie's file: its leading decimal digits ("36001.avi").
int movieNumber(const char* fileName) {
    int number = 0;
    for (const char* c = fileName; c && *c >= '0' && *c <= '9'; ++c) {
        if (number > 99999999) break;   // no movie number comes near; keeps the sum in range
        number = number * 10 + (*c - '0');
    }
    return number;
}

bool ownSize(int playMode) { return playMode == 2 || playMode == -1; }

// Every Sound in `sounds` that plays, gathered first: stopping one cues its
// client, which may start or stop others.
std::vector<ObjectRef<Sound>> playingSounds() {
    std::vector<ObjectRef<Sound>> found;
    if (!sounds) return found;
    for (Node* n = sounds->firstNode(); n; n = n->next) {
        auto* s = dynamic_cast<Sound*>(n->element());
        if (s && s->isPlaying()) found.emplace_back(s);
    }
    return found;
}

constexpr int kOpeningPDAFirst = 195, kOpeningPDALast = 221;
constexpr const char* kOpeningMovie = "1271.avi";

} // namespace

// ---- the interface's uses of the game movie -------------------------------------------

bool gameMoviePaused() { return gameMovie && gameMovie->paused; }
void gameMovieResume() {
    if (gameMovie) gameMovie->resume();
}
void gameMoviePause() {
    if (gameMovie) gameMovie->pause(0);
}
void gameMovieStopSilently() {
    if (!gameMovie) return;
    gameMovie->client = nullptr;
    gameMovie->stop();
}
// The opening's PDA part: the running opening movie is interrupted and the
// PDA segment played in its place; the picture stays for the caller to grab.
void playOpeningPDAMovie(Object* caller) {
    if (!gameMovie) return;
    gameMovie->interrupt(0, 0);
    gameMovie->setRange(kOpeningPDAFirst, kOpeningPDALast);
    gameMovie->play(kOpeningMovie, caller, 0, MOVIE_DOUBLE_CLOSE, 0);
}

void stopEverythingForQuit() {
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    if (gameMusic) gameMusic->stop();
    for (auto& ref : playingSounds()) {
        if (Sound* s = ref.get()) {
            s->client = nullptr;
            s->stop();
        }
    }
    if (gameMusic) gameMusic->stop();
}

// ---- Movie ------------------------------------------------------------------------

Movie::Movie() { name = "Movie"; }

Movie::~Movie() {
    client = nullptr;
    if (gameMovie == this) gameMovie = nullptr;
}

void movieSilenceGameSound() {
    stopAmbientAndSounds();
    if (!soundDriverReleased) {
        soundDriverReleased = 1;
        sndReleaseDriver();
    }
}

void movieTakeBackSoundDriver() {
    if (!soundDriverReleased) return;
    soundDriverReleased = 0;
    sndAcquireDriver();
}

int Movie::playSequence(const char* fileName, int atX, int atY, Object* newClient, int playMode, int restore) {
    ObjectRun run(this);
    std::string path = resStreamPath(movieNumber(fileName), RES_AVI);
    mode = playMode;
    // The ambient track comes back when the movie is over; the tools that
    // silence the game themselves do not bring it back.
    if (sounds && !sounds->isEmpty() && ambientSound && ambientSound->isPlaying()) {
        ambientNumber = ambientSound->number;
        ambientStreamed = ambientSound->source == SOUND_FROM_STREAM ? 1 : 0;
    }
    movieSilenceGameSound();
    curUseSystemCursor(kArrowCursor);
    movieName = fileName ? fileName : "";
    client = newClient;
    if (!sfxIsMovieOpen()) {
        open = sfxOpenMovie(path.c_str(), atX, atY, ownSize(playMode) ? 1 : 0);
        barWasEnabled = interfaceBar ? interfaceBar->enabled : 0;
        if (interfaceBar) interfaceBar->disable();
    }
    ::restoreAtEnd = restore;
    paused = 0;
    // Marked playing before the engine starts: a movie that cannot start is
    // ended (and its client cued) from inside sfxPlayMovie.
    playing = 1;
    if (open) {
        // The engine keeps the range plus one; 1, -1 is the whole movie.
        const MovieState& range = sfxState();
        const bool whole = range.first <= 1 && range.last < 0;
        movieLogPlay(movieName, whole ? -1 : range.first - 1, whole ? -1 : range.last - 1);
    }
    int started = sfxPlayMovie(playMode, restore, movieDone);
    flushInputMessages();
    return started;
}

int Movie::play(const char* fileName, Object* newClient, int, int playMode, int restore) {
    x = kPlayX;
    y = kPlayY;
    return playSequence(fileName, kPlayX, kPlayY, newClient, playMode, restore);
}

int Movie::playFull(const char* fileName, Object* newClient) { return play(fileName, newClient, 0, 1, 1); }

int Movie::playSmall(const char* fileName, Object* newClient, int playMode) {
    x = kSmallX;
    y = kSmallY;
    // Always at its own size: only the close-at-end meaning of the mode counts.
    int ownMode = playMode >= 1 ? MOVIE_OWN_SIZE_CLOSE : MOVIE_OWN_SIZE_KEEP_OPEN;
    return playSequence(fileName, kSmallX, kSmallY, newClient, ownMode, playMode);
}

int Movie::playAt(const char* fileName, int atX, int atY, Object* newClient, int playMode, int restore) {
    x = atX;
    y = atY;
    return playSequence(fileName, atX, atY, newClient, playMode, restore);
}

void Movie::cue() {
    ObjectRun run(this);
    const bool engineOpen = sfxIsMovieOpen() != 0;
    if (!flagTest(FLAG_VIDEO_TOOL_OPEN) && soundDriverReleased && !engineOpen) movieTakeBackSoundDriver();

    // A movie left open between segments (mode 0) gives nothing back at its
    // end; once it is closed by a stop, or when it never opened, it does.
    if (!engineOpen && (mode != 0 || stopRequested || !open)) {
        if (ambientNumber != 0 && ambientSound) {
            ambientSound->loops = kLoopForever;
            if (ambientStreamed) ambientSound->playStream(ambientNumber, nullptr);
            else ambientSound->playNumberFor(ambientNumber, nullptr);
        }
        ambientNumber = 0;
        ambientStreamed = 0;
        if (barWasEnabled == 1 && interfaceBar) interfaceBar->enable();
        barWasEnabled = 0;
        if (::restoreAtEnd) curUseSpriteCursor();
    }
    if (!engineOpen) open = 0;
    playing = 0;
    if (stopRequested && ::restoreAtEnd) scrRepaintPlayArea();
    stopRequested = 0;
    ::restoreAtEnd = 0;
    if (Object* toCue = client.get()) {
        ObjectRun runClient(toCue);
        toCue->cue();
    }
}

int Movie::stop() {
    ObjectRun run(this);
    stopRequested = 1;
    playing = 0;
    if (!sfxIsMovieOpen()) {
        stopRequested = 0;
        return 0;
    }
    open = 0;
    sfxCloseMovie();   // calls movieDone: the end handling runs now
    // A movie a tool opened without playing it has no end notice to run.
    stopRequested = 0;
    return 1;
}

void Movie::pause(int clear) {
    if (!playing) return;
    paused = 1;
    sfxPauseMovie(clear, 0);
}

void Movie::interrupt(int clear, int finish) {
    if (!playing) return;
    paused = 1;
    sfxPauseMovie(clear, finish);
}

void Movie::resume() {
    if (!paused) return;
    sfxResumeMovie();
    paused = 0;
}

int Movie::currentFrame() { return sfxMovieFrame(); }

void Movie::setRange(int first, int last) { sfxSetMovieRange(first, last); }

bool Movie::skippable() const { return sfxIsMovieOpen() && sfxIsMoviePlaying() && !paused && playing; }

void movieDone(int) {
    if (!gameMovie) return;
    ObjectRun run(gameMovie);
    gameMovie->cue();
}

// ---- boot ---------------------------------------------------------------------------

void movieBootObjects() {
    if (!gameMovie) gameMovie = new Movie;
    ambientBootObjects();
    soundDriverReleased = 0;
    ambientStreamed = 0;
    barWasEnabled = 0;
    restoreAtEnd = 0;
    stopRequested = 0;
}

void movieShutdownObjects() {
    ambientShutdownObjects();
    Movie* movie = gameMovie;
    gameMovie = nullptr;
    objDestroy(movie);
}
