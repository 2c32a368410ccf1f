#pragma once
// The sound card and the MIDI synthesiser as the engine sees them.
//
// Digital sound and music are mixed by our own mixer (platform/audio/mixer.h)
// and sequenced by our own MIDI sequencer (platform/audio/sequencer.h); a
// backend only decides where the mixed output goes and how time moves:
//  - the SDL backend runs the mixer on SDL's audio thread and synthesises MIDI
//    with FluidSynth, so the mixer's callbacks arrive on that thread;
//  - the headless backend has no device: the mixer and the sequencer advance
//    with the virtual clock whenever pump() runs, so a test knows exactly when
//    a sample, a stream or a song ends, and every refusal can be scripted.
#include <cstdint>
#include <string>

namespace platform {

class Mixer;
class Sequencer;

// Format bits as the sound-system interface passes them: each argument is
// halved towards its floor until the driver supports it.
enum AudioRateBits : uint32_t { AUDIO_RATE_11K = 16, AUDIO_RATE_22K = 32, AUDIO_RATE_44K = 64 };
enum AudioDepthBits : uint32_t { AUDIO_DEPTH_8 = 4, AUDIO_DEPTH_16 = 8 };
enum AudioChannelBits : uint32_t { AUDIO_MONO = 1, AUDIO_STEREO = 2 };
// Capability bit of a digital driver: it can play 16-bit samples.
constexpr uint32_t AUDIO_CAP_16BIT = 2;

struct AudioDriverInfo {
    std::string name;
    uint32_t capabilities = 0;
    uint32_t rateBits = 0;      // supported AudioRateBits, or-ed
    uint32_t depthBits = 0;     // supported AudioDepthBits, or-ed
    uint32_t channelBits = 0;   // supported AudioChannelBits, or-ed
};

int audioRateOfBits(uint32_t rateBits);   // 11025, 22050 or 44100; 0 for anything else

class Audio {
public:
    virtual ~Audio() = default;

    // Digital driver: the first one found, then opened with the chosen format
    // bits. Open starts the mixer; close stops it and frees every voice.
    virtual bool detectDigital(AudioDriverInfo& info) = 0;
    virtual bool openDigital(uint32_t rateBits, uint32_t depthBits, uint32_t channelBits) = 0;
    virtual void closeDigital() = 0;
    // Hand-over of the digital driver to another program and back. Each call
    // is one try: false means "not now", and the engine tries again.
    virtual bool releaseDigital() = 0;
    virtual bool acquireDigital() = 0;
    // Whether the devices go to the other programs while the window is away
    // from the focus, and come back when it returns: a card that one program
    // holds at a time. Where the system mixes every program's sound, they
    // stay ours.
    virtual bool handsOverWhenAway() const = 0;

    // MIDI: the synthesiser behind the sequencer, with the same hand-over.
    virtual bool openMidi() = 0;
    virtual void closeMidi() = 0;
    virtual bool releaseMidi() = 0;
    virtual bool acquireMidi() = 0;

    virtual Mixer& mixer() = 0;
    virtual Sequencer& sequencer() = 0;

    // Called once per main-loop pass. The headless backend runs the mixer up
    // to the virtual clock here (its callbacks then arrive on the caller's
    // thread); the SDL backend mixes on its own thread and does nothing.
    virtual void pump() = 0;
    // Waits between two tries of a driver hand-over: the SDL backend sleeps,
    // the headless backend moves the virtual clock on.
    virtual void waitBeforeRetry(uint32_t ms) = 0;
};

} // namespace platform
