// MIDI music over our sequencer (platform Audio). The sequencer's end
// callback runs in the mixer's context: it only restarts a looping song or
// posts the end; the song, its resource and the game's callback are finished
// on the main thread by the completion queue's drain.
#include "dvelt/sound/winmush.h"

#include <cstring>
#include <mutex>

#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/res/winio.h"
#include "dvelt/sound/winsndh.h"
#include "dvelt/sound/winsndh_state.h"
#include "platform/audio.h"
#include "platform/audio/sequencer.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr uint32_t kAcquireBoxAfterMs = 2000;
constexpr int kFadeSteps = 10;

struct SongSlot {
    int resource = -1;
    int volume = 0;
    int fade = 0;
    int tempo = 100;
    int spare = 0;
    int32_t loopsLeft = 0;
    MusCallback callback = nullptr;
    bool endPending = false;   // posted to the queue, not yet finished
};

struct MusicState {
    bool initialised = false;
    bool held = false;
    SongSlot slots[MUS_SONGS];
};

MusicState gMus;

platform::Audio* audio() { return engPlatform().audio; }
platform::Sequencer& sequencer() { return audio()->sequencer(); }

bool validSong(int song) { return song >= 0 && song < MUS_SONGS; }

void* songFromFile(const char* path) {
    int32_t size = 0;
    void* block = musLoadFile(path, &size);
    return sndBlockFromBytes(block, size);
}

// Stops a song, gives back its resource and frees its slot; no callback.
void dropSong(int song) {
    SongSlot& slot = gMus.slots[song];
    sequencer().stopSong(song);
    sequencer().uninitSong(song);
    if (slot.resource >= 0) {
        resUnlock(slot.resource, RES_MUSIC);
        resPurge(slot.resource, RES_MUSIC);
    }
    slot = SongSlot{};
}

void onSongDone(int song, void*) {
    if (!validSong(song)) return;
    SongSlot& slot = gMus.slots[song];
    int32_t taken = slot.loopsLeft--;
    if (taken != 0) {
        sequencer().startSong(song);
        return;
    }
    slot.endPending = true;
    sndPostFromMixer(SNDQ_SONG_END, nullptr, song, song, 0);
}

// The main thread's half of a song's end.
void finishSong(int song) {
    if (!gMus.initialised || !validSong(song)) return;
    MusCallback callback;
    {
        Guard g(audio()->mixer().lock());
        SongSlot& slot = gMus.slots[song];
        if (!slot.endPending) return;   // stopped (and maybe reused) meanwhile
        callback = slot.callback;
        slot.callback = nullptr;
        dropSong(song);
    }
    if (callback) callback(song);
}

// Demo data: a song with one empty track, which ends at once, for a song the
// data does not hold.
void* emptySongPlaceholder(int, int32_t* size) {
    static const uint8_t kSong[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                    'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
    void* block = memAlloc(sizeof kSong);
    std::memcpy(block, kSong, sizeof kSong);
    *size = static_cast<int32_t>(sizeof kSong);
    return sndBlockFromBytes(block, *size);
}

} // namespace

void* musLoadFile(const char* path, int32_t* size) {
    int32_t bytes = ioFileSize(path);
    int file = bytes > 0 ? ioOpen(path, IO_READ) : kIoNoFile;
    if (file == kIoNoFile) ERR_FATAL(ERR_FILE_OPEN);
    auto* block = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(bytes)));
    int32_t got = ioRead(file, block, bytes);
    ioClose(file);
    if (got != bytes) {
        memFree(block);
        ERR_FATAL(ERR_FILE_OPEN);
    }
    if (size) *size = bytes;
    return block;
}

int musSongResource(int song) { return validSong(song) ? gMus.slots[song].resource : -1; }

int musInit() {
    if (gMus.initialised) return 1;
    ResTypeReaders readers;
    readers.fromBlock = sndBlockFromBytes;
    readers.fromFile = songFromFile;
    readers.release = sndBlockFree;
    readers.placeholder = emptySongPlaceholder;
    resSetTypeReaders(RES_MUSIC, readers);
    if (sndLoadLibrary() != 0) return 0;
    if (!audio()->openMidi()) {
        sndFreeLibrary();
        return 0;
    }
    sndSetSongFinisher(finishSong);
    audio()->mixer().setAfterMix(sndAfterMix, nullptr);
    for (SongSlot& s : gMus.slots) s = SongSlot{};
    gMus.initialised = true;
    gMus.held = true;
    return 1;
}

void musShutdown() {
    if (!gMus.initialised) return;
    gMus.initialised = false;
    {
        Guard g(audio()->mixer().lock());
        for (int song = 0; song < MUS_SONGS; ++song)
            if (gMus.slots[song].resource >= 0) dropSong(song);
        sequencer().stopAll();
    }
    audio()->closeMidi();
    sndSetSongFinisher(nullptr);
    sndFreeLibrary();
    gMus.held = false;
}

int musPlay(int resource, int volume, int fade, int tempo, int spare, int32_t loops, MusCallback callback) {
    if (!gMus.initialised) return 0;
    if (!gMus.held) return -1;
    auto* block = static_cast<SndBlock*>(resGet(resource, RES_MUSIC));
    if (!block || !block->bytes) return -1;
    Guard g(audio()->mixer().lock());
    int song = sequencer().initSong(block->bytes, static_cast<size_t>(block->size), onSongDone, nullptr);
    if (!validSong(song)) return -1;
    // Tempo and fade are set before the mixer can run a single frame of it.
    if (!sequencer().startSong(song)) {
        sequencer().uninitSong(song);
        return -1;
    }
    resLock(resource, RES_MUSIC);
    if (tempo > 0) sequencer().setTempo(song, tempo);
    sequencer().fade(song, 0, volume, static_cast<uint32_t>(fade < 0 ? 0 : fade), kFadeSteps);
    SongSlot& slot = gMus.slots[song];
    slot = SongSlot{};
    slot.resource = resource;
    slot.volume = volume;
    slot.fade = fade;
    slot.tempo = tempo;
    slot.spare = spare;
    slot.loopsLeft = loops;
    slot.callback = callback;
    return song;
}

int musStop(int song) {
    if (!gMus.initialised || !validSong(song)) return 0;
    Guard g(audio()->mixer().lock());
    if (gMus.slots[song].resource < 0) return 0;
    dropSong(song);
    return 1;
}

int musLendDriver() {
    if (!gMus.initialised || !gMus.held) return 0;
    if (!audio()->releaseMidi()) return 0;
    Guard g(audio()->mixer().lock());
    gMus.held = false;
    return 1;
}

int musRelease() {
    if (!musLendDriver()) return 0;
    Guard g(audio()->mixer().lock());
    for (int song = 0; song < MUS_SONGS; ++song) {
        if (gMus.slots[song].resource < 0) continue;
        sequencer().stopSong(song);
        gMus.slots[song].endPending = false;
    }
    return 1;
}

int musTakeBackDriver() {
    if (!gMus.initialised || gMus.held) return 0;
    sndWaitForDevice([] { return audio()->acquireMidi(); }, kAcquireBoxAfterMs,
                     "Quorvane is unable to resume play because another \napplication is "
                     "playing music. You should press ALT-TAB \nto switch to the other "
                     "application \nand close it.  Then return to Quorvane and press OK.");
    Guard g(audio()->mixer().lock());
    gMus.held = true;
    return 1;
}

int musAcquire() {
    if (!musTakeBackDriver()) return 0;
    Guard g(audio()->mixer().lock());
    // Every slot is freed; the songs stopped on the way out also give back
    // their resources here, so no lock is left behind.
    for (int song = 0; song < MUS_SONGS; ++song)
        if (gMus.slots[song].resource >= 0) dropSong(song);
    return 1;
}
