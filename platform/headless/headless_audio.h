#pragma once
// The headless sound card: no device. The mixer and the sequencer advance
// with the virtual clock each time pump() (or pumpTo) runs, so a test knows
// exactly when a sample, a stream or a song ends. Every refusal a real driver
// can give is scriptable.
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sequencer.h"
#include "platform/clock.h"

namespace platform {

struct HeadlessAudioScript {
    bool digitalPresent = true;          // a digital driver is found
    AudioDriverInfo driver{"Headless Mixer", AUDIO_CAP_16BIT, AUDIO_RATE_11K | AUDIO_RATE_22K | AUDIO_RATE_44K,
                           AUDIO_DEPTH_8 | AUDIO_DEPTH_16, AUDIO_MONO | AUDIO_STEREO};
    bool digitalOpenFails = false;
    bool midiPresent = true;
    bool midiOpenFails = false;
    // Hand-over: tries refused until the virtual clock reaches these times
    // (another program holding the device), or for this many tries.
    uint32_t digitalBusyUntilMs = 0;
    uint32_t midiBusyUntilMs = 0;
    int digitalReleaseRefusals = 0;      // the next n release tries fail
    int midiReleaseRefusals = 0;
    bool handOverWhenAway = false;       // a card one program holds at a time
};

class HeadlessAudio final : public Audio {
public:
    static constexpr int kDefaultRate = 22050;

    // clock: the virtual clock; advance: how waitBeforeRetry moves it on.
    HeadlessAudio(Clock& clock, std::function<void(uint32_t)> advance, int outputRate = kDefaultRate);

    bool detectDigital(AudioDriverInfo& info) override;
    bool openDigital(uint32_t rateBits, uint32_t depthBits, uint32_t channelBits) override;
    void closeDigital() override;
    bool releaseDigital() override;
    bool acquireDigital() override;
    bool handsOverWhenAway() const override { return script_.handOverWhenAway; }
    bool openMidi() override;
    void closeMidi() override;
    bool releaseMidi() override;
    bool acquireMidi() override;
    Mixer& mixer() override { return mixer_; }
    Sequencer& sequencer() override { return sequencer_; }
    void pump() override;
    void waitBeforeRetry(uint32_t ms) override;

    // Test controls.
    HeadlessAudioScript& script() { return script_; }
    NullSynth& synth() { return synth_; }
    // Runs the mixer up to virtual time `ms` (callbacks on the calling thread,
    // which may be a test's own "audio thread").
    void pumpTo(uint32_t ms);
    // With false, pump() does nothing: a test's own thread runs the mixer
    // with pumpTo, as SDL's audio thread would.
    void setPumpOnPass(bool on) { pumpOnPass_ = on; }
    bool digitalOpen() const { return digitalOpen_; }
    bool midiOpen() const { return midiOpen_; }
    uint32_t openedRateBits() const { return rateBits_; }
    uint32_t openedDepthBits() const { return depthBits_; }
    uint32_t openedChannelBits() const { return channelBits_; }
    int releaseTries() const { return releaseTries_; }
    int acquireTries() const { return acquireTries_; }
    int midiReleaseTries() const { return midiReleaseTries_; }
    int midiAcquireTries() const { return midiAcquireTries_; }

private:
    Clock& clock_;
    std::function<void(uint32_t)> advance_;
    std::recursive_mutex pumping_;   // taken before the mixer's lock
    Mixer mixer_;
    Sequencer sequencer_;
    NullSynth synth_;
    HeadlessAudioScript script_;
    bool digitalOpen_ = false;
    bool midiOpen_ = false;
    bool timeStarted_ = false;
    bool pumpOnPass_ = true;
    uint32_t lastMs_ = 0;
    uint64_t elapsedMs_ = 0;        // since the first pump, across timer wraps
    uint32_t rateBits_ = 0, depthBits_ = 0, channelBits_ = 0;
    int releaseTries_ = 0, acquireTries_ = 0;
    int midiReleaseTries_ = 0, midiAcquireTries_ = 0;
};

} // namespace platform
