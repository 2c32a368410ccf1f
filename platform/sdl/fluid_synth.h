#pragma once
// MIDI synthesis with FluidSynth and a General MIDI soundfont. The sequencer
// decides what plays and when; this only turns its messages into sound.
#include <string>
#include <vector>

#include "platform/audio/sequencer.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace platform {

class FluidSynthOut final : public MidiSynth {
public:
    FluidSynthOut() = default;
    FluidSynthOut(const FluidSynthOut&) = delete;
    FluidSynthOut& operator=(const FluidSynthOut&) = delete;
    ~FluidSynthOut() override;

    // Loads the soundfont; false (with the reason logged by the caller) when
    // FluidSynth or the soundfont cannot be had.
    bool open(const std::string& soundfontPath, int rate, std::string* error);
    void close();

    void send(uint8_t status, uint8_t data1, uint8_t data2) override;
    void render(float* stereo, int frames, int rate) override;
    void allSoundOff() override;

private:
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    std::vector<float> left_, right_;
};

} // namespace platform
