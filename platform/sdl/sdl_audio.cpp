#include "platform/sdl/sdl_audio.h"

#include "platform/sdl/sdl_api.h"

#include "platform/log.h"
#include "platform/settings.h"

#include <fstream>

namespace platform {

namespace {

void SDLCALL feed(void* user, Uint8* stream, int len) {
    static_cast<Mixer*>(user)->mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

} // namespace

SdlAudio::SdlAudio(Settings& settings, Log* log)
    : settings_(settings), log_(log), mixer_(kDeviceRate), sequencer_(mixer_) {}

SdlAudio::~SdlAudio() {
    joinPreload();
    closeMidi();
    closeDigital();
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::logLine(const std::string& text) {
    if (log_) log_->write(LogLevel::Warning, text);
}

bool SdlAudio::detectDigital(AudioDriverInfo& info) {
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logLine(std::string("audio: no SDL audio: ") + SDL_GetError());
            return false;
        }
        subsystem_ = true;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    info.name = name ? name : "SDL";
    info.capabilities = AUDIO_CAP_16BIT;
    info.rateBits = AUDIO_RATE_11K | AUDIO_RATE_22K | AUDIO_RATE_44K;
    info.depthBits = AUDIO_DEPTH_8 | AUDIO_DEPTH_16;
    info.channelBits = AUDIO_MONO | AUDIO_STEREO;
    return true;
}

bool SdlAudio::startDevice() {
    if (device_) return true;
    AudioDriverInfo info;
    if (!subsystem_ && !detectDigital(info)) return false;
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = feed;
    want.userdata = &mixer_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        logLine(std::string("audio: cannot open the output device: ") + SDL_GetError());
        return false;
    }
    mixer_.setOutputRate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::stopDeviceIfUnused() {
    if (digitalOpen_ || midiOpen_ || !device_) return;
    SDL_CloseAudioDevice(device_);   // waits for the callback to finish
    device_ = 0;
}

bool SdlAudio::openDigital(uint32_t, uint32_t, uint32_t) {
    // Whatever format the engine chose, the device mixes 16-bit stereo: the
    // mixer converts every voice to it.
    if (digitalOpen_ || !startDevice()) return false;
    digitalOpen_ = true;
    return true;
}

void SdlAudio::closeDigital() {
    if (!digitalOpen_) return;
    mixer_.stopAll();
    digitalOpen_ = false;
    stopDeviceIfUnused();
}

void SdlAudio::preloadMidi() {
    if (preload_.joinable() || midiOpen_) return;
    const std::string path = settings_.getOr("QUORVANE_SOUNDFONT", kDefaultSoundfont);
    preload_ = std::thread([this, path] {
        std::string error;
        const bool loaded = fluid_.open(path, kDeviceRate, &error);
        preloadFinished(loaded, error);
    });
}

// On the preload thread. A music driver opened meanwhile gets the
// synthesizer now, and its held songs start.
void SdlAudio::preloadFinished(bool loaded, const std::string& error) {
    std::lock_guard<std::mutex> lock(preloadLock_);
    preloadDone_ = true;
    preloaded_ = loaded;
    preloadError_ = error;
    if (!midiWaiting_) return;
    midiWaiting_ = false;
    if (loaded) {
        sequencer_.setSynth(&fluid_);
    } else {
        logLine("audio: " + error);   // the songs go on in silence
    }
    sequencer_.hold(false);
}

void SdlAudio::joinPreload() {
    if (preload_.joinable()) preload_.join();
}

bool SdlAudio::openMidi() {
    if (midiOpen_) return false;
    if (!startDevice()) return false;
    bool loaded = false;
    std::string error;
    if (preload_.joinable()) {
        std::unique_lock<std::mutex> lock(preloadLock_);
        // Still loading, at the rate the device runs at: the first picture
        // need not wait for the synthesizer, only the songs do. A soundfont
        // that is not there fails the driver at once, as without a preload.
        const std::string path = settings_.getOr("QUORVANE_SOUNDFONT", kDefaultSoundfont);
        if (!preloadDone_ && mixer_.outputRate() == kDeviceRate && std::ifstream(path, std::ios::binary)) {
            sequencer_.hold(true);
            midiWaiting_ = true;
            midiOpen_ = true;
            return true;
        }
        lock.unlock();
        joinPreload();
        loaded = preloaded_;
        error = preloadError_;
    }
    // The device may run at another rate than the one the synthesizer was
    // loaded for: then it is loaded again for the device's.
    if (!loaded || mixer_.outputRate() != kDeviceRate) {
        const std::string path = settings_.getOr("QUORVANE_SOUNDFONT", kDefaultSoundfont);
        loaded = fluid_.open(path, mixer_.outputRate(), &error);
    }
    if (!loaded) {
        logLine("audio: " + error);
        stopDeviceIfUnused();
        return false;
    }
    sequencer_.setSynth(&fluid_);
    midiOpen_ = true;
    return true;
}

void SdlAudio::closeMidi() {
    if (!midiOpen_) return;
    joinPreload();   // a waiting driver is served (or silenced) by then
    sequencer_.stopAll();
    sequencer_.setSynth(nullptr);
    fluid_.close();
    midiOpen_ = false;
    stopDeviceIfUnused();
}

void SdlAudio::waitBeforeRetry(uint32_t ms) { SDL_Delay(ms); }

} // namespace platform
