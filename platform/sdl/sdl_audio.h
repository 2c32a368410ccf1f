#pragma once
// The real sound card through SDL2: one output device, 16-bit stereo, whose
// callback runs our mixer on SDL's audio thread (the "library's own
// context" of the engine's sound code). MIDI is synthesised by FluidSynth
// into the same mix. Nothing else in the program sees SDL's audio API.
#include <cstdint>
#include <string>
#include <mutex>
#include <thread>

#include "platform/audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sequencer.h"
#include "platform/sdl/fluid_synth.h"

namespace platform {

class Settings;
class Log;

class SdlAudio final : public Audio {
public:
    static constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    static constexpr int kDeviceRate = 44100;

    SdlAudio(Settings& settings, Log* log);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Starts loading the synthesizer and its soundfont (most of a second)
    // on a thread of its own, so the program can open its window meanwhile.
    // Called once, before openMidi, which then does not wait for it: songs
    // are held until it is loaded (silent if it cannot be).
    void preloadMidi();

    bool detectDigital(AudioDriverInfo& info) override;
    bool openDigital(uint32_t rateBits, uint32_t depthBits, uint32_t channelBits) override;
    void closeDigital() override;
    bool releaseDigital() override { return true; }
    bool acquireDigital() override { return true; }
    // SDL's output goes to the system's sound server, which mixes every
    // program's sound: nothing needs the device we play on.
    bool handsOverWhenAway() const override { return false; }
    bool openMidi() override;
    void closeMidi() override;
    bool releaseMidi() override { return true; }
    bool acquireMidi() override { return true; }
    Mixer& mixer() override { return mixer_; }
    Sequencer& sequencer() override { return sequencer_; }
    void pump() override {}
    void waitBeforeRetry(uint32_t ms) override;

private:
    bool startDevice();
    void stopDeviceIfUnused();
    void logLine(const std::string& text);

    Settings& settings_;
    Log* log_;
    Mixer mixer_;
    Sequencer sequencer_;
    FluidSynthOut fluid_;
    void preloadFinished(bool loaded, const std::string& error);
    void joinPreload();

    std::thread preload_;
    // Guarded by preloadLock_ (taken before the mixer's lock, never after):
    std::mutex preloadLock_;
    bool preloadDone_ = false;
    bool preloaded_ = false;
    std::string preloadError_;
    bool midiWaiting_ = false;        // open, songs held until the preload ends
    bool subsystem_ = false;
    uint32_t device_ = 0;
    bool digitalOpen_ = false;
    bool midiOpen_ = false;
};

} // namespace platform
