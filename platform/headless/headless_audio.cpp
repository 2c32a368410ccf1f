#include "platform/headless/headless_audio.h"

#include <algorithm>

namespace platform {

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}

HeadlessAudio::HeadlessAudio(Clock& clock, std::function<void(uint32_t)> advance, int outputRate)
    : clock_(clock), advance_(std::move(advance)), mixer_(outputRate), sequencer_(mixer_) {}

bool HeadlessAudio::detectDigital(AudioDriverInfo& info) {
    if (!script_.digitalPresent) return false;
    info = script_.driver;
    return true;
}

bool HeadlessAudio::openDigital(uint32_t rateBits, uint32_t depthBits, uint32_t channelBits) {
    if (!script_.digitalPresent || script_.digitalOpenFails || digitalOpen_) return false;
    if (!(script_.driver.rateBits & rateBits) || !(script_.driver.depthBits & depthBits) ||
        !(script_.driver.channelBits & channelBits))
        return false;
    Guard g(mixer_.lock());
    if (!midiOpen_) {
        lastMs_ = clock_.milliseconds();
        timeStarted_ = true;
    }
    rateBits_ = rateBits;
    depthBits_ = depthBits;
    channelBits_ = channelBits;
    digitalOpen_ = true;
    return true;
}

void HeadlessAudio::closeDigital() {
    Guard g(mixer_.lock());
    if (!digitalOpen_) return;
    mixer_.stopAll();
    digitalOpen_ = false;
}

bool HeadlessAudio::releaseDigital() {
    ++releaseTries_;
    if (script_.digitalReleaseRefusals > 0) {
        --script_.digitalReleaseRefusals;
        return false;
    }
    return true;
}

bool HeadlessAudio::acquireDigital() {
    ++acquireTries_;
    return clock_.milliseconds() >= script_.digitalBusyUntilMs;
}

bool HeadlessAudio::openMidi() {
    if (!script_.midiPresent || script_.midiOpenFails || midiOpen_) return false;
    Guard g(mixer_.lock());
    if (!digitalOpen_) {
        lastMs_ = clock_.milliseconds();
        timeStarted_ = true;
    }
    sequencer_.setSynth(&synth_);
    midiOpen_ = true;
    return true;
}

void HeadlessAudio::closeMidi() {
    Guard g(mixer_.lock());
    if (!midiOpen_) return;
    sequencer_.stopAll();
    sequencer_.setSynth(nullptr);
    midiOpen_ = false;
}

bool HeadlessAudio::releaseMidi() {
    ++midiReleaseTries_;
    if (script_.midiReleaseRefusals > 0) {
        --script_.midiReleaseRefusals;
        return false;
    }
    return true;
}

bool HeadlessAudio::acquireMidi() {
    ++midiAcquireTries_;
    return clock_.milliseconds() >= script_.midiBusyUntilMs;
}

void HeadlessAudio::pump() {
    if (pumpOnPass_) pumpTo(clock_.milliseconds());
}

void HeadlessAudio::pumpTo(uint32_t ms) {
    // One pumper at a time. The mixer's lock is held only to read the time
    // and inside mix(): its after-mix call may wait for the main thread,
    // which must still be able to use the mixer meanwhile.
    std::lock_guard<std::recursive_mutex> pumping(pumping_);
    uint64_t target;
    {
        Guard g(mixer_.lock());
        if (!timeStarted_ || (!digitalOpen_ && !midiOpen_)) {
            lastMs_ = ms;
            timeStarted_ = true;
            return;
        }
        // The unsigned difference is safe across a timer wrap; a clock a test
        // set back is no progress (the mixer never runs backwards).
        uint32_t step = uint32_t(ms - lastMs_);
        if (step < 0x80000000u) elapsedMs_ += step;
        lastMs_ = ms;
        target = elapsedMs_ * uint64_t(mixer_.outputRate()) / 1000;
    }
    while (true) {
        uint64_t done = mixer_.framesMixed();
        if (done >= target) break;
        mixer_.mix(nullptr, int(std::min<uint64_t>(target - done, 1u << 16)));
        if (mixer_.framesMixed() == done) break;   // called from inside a mixer callback
    }
}

void HeadlessAudio::waitBeforeRetry(uint32_t ms) {
    if (advance_) advance_(ms);
}

} // namespace platform
