#pragma once
// The movie player: decodes AVI movies through the platform's movie sources
// and keeps picture and sound in step. It decides from the sound clock (or
// the system clock for a silent movie) which frame is due, skips inter frames
// before the next key frame when it falls behind, presents pictures on the
// output screen over the locked display, feeds the movie's sound to the
// mixer and tunes the read-ahead. The movie control layer is its only user.
//
// Frames are numbered from 1.
#include <cstdint>

#include "dvelt/movie/moviescreen.h"

namespace platform {
class MovieSource;
}

enum MovieSlotFlags : uint32_t {
    MSLOT_IN_USE = 0x1,
    MSLOT_VIDEO = 0x2,
    MSLOT_SOUND = 0x4,
    MSLOT_SPRITE = 0x10,
    MSLOT_HIDDEN = 0x20,
    MSLOT_SOUND_STOPPED = 0x40,
    MSLOT_SEQUENTIAL = 0x80,
    MSLOT_SHARED_IMAGE = 0x200,
    MSLOT_SHARED_BUFFER = 0x400,
};

enum MovieClockKind : int32_t { MCLOCK_SOUND = 1, MCLOCK_SYSTEM = 2 };

struct MovieSlot {
    uint32_t flags;
    int32_t listIndex;
    int32_t x, y, width, height;
    int32_t held;              // a read chunk waits to be shown or skipped
    int32_t soundChunk, videoChunk;
    int32_t currentFrame;
    int32_t firstFrame, lastFrame;   // -1: to the end
    int32_t fps;
    platform::MovieSource* source;
    const uint16_t* internal;  // the internal screen: the decoded image's own picture
};

struct MoviePlayerState {
    int32_t initialised;
    MovieSlot slot;
    MovieScreen output;
    int32_t clockKind;
    int32_t clockOffset;       // ms
    int32_t dueFrame;
    int32_t skipLevel, previousSkipLevel;
    int32_t interSinceKey, framesToNextKey;
    int32_t fullRefresh;
    int32_t ended;
    int32_t returnTo;          // after a frame shown on its own: the frame reading goes back to, 0 none
    int32_t audioOn;           // the movie's sound is played
    int32_t readAhead, readAheadMin, readAheadMax;
    int32_t soundSteps;        // due frames the sound service has gone through
    int32_t timing;            // timing started (play running)
    uint32_t startTime;        // system clock at the start of timing, pauses excluded
    uint32_t pausedAt;
    int32_t paused;
    uint32_t soundLastMs, soundLastChange;   // to carry a stalled sound clock on
    int64_t decoded, skipped, keyFrames, interFrames;
    int64_t decodedAtStart;    // `decoded` when timing last started: the log's frame rate counts from there
    int64_t presented, raises, lowers, resyncs;
};

// Read-only view of the player (tests, the control layer).
const MoviePlayerState& mliState();

int MLI_Init();
void MLI_Shutdown();
// Opens the file (a game path) into the slot; 1 on success.
int MLI_Open(const char* path);
void MLI_Close();
// The output screen over a locked surface of width x height (pitch in
// pixels); mode MSCR_OWN_SIZE or MSCR_DOUBLE_SIZE.
int MLI_CreateScreen(uint16_t* surface, int width, int height, int pitch, int mode);
// Points the output screen at the surface again (it moves between locks).
void MLI_SetSurface(uint16_t* surface);
// The movie rectangle on the surface: clip and window of the output screen.
void MLI_SetRect(int x, int y, int width, int height);
void MLI_SetupScreen();
int MLI_SetRange(int first, int last);
int MLI_Seek(int n);
int MLI_ShowFrame(int n);
// 1 when a frame was shown or skipped, 0 when too early (or none is read).
int MLI_NextFrame();
int MLI_ReadNext();
void MLI_Pause();
void MLI_Resume();
// Sound output set-up for the open movie (0 on failure) and its closing.
int MLI_SetupAudio();
void MLI_CloseAudio();
void MLI_StartAudio();
void MLI_StopAudio();
void MLI_ResetReadAhead();
void MLI_MarkEnded();
int MLI_HasEnded();
void MLI_ClearEnded();
int MLI_CurrentFrame();
void MLI_SetAudioOn(int on);
void MLI_SetPictureOn(int on);
void MLI_SetClock(int kind);
int MLI_HasSound();
int MLI_FrameRate();
int MLI_Width();
int MLI_Height();
int MLI_IsOpen();
