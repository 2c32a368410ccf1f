/*
 * Turns MIDI channel messages into stereo float audio through a FluidSynth synth that open builds
 * and close frees; send, render and allSoundOff do nothing while no synth exists. open checks the
 * soundfont file, loads the FluidSynth library, makes settings at the given rate, then the synth
 * and the soundfont, and any failure leaves both handles null. render adds its output into the
 * caller's buffer.
 */
#include "platform/sdl/fluid_synth.h"

#include "platform/sdl/fluid_api.h"

#include <algorithm>
#include <fstream>

namespace platform {

FluidSynthOut::~FluidSynthOut() { close(); }

bool FluidSynthOut::open(const std::string& soundfontPath, int rate, std::string* error) {
    // Reopening, for example at another rate, first drops the previous synth and settings.
    close();
    // Checked before the library loads, so a missing file gets its own message.
    if (!std::ifstream(soundfontPath, std::ios::binary)) {
        if (error) *error = "soundfont not found: " + soundfontPath;
        return false;
    }
    if (!fluidLoad(error)) return false;
    // FluidSynth's own chatter would fill the log on every start.
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    settings_ = new_fluid_settings();
    if (!settings_) {
        if (error) *error = "FluidSynth settings cannot be made";
        return false;
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", double(rate));
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);   // the mixer's lock guards it
    synth_ = new_fluid_synth(settings_);
    // The 1 asks FluidSynth to reset the channel presets to the newly loaded soundfont.
    if (!synth_ || fluid_synth_sfload(synth_, soundfontPath.c_str(), 1) == FLUID_FAILED) {
        if (error) *error = "FluidSynth cannot load " + soundfontPath;
        // Frees the settings too, so a failed soundfont leaves no half-built synth behind.
        close();
        return false;
    }
    return true;
}

void FluidSynthOut::close() {
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
    synth_ = nullptr;
    settings_ = nullptr;
}

void FluidSynthOut::send(uint8_t status, uint8_t d1, uint8_t d2) {
    if (!synth_) return;
    // The low nibble is the channel (0 to 15) and the high nibble picks the message kind.
    int ch = status & 15;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, ch, d1); break;
    case 0x90:
        // A note-on with velocity 0 is treated as a note-off.
        if (d2 == 0) fluid_synth_noteoff(synth_, ch, d1);
        else fluid_synth_noteon(synth_, ch, d1, d2);
        break;
    case 0xA0: fluid_synth_key_pressure(synth_, ch, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth_, ch, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth_, ch, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, ch, d1); break;
    // Two 7-bit bytes, low first, make the 14-bit bend: d1=0, d2=64 gives 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth_, ch, d1 | (d2 << 7)); break;
    default: break;
    }
}

void FluidSynthOut::render(float* stereo, int frames, int) {
    if (!synth_ || frames <= 0) return;
    // The buffers are kept between calls and only regrow when a block is larger than any before.
    left_.assign(size_t(frames), 0.0f);
    right_.assign(size_t(frames), 0.0f);
    fluid_synth_write_float(synth_, frames, left_.data(), 0, 1, right_.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        // The output is interleaved and added rather than stored, so sound already mixed into the
        // buffer stays.
        stereo[2 * i] += left_[size_t(i)];
        stereo[2 * i + 1] += right_[size_t(i)];
    }
}

void FluidSynthOut::allSoundOff() {
    // A channel of -1 silences every channel at once.
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

} // namespace platform
