#pragma once
// Digital sound: sound resources played from memory as samples, numbered WAV
// files streamed from disc, on the 32 channels of our mixer (platform Audio).
//
// Threads: the mixer reports a sample's end, a used-up stream buffer and a
// stream's end from its own context (SDL's audio thread in the real build).
// Those reports never call the game: they go through the completion queue,
// which the main loop drains (sndService). Resources are unlocked and files
// read and closed on the main thread only.
#include <cstdint>

using SndCallback = void (*)(int channel);

constexpr int SND_CHANNELS = 32;
constexpr int SND_STREAMS = 8;
constexpr int SND_STREAM_BUFFERS = 8;
constexpr int SND_BUFFER_BYTES = 32768;
constexpr int SND_QUEUE_SIZE = 32;
constexpr int SND_EXTRA_NOT_SET = 444;     // "skipbuf.ini" has no ExtraBuffers
constexpr uint16_t SND_LOOP_FOREVER = 0xFFFF;

// What plays on each channel: the resource number of a sample, the file
// number of a stream, -1 when free. The game reads it to see whether its
// sound still plays.
int sndChannelId(int channel);

// The sound-system interface: counted loading of the library (our mixer
// behind the platform's Audio part); non-zero when it cannot be had.
int sndLoadLibrary();
void sndFreeLibrary();

// 1 on success, 0 when sound cannot be used.
int sndInit(int rateBits, int depthBits, int channelBits, int options);
void sndShutdown();
int sndPlay(int resource, int volume, int pitch, int pan, SndCallback callback);      // channel or -1
int sndStream(int fileNumber, int volume, int pitch, int pan, SndCallback callback);  // channel or -1
void sndStop(int channel);
int sndIsPlaying(int channel);
void sndSetLoops(int channel, int count);   // extra plays; 0 = endless
void sndService();         // main-loop step: calls the queued completion callbacks
// Another program gets the device: every channel is stopped, silently.
int sndReleaseDriver();
// The device back (the "Stop" box while another program keeps it); every
// channel is free.
int sndAcquireDriver();
// The window away from the focus on a card one program holds at a time:
// the device is lent to the other programs and taken back, while the held
// mixer keeps every channel where it was and reports nothing finished.
// 0 when the game already gave the device away (sndReleaseDriver): it is
// not lent again, and sndAcquireDriver, not sndTakeBackDriver, brings it back.
int sndLendDriver();
int sndTakeBackDriver();

// ---- shared with the MIDI music and for tests --------------------------------

// Rate for pitch 0..127 (64 = recorded rate, 0 = half, 127 nearly double).
int sndPitchRate(int rate, int pitch);

// Retries `acquire` until the device is ours again. Once `boxAfterMs` have
// passed, a "Stop" box with `text` tells the player who holds it, again every
// two seconds while it stays taken.
void sndWaitForDevice(bool (*acquire)(), uint32_t boxAfterMs, const char* text);

// The loaded form of sound and song resources: the bytes and their count.
struct SndBlock {
    int32_t size;
    uint8_t* bytes;
};
void* sndBlockFromBytes(void* block, int32_t size);   // takes the block
void sndBlockFree(void* block);

// The header of a WAV image. The data tag is looked for from byte 36 within
// the next 100 bytes; the data length is cut to what the image holds.
struct SndWaveInfo {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int32_t dataOffset = 0;
    int32_t dataLength = 0;
};
int sndParseWave(const uint8_t* bytes, int32_t size, SndWaveInfo* info);   // 1 or 0

// Completion queue. kind says what the main thread finishes before the
// callback is called (unlock a sample's resource, close a stream, finish a
// song); posting never runs game code.
enum SndQueueKind : int { SNDQ_SAMPLE_END = 0, SNDQ_STREAM_END = 1, SNDQ_SONG_END = 2, SNDQ_PLAIN = 3 };
using SndFinisher = void (*)(int arg);
// Off the main thread it may wait for room: never call it under the mixer's lock.
void sndPost(int kind, SndCallback callback, int channel, int arg);
void sndSetSongFinisher(SndFinisher finisher);   // the MIDI music's song end
int sndQueuePending();
// How long a poster waits for a free slot of a full queue (2000 ms); tests shorten it.
void sndSetQueueWaitMs(uint32_t ms);
// ExtraBuffers as read from "skipbuf.ini" or chosen by the driver's name.
int sndExtraBuffers();
// Whether the game may run from this thread (sndInit's thread).
int sndOnMainThread();
