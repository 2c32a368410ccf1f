/*
 * Keeps the game's one movie in gMovie and drives the movie player's MLI_ calls from it. Opening
 * locks the display once to build the output screen. Play, the service step, single frames and
 * blanking draw through withSurface, which points the player at the locked display only while
 * drawing and presents the movie rectangle when something was drawn. When the player has ended,
 * the service step closes sound, optionally closes the movie and repaints the play area, then
 * calls back. Marks and range are reset after a close.
 */
#include <cstring>

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/playarea.h"
#include "dvelt/movie/movieplay.h"
#include "dvelt/movie/sfx.h"
#include "platform/display.h"

namespace {

MovieState gMovie;

// Stored plus one, as the player numbers frames from 1; 1 and -1 play the whole movie.
void resetRange() {
    gMovie.first = 1;
    gMovie.last = -1;
}

// Marks as after a close: nothing open, blanking wanted at the next play.
void resetMarks() {
    gMovie.open = gMovie.playing = gMovie.paused = gMovie.hidden = 0;
    gMovie.closeAtEnd = gMovie.restoreAtEnd = 0;
    gMovie.audioToSetUp = 0;
    gMovie.blankOnPlay = 1;
    gMovie.x = gMovie.y = gMovie.width = gMovie.height = 0;
    resetRange();
}

// An empty clip, such as a movie wholly off the display, presents nothing.
void presentMovieRect() {
    const MovieScreen& out = mliState().output;
    const Rect& c = out.clip;
    if (c.right < c.left || c.bottom < c.top) return;
    scrPresentScreenRect(c.left, c.top, c.right - c.left + 1, c.bottom - c.top + 1);
}

// Runs `draw` with the output screen pointed at the locked display, then
// shows what it drew.
template <typename Draw>
void withSurface(Draw draw) {
    uint16_t* pixels = scrLock();
    MLI_SetSurface(pixels);
    // A change in the player's presented count shows that draw put a picture on the surface.
    const int64_t before = mliState().presented;
    bool blanked = draw();
    // Cleared before unlocking, since the surface may move between locks.
    MLI_SetSurface(nullptr);
    if (mliState().presented != before || blanked) presentMovieRect();
    scrUnlock();
}

void blankRows() {
    withSurface([] {
        mscrBlankOddRows(&mliState().output);
        return true;
    });
}

} // namespace

const MovieState& sfxState() { return gMovie; }

void sfxInit() {
    // Also zeroes the callback and play area, which resetMarks leaves alone.
    std::memset(&gMovie, 0, sizeof gMovie);
    resetMarks();
    const int x = appPlayAreaOriginX(), y = appPlayAreaOriginY();
    rectSet(&gMovie.playArea, x, y, x + APP_PLAY_WIDTH - 1, y + APP_PLAY_HEIGHT - 1);
    MLI_Init();
}

void sfxShutdown() {
    if (gMovie.open) {
        if (gMovie.playing) MLI_StopAudio();
        MLI_Close();
    }
    resetMarks();
    gMovie.callback = nullptr;
    MLI_Shutdown();
}

int sfxOpenMovie(const char* path, int x, int y, int mode) {
    if (gMovie.playing) {
        errDebug("Attempt to open a movie while the current movie is playing!!!");
        return 0;
    }
    if (gMovie.open) {
        errDebug("Attempt to open a movie while not closing the current movie!!!");
        return 0;
    }
    // Assume sound; a silent movie, or no sound device, runs on the system clock.
    MLI_SetClock(MCLOCK_SOUND);
    MLI_SetAudioOn(1);
    if (!MLI_Open(path)) {
        errDebug("Cannot open %s movie", path ? path : "");
        return 0;
    }
    // Without a sound track or an audio device the player times frames by the system clock.
    const bool sound = MLI_HasSound() && engPlatform().audio != nullptr;
    if (!sound) {
        MLI_SetClock(MCLOCK_SYSTEM);
        MLI_SetAudioOn(0);
    }
    const bool own = mode == 1;
    gMovie.mode = mode;
    gMovie.x = x + appPlayAreaOriginX();
    gMovie.y = y + appPlayAreaOriginY();
    gMovie.width = MLI_Width() * (own ? 1 : 2);
    gMovie.height = MLI_Height() * (own ? 1 : 2);
    // Only double size blanks at the first play, since it draws only even rows of the rectangle.
    gMovie.blankOnPlay = own ? 0 : 1;
    // The output screen covers the whole display, whatever its size.
    platform::Display* display = engPlatform().display;
    uint16_t* pixels = scrLock();
    MLI_CreateScreen(pixels, display->width(), display->height(), scrPitchPixels(),
                     own ? MSCR_OWN_SIZE : MSCR_DOUBLE_SIZE);
    MLI_SetRect(gMovie.x, gMovie.y, gMovie.width, gMovie.height);
    MLI_SetSurface(nullptr);
    scrUnlock();
    // An audio failure undoes the open, so no movie is left open.
    if (sound && !MLI_SetupAudio()) {
        errDebug("Audio setup failure during movie open");
        MLI_Close();
        resetMarks();
        return 0;
    }
    gMovie.audioToSetUp = 0;
    gMovie.fps = MLI_FrameRate();
    gMovie.open = 1;
    return 1;
}

void sfxSetMovieRange(int first, int last) {
    // Example: (0, 9) stores 1 and 10. A last of -1 stores 0, which the service step takes as no
    // end frame.
    gMovie.first = first + 1;
    gMovie.last = last + 1;
}

int sfxPlayMovie(int close, int restore, SfxCallback callback) {
    if (!gMovie.open) {
        errDebug("sfxPlayMovie(): no movie is currently open.");
        if (callback) callback(0);
        return 0;
    }
    if (gMovie.playing && !gMovie.paused) {
        errDebug("sfxPlayMovie(): another movie is currently playing. paused=%d playing=%d", gMovie.paused,
                 gMovie.playing);
        return 0;
    }
    gMovie.closeAtEnd = close >= 1 ? 1 : 0;
    gMovie.restoreAtEnd = restore ? 1 : 0;
    gMovie.callback = callback;
    // A paused movie resumes over the stored range, skipping screen set-up, blanking and the
    // read-ahead reset.
    if (gMovie.paused) {
        MLI_SetRange(gMovie.first, gMovie.last);
        MLI_Resume();
        gMovie.paused = 0;
        gMovie.playing = 1;
        return 1;
    }
    // After an end the service step closed the sound output, so a replay sets it up again.
    if (gMovie.audioToSetUp && MLI_HasSound() && engPlatform().audio) {
        if (!MLI_SetupAudio()) return 0;
    }
    gMovie.audioToSetUp = 0;
    MLI_SetupScreen();
    if (gMovie.blankOnPlay) blankRows();
    MLI_SetRange(gMovie.first, gMovie.last);
    MLI_ResetReadAhead();
    MLI_ClearEnded();
    MLI_StartAudio();
    gMovie.playing = 1;
    gMovie.blankOnPlay = 0;
    return 1;
}

void sfxService() {
    if (!gMovie.playing || gMovie.paused) return;
    if (MLI_HasEnded()) {
        MLI_CloseAudio();
        gMovie.audioToSetUp = 1;
        if (gMovie.closeAtEnd) {
            MLI_Close();
            const int restore = gMovie.restoreAtEnd;
            const SfxCallback cb = gMovie.callback;
            // resetMarks clears restoreAtEnd and the callback; both are kept so the repaint and
            // callback below still happen.
            resetMarks();
            gMovie.restoreAtEnd = restore;
            gMovie.callback = cb;
        }
        if (gMovie.restoreAtEnd) scrRepaintPlayArea();
        resetRange();
        gMovie.playing = 0;
        // Last: the callback may open or play the next movie.
        if (SfxCallback cb = gMovie.callback) cb(0);
        return;
    }
    withSurface([] {
        const int shown = MLI_NextFrame();
        // A shown frame at or past the range's last ends play; a last of 0 or less leaves the end
        // to the player.
        if (shown && gMovie.last > 0 && MLI_CurrentFrame() >= gMovie.last) MLI_MarkEnded();
        if (!MLI_HasEnded()) MLI_ReadNext();
        // false: the rectangle is presented only when the player presented a frame.
        return false;
    });
}

int sfxCloseMovie() {
    if (!gMovie.open) return 0;
    if (gMovie.playing) {
        MLI_StopAudio();
        if (gMovie.restoreAtEnd) scrRepaintPlayArea();
        MLI_CloseAudio();
    }
    MLI_Close();
    // Taken before resetMarks and called after it with 1, so the callback sees no movie open.
    const SfxCallback cb = gMovie.callback;
    resetMarks();
    gMovie.callback = nullptr;
    if (cb) cb(1);
    return 1;
}

int sfxPauseMovie(int restore, int notify) {
    if (!gMovie.open || !gMovie.playing) return 0;
    MLI_Pause();
    gMovie.paused = 1;
    if (restore) scrRepaintPlayArea();
    if (notify && gMovie.callback) gMovie.callback(0);
    return 1;
}

int sfxResumeMovie() {
    if (!gMovie.open || !gMovie.paused) return 0;
    MLI_Resume();
    gMovie.paused = 0;
    return 1;
}

void sfxSetMovieVisible(int show) {
    if (!gMovie.open) return;
    MLI_SetPictureOn(show);
    gMovie.hidden = show ? 0 : 1;
    if (!show) scrRepaintPlayArea();
}

int sfxIsMovieOpen() { return gMovie.open; }
int sfxIsMoviePlaying() { return gMovie.playing; }
int sfxMovieFrame() { return gMovie.open ? MLI_CurrentFrame() : 0; }

int sfxShowMovieFrame(int n) {
    if (!gMovie.open) return 0;
    int ok = 0;
    withSurface([&] {
        // n counts from 0 here and from 1 in the player.
        ok = MLI_ShowFrame(n + 1);
        return false;
    });
    return ok;
}

void sfxSetBlankOnPlay(int flag) { gMovie.blankOnPlay = flag ? 1 : 0; }

void sfxBlankInterlace() {
    if (gMovie.open) blankRows();
}
