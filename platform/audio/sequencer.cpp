/*
 * Plays parsed MIDI songs as the mixer's music source. render advances every playing song by
 * output frames and splits each slice at the next event due in any song, so each event reaches the
 * synth on the frame it falls due; deliver then reports the songs that ended. Public calls take
 * the mixer's recursive lock, while render and deliver take none and rely on being called from the
 * mixer. Each song's state (tick, frames played, volume, fade) lives in songs_, indexed by the
 * handle that initSong returns. dispatchDue marks a song ended once its last event is sent and its
 * tick reaches endTick, and deliver clears that mark and calls onEnd.
 */
#include "platform/audio/sequencer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;
// Microseconds per quarter note; startSong divides this by the file's division when the file fixes
// no tick length. For example, division 480 gives about 1041.7 microseconds per tick.
constexpr uint32_t kDefaultTempo = 500000;   // 120 beats per minute
// The written volume each channel starts with. applyVolume sends it scaled by the song's volume.
constexpr uint8_t kDefaultChannelVolume = 100;

} // namespace

// Only note-ons with nonzero velocity are counted, since velocity 0 means note-off in MIDI.
// Controller 7 keeps the last channel volume sent for the channel in the status byte's low nibble.
void NullSynth::send(uint8_t status, uint8_t data1, uint8_t data2) {
    if ((status & 0xF0) == 0x90 && data2 > 0) ++noteOns_;
    if ((status & 0xF0) == 0xB0 && data1 == 7) volume_[status & 15] = data2;
}

// Registers with the mixer here and unregisters in the destructor. songs_ holds all kSongs slots
// up front, so a handle indexes it directly.
Sequencer::Sequencer(Mixer& mixer) : mixer_(mixer), songs_(kSongs) {
    mixer_.setMusicSource(this);
}

Sequencer::~Sequencer() { mixer_.setMusicSource(nullptr); }

void Sequencer::setSynth(MidiSynth* synth) {
    Guard g(mixer_.lock());
    synth_ = synth;
}

void Sequencer::hold(bool held) {
    Guard g(mixer_.lock());
    held_ = held;
}

void Sequencer::send(uint8_t status, uint8_t d1, uint8_t d2) {
    if (synth_) synth_->send(status, d1, d2);
}

// The file is parsed before the lock is taken, so parsing never holds up mixing. The first unused
// slot is reset and takes the song, which does not play until startSong. Returns -1 on a parse
// failure or when all 32 slots are used.
int Sequencer::initSong(const uint8_t* data, size_t size, SongEndFn onEnd, void* context) {
    MidiSong parsed;
    if (!midiParse(data, size, parsed)) return -1;
    Guard g(mixer_.lock());
    for (int i = 0; i < kSongs; ++i) {
        if (songs_[size_t(i)].used) continue;
        Song& s = songs_[size_t(i)];
        s = Song{};
        s.used = true;
        s.midi = std::move(parsed);
        s.onEnd = onEnd;
        s.context = context;
        return i;
    }
    return -1;
}

// stopSong runs first so any sounding notes are cut, and then the reset frees the slot for
// initSong.
bool Sequencer::uninitSong(int song) {
    Guard g(mixer_.lock());
    if (song < 0 || song >= kSongs || !songs_[size_t(song)].used) return false;
    stopSong(song);
    songs_[size_t(song)] = Song{};
    return true;
}

// Setting appliedVolume to -1 makes the next render resend every channel volume. The tempo comes
// from the file's fixed tick length when one is set; otherwise it starts at the default and later
// tempo events replace it. Volume, fade and tempo percent carry over from before, but the fade's
// clock restarts at frame 0.
bool Sequencer::startSong(int song) {
    Guard g(mixer_.lock());
    if (song < 0 || song >= kSongs || !songs_[size_t(song)].used) return false;
    Song& s = songs_[size_t(song)];
    s.playing = true;
    s.ended = false;
    s.next = 0;
    s.tick = 0.0;
    s.frames = 0;
    s.fadeStartFrame = 0;
    s.appliedVolume = -1;
    s.channelVolume.fill(kDefaultChannelVolume);
    s.usPerTick = s.midi.microsecondsPerTick > 0.0 ? s.midi.microsecondsPerTick
                                                    : double(kDefaultTempo) / s.midi.division;
    return true;
}

// Both controllers go to all 16 channels, followed by the synth's own cut, so no note keeps
// sounding whichever message the synth honours.
void Sequencer::silence(Song& s) {
    for (uint8_t ch = 0; ch < 16; ++ch) {
        send(uint8_t(0xB0 | ch), 123, 0);   // all notes off
        send(uint8_t(0xB0 | ch), 120, 0);   // all sound off
    }
    if (synth_) synth_->allSoundOff();
    s.playing = false;
}

// Clearing ended drops an end not yet delivered, which keeps the stop silent.
bool Sequencer::stopSong(int song) {
    Guard g(mixer_.lock());
    if (song < 0 || song >= kSongs || !songs_[size_t(song)].used) return false;
    Song& s = songs_[size_t(song)];
    if (s.playing) silence(s);
    s.ended = false;
    return true;
}

void Sequencer::stopAll() {
    Guard g(mixer_.lock());
    for (int i = 0; i < kSongs; ++i) stopSong(i);
}

bool Sequencer::isPlaying(int song) {
    Guard g(mixer_.lock());
    return song >= 0 && song < kSongs && songs_[size_t(song)].playing;
}

// Zero or negative percent is refused and values above 1000 are capped. The new percent takes
// effect at once through ticksPerFrame.
bool Sequencer::setTempo(int song, int percent) {
    Guard g(mixer_.lock());
    if (song < 0 || song >= kSongs || !songs_[size_t(song)].used || percent <= 0) return false;
    songs_[size_t(song)].tempoPercent = std::min(percent, 1000);
    return true;
}

// A fade with no steps and no time, so the volume jumps straight to the target.
bool Sequencer::setVolume(int song, int volume) {
    return fade(song, volume, volume, 0, 0);
}

// With no steps or no time the volume is set to `to` at once. Otherwise it starts at `from` and
// applyVolume steps it on from the current frame count.
bool Sequencer::fade(int song, int from, int to, uint32_t ms, int steps) {
    Guard g(mixer_.lock());
    if (song < 0 || song >= kSongs || !songs_[size_t(song)].used) return false;
    Song& s = songs_[size_t(song)];
    s.fadeFrom = std::clamp(from, 0, 127);
    s.fadeTo = std::clamp(to, 0, 127);
    s.fadeSteps = std::max(steps, 0);
    s.fadeMs = ms;
    s.fadeStartFrame = s.frames;
    s.volume = (s.fadeSteps == 0 || ms == 0) ? s.fadeTo : s.fadeFrom;
    s.appliedVolume = -1;
    return true;
}

uint64_t Sequencer::framesPlayed(int song) {
    Guard g(mixer_.lock());
    if (song < 0 || song >= kSongs) return 0;
    return songs_[size_t(song)].frames;
}

// At 22050 Hz, 100 percent and 1041.67 microseconds per tick, a frame lasts 45.35 microseconds and
// advances about 0.0435 ticks. At 200 percent that doubles.
double Sequencer::ticksPerFrame(const Song& s, int rate) const {
    double usPerFrame = 1e6 / rate * (s.tempoPercent / 100.0);
    return usPerFrame / s.usPerTick;
}

// Returns 0 when an event or the end is already due. Otherwise the count is rounded up, so the
// step lands on or just past the target tick: 1 tick at 0.0435 ticks per frame gives 23 frames.
uint64_t Sequencer::framesUntilNext(const Song& s, int rate) const {
    double target = double(s.midi.endTick);
    if (s.next < s.midi.events.size())
        target = std::min(target, double(s.midi.events[s.next].tick));
    double ahead = target - s.tick;
    if (ahead <= 1e-9) return 0;
    return uint64_t(std::ceil(ahead / ticksPerFrame(s, rate) - 1e-9));
}

// Events at or before the current tick are sent, with 1e-9 allowed for double drift. Tempo events
// (status 0xFF) are never sent; they change usPerTick only when the file fixes no tick length.
// Controller 7 is stored as written and sent scaled: 100 at song volume 64 goes out as 50.
void Sequencer::dispatchDue(int index) {
    Song& s = songs_[size_t(index)];
    while (s.next < s.midi.events.size() && double(s.midi.events[s.next].tick) <= s.tick + 1e-9) {
        const MidiEvent& e = s.midi.events[s.next++];
        if (e.status == 0xFF) {
            if (s.midi.microsecondsPerTick <= 0.0) s.usPerTick = double(e.tempo) / s.midi.division;
            continue;
        }
        if ((e.status & 0xF0) == 0xB0 && e.data1 == 7) {
            s.channelVolume[e.status & 15] = e.data2;
            send(e.status, 7, uint8_t(e.data2 * s.volume / 127));
            continue;
        }
        send(e.status, e.data1, e.data2);
    }
    // silence clears playing, so render stops advancing the song, and deliver reports the end
    // after the slice.
    if (s.next >= s.midi.events.size() && s.tick + 1e-9 >= double(s.midi.endTick)) {
        silence(s);
        s.ended = true;
    }
}

// Each step lasts ms/steps, at least 1 ms. From 127 to 0 in 4 steps over 1000 ms, 600 ms elapsed
// gives step 2 and volume 127 - 127*2/4 = 64. Channel volumes are resent only when the volume
// changed.
void Sequencer::applyVolume(Song& s, int rate) {
    if (s.fadeSteps > 0 && s.fadeMs > 0) {
        uint64_t elapsedMs = (s.frames - s.fadeStartFrame) * 1000 / uint64_t(rate);
        uint64_t stepMs = std::max<uint64_t>(1, s.fadeMs / uint32_t(s.fadeSteps));
        int step = int(std::min<uint64_t>(uint64_t(s.fadeSteps), elapsedMs / stepMs));
        s.volume = s.fadeFrom + (s.fadeTo - s.fadeFrom) * step / s.fadeSteps;
    }
    if (s.volume == s.appliedVolume) return;
    s.appliedVolume = s.volume;
    for (uint8_t ch = 0; ch < 16; ++ch)
        send(uint8_t(0xB0 | ch), 7, uint8_t(s.channelVolume[ch] * s.volume / 127));
}

// Each pass sends what is due, narrows step to the nearest next event (at least 1 frame, so the
// loop always moves on), renders step frames at the output offset, and then advances tick and
// frames. With no song playing, the whole remainder is rendered in one go. While held_ is set,
// neither the output nor any position changes.
void Sequencer::render(float* stereo, int frames, int rate) {
    if (held_) return;
    int done = 0;
    while (done < frames) {
        int step = frames - done;
        for (int i = 0; i < kSongs; ++i) {
            Song& s = songs_[size_t(i)];
            if (!s.playing) continue;
            applyVolume(s, rate);
            dispatchDue(i);
            if (!s.playing) continue;
            step = int(std::min<uint64_t>(uint64_t(step), std::max<uint64_t>(1, framesUntilNext(s, rate))));
        }
        if (synth_) synth_->render(stereo + size_t(done) * 2, step, rate);
        for (Song& s : songs_) {
            if (!s.playing) continue;
            s.tick += ticksPerFrame(s, rate) * step;
            s.frames += uint64_t(step);
        }
        done += step;
    }
    // Whatever fell due on the slice's last frame is played now, so a song
    // whose end lies exactly at the slice edge is over with this slice.
    for (int i = 0; i < kSongs; ++i)
        if (songs_[size_t(i)].playing) dispatchDue(i);
}

// The mark is cleared before the callback, so a callback that restarts the song gets a later end
// reported again.
void Sequencer::deliver() {
    for (int i = 0; i < kSongs; ++i) {
        Song& s = songs_[size_t(i)];
        if (!s.ended) continue;
        s.ended = false;
        if (s.onEnd) s.onEnd(i, s.context);
    }
}

} // namespace platform
