#pragma once
// Our software mixer: 32 voices playing samples or streams, PCM queues for
// movie sound and one music source (the MIDI sequencer), mixed into 16-bit
// stereo at the output rate.
//
// Every public call is thread-safe (one recursive lock). mix() runs on the
// audio thread in the SDL backend and on the pumping thread in the headless
// one; it works in slices of at most kSliceFrames and, between slices and
// still under the lock, calls the voice callbacks: a sample's end, a stream
// buffer used up, a stream's end. Callbacks may call back into the mixer
// (add a buffer, stop a voice). A voice whose end is being reported stays
// reserved until its callback returns, so a new sample never takes a voice
// whose previous owner has not yet been told it ended.
//
// Those callbacks must never wait for another thread: every user of the
// mixer would wait with them. What a client has to hand on with a wait (to a
// queue another thread drains) it records in its callback and hands on from
// its after-mix call, which runs on the mixing thread once mix() has let go
// of the lock.
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

constexpr int kMixerVoices = 32;
constexpr int kMixerStreams = 8;
constexpr int kMixerStreamBuffers = 8;
constexpr uint16_t kLoopForever = 0xFFFF;

using SampleDoneFn = void (*)(int voice, void* context);
using BufferUsedFn = void (*)(int stream, int bufferTag, void* context);
using StreamEndFn = void (*)(int stream, void* context);
using AfterMixFn = void (*)(void* context);

// Level per side 0..0x7FFF (0x7FFF = unchanged), pan 0..0xFFFF (0x8000 centre).
struct VoiceLevels {
    uint16_t left = 0x7FFF;
    uint16_t right = 0x7FFF;
    uint16_t pan = 0x8000;
};

struct PcmFormat {
    int rate = 22050;
    int bits = 16;        // 8 (unsigned) or 16 (signed little-endian)
    int channels = 1;     // 1 or 2
};

struct SampleStart {
    const uint8_t* data = nullptr;  // stays valid until the end is reported or the voice stopped
    uint32_t bytes = 0;
    PcmFormat format;
    int rate = 0;                   // playback rate (pitch applied); 0 = the format's rate
    VoiceLevels levels;
    SampleDoneFn onDone = nullptr;
    void* context = nullptr;
    // Keep the voice reserved after its end has been reported, until
    // releaseVoice: the owner hands the end on to another thread and must not
    // see the voice number reused before that thread has heard of it.
    bool holdAfterEnd = false;
};

struct StreamSetup {
    PcmFormat format;
    int rate = 0;
    VoiceLevels levels;
    BufferUsedFn onBufferUsed = nullptr;
    StreamEndFn onEnd = nullptr;
    void* context = nullptr;
    bool holdAfterEnd = false;   // the voice stays reserved until the stream is released
};

enum class VoiceKind : uint8_t { Free, Sample, Stream };

struct VoiceInfo {
    VoiceKind kind = VoiceKind::Free;
    int stream = -1;          // the stream number when kind is Stream
    bool finished = true;     // its last frame has been mixed
};

// Something that renders into the mix (the MIDI sequencer). render adds into
// interleaved stereo floats; deliver reports what happened during the slice.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    virtual void render(float* stereo, int frames, int outputRate) = 0;
    virtual void deliver() = 0;
};

class Mixer {
public:
    static constexpr int kSliceFrames = 256;

    explicit Mixer(int outputRate = 22050);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    std::recursive_mutex& lock() { return lock_; }
    int outputRate() const { return rate_; }
    void setOutputRate(int rate);

    // Samples. startSample returns the voice 0..31 or -1 when none is free or
    // the data is unusable.
    int startSample(const SampleStart& start);
    bool sampleDone(int voice);                 // true once the voice no longer plays
    bool stopVoice(int voice);                  // silent: no callback; false when idle
    bool releaseVoice(int voice);               // frees a held voice whose end was reported
    bool setLoopCount(int voice, uint16_t count);  // extra plays; kLoopForever endless
    bool setLevels(int voice, const VoiceLevels& levels);
    VoiceInfo voiceInfo(int voice);

    // Streams: acquire a slot, queue up to kMixerStreamBuffers buffers,
    // start it on a voice. A buffer used up is reported with its tag and may
    // be added again. A stream that runs dry plays silence until a buffer
    // comes; it ends (onEnd, voice freed, slot kept until released) once
    // finishStream said no more data will come and its last buffer has played.
    int acquireStream(const StreamSetup& setup);   // 0..7 or -1
    bool addBuffer(int stream, const uint8_t* data, uint32_t bytes, int tag);
    int startStream(int stream);                   // the voice, or -1
    bool finishStream(int stream);
    int streamVoice(int stream);
    bool stopStream(int stream);                   // silent
    bool releaseStream(int stream);
    void stopAll();                                // every voice and stream, silent

    // PCM queues, for sound that arrives as decoded blocks (movie audio).
    // playedFrames counts source frames that have gone out: the movie's clock.
    int openPcm(int rate, int channels);           // id, or -1
    bool pushPcm(int id, const int16_t* frames, uint32_t count);
    void pausePcm(int id, bool paused);
    uint64_t pcmPlayedFrames(int id);
    uint32_t pcmQueuedFrames(int id);
    void closePcm(int id);

    void setMusicSource(MusicSource* source);
    // The player's volume in percent (0-100, clamped): digital sound (the
    // voices, streams and PCM queues) and music. Takes effect with the next
    // slice mixed.
    void setMasterLevels(int soundPercent, int musicPercent);
    // While held the card plays silence and nothing moves on: voices,
    // streams, PCM queues and the music keep their place and report no end,
    // and go on from there once released. Time still passes (framesMixed).
    void hold(bool held);

    // Mixes `frames` frames of interleaved 16-bit stereo into out (may be null
    // to advance without keeping the output), then makes the after-mix call.
    // The caller must not hold the lock: the after-mix call may wait.
    void mix(int16_t* out, int frames);
    void setAfterMix(AfterMixFn fn, void* context);
    uint64_t framesMixed();
    // Largest absolute sample value mixed since the last call (for tests and
    // the "is anything audible" checks of the SDL build).
    int takePeak();

private:
    struct Voice;
    struct Stream;
    struct Pcm;
    struct Event {
        enum Kind : uint8_t { SampleDone, BufferUsed } kind;
        int voice;
        int stream;
        int tag;
    };

    void mixSlice(int frames);
    bool settleVoice(int v);
    void mixVoice(int v, int frames);
    void mixPcm(Pcm& pcm, int frames);
    void deliverEvents();
    void freeVoice(int v);
    int findFreeVoice() const;

    std::recursive_mutex lock_;
    int rate_;
    std::vector<Voice> voices_;
    std::vector<Stream> streams_;
    std::vector<Pcm> pcms_;
    std::vector<Event> events_;
    std::vector<int32_t> accum_;
    std::vector<float> music_;
    MusicSource* musicSource_ = nullptr;
    int soundPercent_ = 100;
    int musicPercent_ = 100;
    AfterMixFn afterMix_ = nullptr;
    void* afterMixContext_ = nullptr;
    uint64_t mixed_ = 0;
    int peak_ = 0;
    bool delivering_ = false;
    bool held_ = false;
};

} // namespace platform
