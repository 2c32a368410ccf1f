#pragma once
// Our MIDI sequencer: up to 32 songs played from memory, each with a tempo
// (percent of the file's own), a volume with fade and an end callback. It
// advances by output frames inside the mixer, so a song's end is known from
// the sequence itself (its last end-of-track), never guessed from the synth.
//
// Every public call takes the mixer's lock. The end callback is called after
// the slice in which the song ended, still under that lock, on the mixing
// thread; it may restart the song.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/midi_file.h"
#include "platform/audio/mixer.h"

namespace platform {

// What turns MIDI messages into sound. render adds into interleaved stereo.
class MidiSynth {
public:
    virtual ~MidiSynth() = default;
    virtual void send(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    virtual void render(float* stereo, int frames, int rate) = 0;
    virtual void allSoundOff() = 0;
};

// A synthesiser that makes no sound and remembers what it was told.
class NullSynth final : public MidiSynth {
public:
    void send(uint8_t status, uint8_t data1, uint8_t data2) override;
    void render(float*, int, int) override {}
    void allSoundOff() override { ++silenced_; }

    int noteOns() const { return noteOns_; }
    int channelVolume(int channel) const { return volume_[size_t(channel & 15)]; }
    int silenced() const { return silenced_; }

private:
    int noteOns_ = 0;
    int silenced_ = 0;
    std::array<int, 16> volume_{};
};

using SongEndFn = void (*)(int song, void* context);

class Sequencer final : public MusicSource {
public:
    static constexpr int kSongs = 32;

    explicit Sequencer(Mixer& mixer);
    ~Sequencer() override;

    void setSynth(MidiSynth* synth);   // null: songs advance in silence
    // While held, songs keep their place and send nothing: the synthesiser
    // that will voice them is still loading, and a song started meanwhile
    // begins, from its first event, once it is released.
    void hold(bool held);

    int initSong(const uint8_t* data, size_t size, SongEndFn onEnd, void* context);  // handle or -1
    bool uninitSong(int song);
    bool startSong(int song);          // from the beginning
    bool stopSong(int song);           // silent: no callback
    void stopAll();
    bool isPlaying(int song);
    bool setTempo(int song, int percent);      // 100 = as written
    bool setVolume(int song, int volume);      // 0..127
    // Volume from `from` to `to` in `steps` equal steps over `ms` milliseconds.
    bool fade(int song, int from, int to, uint32_t ms, int steps);
    uint64_t framesPlayed(int song);   // since the last start

    void render(float* stereo, int frames, int outputRate) override;
    void deliver() override;

private:
    struct Song {
        bool used = false;
        bool playing = false;
        bool ended = false;         // end reached, callback not yet called
        MidiSong midi;
        SongEndFn onEnd = nullptr;
        void* context = nullptr;
        size_t next = 0;            // next event to play
        double tick = 0.0;
        double usPerTick = 0.0;
        int tempoPercent = 100;
        uint64_t frames = 0;
        int volume = 127;
        int fadeFrom = 127, fadeTo = 127, fadeSteps = 0;
        uint32_t fadeMs = 0;
        uint64_t fadeStartFrame = 0;
        int appliedVolume = -1;
        std::array<uint8_t, 16> channelVolume{};
    };

    double ticksPerFrame(const Song& s, int rate) const;
    uint64_t framesUntilNext(const Song& s, int rate) const;
    void dispatchDue(int index);
    void applyVolume(Song& s, int rate);
    void silence(Song& s);
    void send(uint8_t status, uint8_t d1, uint8_t d2);

    Mixer& mixer_;
    MidiSynth* synth_ = nullptr;
    bool held_ = false;
    std::vector<Song> songs_;
};

} // namespace platform
