/*
 * Mixes sound in software from a fixed pool of voices and a growing list of PCM feeds. Each voice
 * plays either a sample or the buffer queue of a stream, with linear interpolation stepped in
 * 16.16 fixed point. PCM feeds repeat or drop whole frames to match the output rate, and an
 * optional music source adds float output on top. mix() works in slices: each slice is summed in
 * 32 bits, scaled by the master levels and clipped to 16 bits. Then the events gathered during the
 * slice (sample ends, used buffers, stream ends) reach their callbacks. Every public call takes
 * the recursive lock, so a callback may call back into the mixer.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

// Bytes per frame: 16-bit stereo is 4, 8-bit mono is 1.
int frameBytes(const PcmFormat& f) { return (f.bits / 8) * f.channels; }

bool usableFormat(const PcmFormat& f) {
    return (f.bits == 8 || f.bits == 16) && (f.channels == 1 || f.channels == 2) && f.rate > 0;
}

// Keeps every play and output rate within 1000..192000, which bounds each voice's 16.16 step and
// keeps the division by rate_ away from zero.
int clampRate(int rate) { return std::clamp(rate, kMinRate, kMaxRate); }

// Reads one channel of frame i as a signed 16-bit value.
inline int32_t readSample(const uint8_t* data, const PcmFormat& f, uint32_t frame, int channel) {
    // 16-bit data is little-endian signed. 8-bit data is unsigned, centred on 128 and widened to
    // 16 bits: 0x80 reads as 0, 0xFF as 32512.
    if (f.bits == 16) {
        const uint8_t* p = data + (size_t(frame) * f.channels + channel) * 2;
        return int16_t(uint16_t(p[0] | (p[1] << 8)));
    }
    const uint8_t* p = data + size_t(frame) * f.channels + channel;
    return (int32_t(*p) - 128) << 8;
}

// Q15 gains for the two sides from the per-side level and the pan.
void gainsOf(const VoiceLevels& lv, int32_t& gl, int32_t& gr) {
    // Pan 0x8000 is the centre, with both sides at full. Below it the right side fades (0x4000
    // gives 16384); above it the left side fades, down to 0 at 0xFFFF.
    int32_t panL = lv.pan <= 0x8000 ? 32768 : int32_t((0xFFFFu - lv.pan) * 32768u / 0x7FFFu);
    int32_t panR = lv.pan >= 0x8000 ? 32768 : int32_t(uint32_t(lv.pan) * 32768u / 0x8000u);
    int32_t l = std::min<int32_t>(lv.left, 0x7FFF) + 1;   // 0x7FFF -> 32768 = 1.0
    int32_t r = std::min<int32_t>(lv.right, 0x7FFF) + 1;
    gl = int32_t((int64_t(l) * panL) >> 15);
    gr = int32_t((int64_t(r) * panR) >> 15);
    // A zero level silences its side outright; the +1 above would otherwise leave a gain of
    // 1/32768.
    if (lv.left == 0) gl = 0;
    if (lv.right == 0) gr = 0;
}

} // namespace

// pos and step are in source frames, 16.16 fixed point, with step = playRate / output rate. For
// example, 22050 Hz on a 44100 Hz output gives 0x8000, half a source frame per output frame.
struct Mixer::Voice {
    VoiceKind kind = VoiceKind::Free;
    bool finished = false;      // last frame mixed; its end not yet fully reported
    const uint8_t* data = nullptr;
    uint32_t frames = 0;
    PcmFormat format;
    int playRate = 0;
    uint64_t pos = 0;           // 16.16 source frames
    uint32_t step = 0x10000;
    uint16_t loops = 0;
    int32_t gainL = 32768, gainR = 32768;
    SampleDoneFn onDone = nullptr;
    void* context = nullptr;
    int stream = -1;
    // Keeps a finished voice allocated after its end is reported, until releaseVoice or a stop
    // frees it.
    bool hold = false;
};

// The mixer keeps only pointers to the caller's buffers. The voice always plays the front buffer,
// and each buffer's tag is reported once its frames have been played.
struct Mixer::Stream {
    struct Buffer {
        const uint8_t* data;
        uint32_t frames;
        int tag;
    };
    bool acquired = false;
    bool started = false;
    // Set by finishStream; the end is reported only after this and a dry queue, and endReported
    // makes sure it is reported once.
    bool noMoreData = false;
    bool endReported = false;
    StreamSetup setup;
    int voice = -1;
    std::vector<Buffer> queue;  // front = playing
};

// Interleaved 16-bit frames. Frames before readFrame are already played and are dropped as pushPcm
// compacts the buffer; played counts every frame consumed since the feed was opened.
struct Mixer::Pcm {
    bool open = false;
    bool paused = false;
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> data;
    size_t readFrame = 0;
    uint64_t pos = 0;           // 16.16 fraction within the current frame
    uint64_t played = 0;
};

Mixer::Mixer(int outputRate)
    : rate_(clampRate(outputRate)), voices_(kMixerVoices), streams_(kMixerStreams) {}

Mixer::~Mixer() = default;

void Mixer::setOutputRate(int rate) {
    Guard g(lock_);
    rate_ = clampRate(rate);
    // Each voice keeps its own play rate and only its step is recomputed, so pitch stays the same
    // at the new output rate.
    for (Voice& v : voices_)
        if (v.kind != VoiceKind::Free) v.step = uint32_t((uint64_t(v.playRate) << 16) / rate_);
}

int Mixer::findFreeVoice() const {
    for (int i = 0; i < kMixerVoices; ++i)
        if (voices_[i].kind == VoiceKind::Free) return i;
    return -1;
}

// Resetting to the default makes the voice Free and clears its callback, stream link and hold.
void Mixer::freeVoice(int v) { voices_[v] = Voice{}; }

int Mixer::startSample(const SampleStart& s) {
    Guard g(lock_);
    if (!s.data || !usableFormat(s.format)) return -1;
    // Bytes that do not fill a frame are ignored; for example, 1001 bytes of 16-bit stereo are 250
    // frames.
    uint32_t frames = s.bytes / uint32_t(frameBytes(s.format));
    if (frames == 0) return -1;
    int v = findFreeVoice();
    if (v < 0) return -1;
    Voice& voice = voices_[v];
    voice = Voice{};
    voice.kind = VoiceKind::Sample;
    voice.data = s.data;
    voice.frames = frames;
    voice.format = s.format;
    // A rate of 0 plays at the format's own rate.
    voice.playRate = clampRate(s.rate ? s.rate : s.format.rate);
    voice.step = uint32_t((uint64_t(voice.playRate) << 16) / rate_);
    gainsOf(s.levels, voice.gainL, voice.gainR);
    voice.onDone = s.onDone;
    voice.context = s.context;
    voice.hold = s.holdAfterEnd;
    return v;
}

bool Mixer::sampleDone(int v) {
    Guard g(lock_);
    if (v < 0 || v >= kMixerVoices) return true;
    // Ids out of range and free voices count as done, so a caller polling a voice that was already
    // freed stops waiting.
    return voices_[v].kind == VoiceKind::Free || voices_[v].finished;
}

bool Mixer::stopVoice(int v) {
    Guard g(lock_);
    if (v < 0 || v >= kMixerVoices || voices_[v].kind == VoiceKind::Free) return false;
    // Stopping a stream's voice detaches it and drops the queue without BufferUsed reports, so the
    // stream can be refilled and started again.
    if (voices_[v].kind == VoiceKind::Stream) {
        Stream& s = streams_[voices_[v].stream];
        s.voice = -1;
        s.started = false;
        s.queue.clear();
    }
    freeVoice(v);
    return true;
}

bool Mixer::releaseVoice(int v) {
    Guard g(lock_);
    // Only a finished voice can be released, which is how a held voice is let go after its end.
    if (v < 0 || v >= kMixerVoices || voices_[v].kind == VoiceKind::Free || !voices_[v].finished)
        return false;
    if (voices_[v].kind == VoiceKind::Stream) {
        Stream& s = streams_[voices_[v].stream];
        if (s.voice == v) s.voice = -1;
        s.started = false;
    }
    freeVoice(v);
    return true;
}

bool Mixer::setLoopCount(int v, uint16_t count) {
    Guard g(lock_);
    if (v < 0 || v >= kMixerVoices || voices_[v].kind == VoiceKind::Free) return false;
    // The number of extra passes after the current one; settleVoice counts it down at each wrap,
    // except for kLoopForever.
    voices_[v].loops = count;
    return true;
}

bool Mixer::setLevels(int v, const VoiceLevels& levels) {
    Guard g(lock_);
    if (v < 0 || v >= kMixerVoices || voices_[v].kind == VoiceKind::Free) return false;
    gainsOf(levels, voices_[v].gainL, voices_[v].gainR);
    return true;
}

VoiceInfo Mixer::voiceInfo(int v) {
    Guard g(lock_);
    VoiceInfo info;
    if (v < 0 || v >= kMixerVoices) return info;
    info.kind = voices_[v].kind;
    info.stream = voices_[v].stream;
    info.finished = voices_[v].kind == VoiceKind::Free || voices_[v].finished;
    return info;
}

int Mixer::acquireStream(const StreamSetup& setup) {
    Guard g(lock_);
    if (!usableFormat(setup.format)) return -1;
    for (int i = 0; i < kMixerStreams; ++i) {
        if (streams_[i].acquired) continue;
        streams_[i] = Stream{};
        streams_[i].acquired = true;
        streams_[i].setup = setup;
        // The queue is never allowed past kMixerStreamBuffers, so with this reserve addBuffer
        // never reallocates under the lock.
        streams_[i].queue.reserve(kMixerStreamBuffers);
        return i;
    }
    return -1;
}

bool Mixer::addBuffer(int s, const uint8_t* data, uint32_t bytes, int tag) {
    Guard g(lock_);
    if (s < 0 || s >= kMixerStreams || !streams_[s].acquired || !data) return false;
    Stream& st = streams_[s];
    uint32_t frames = bytes / uint32_t(frameBytes(st.setup.format));
    // A full queue is refused; room frees up as BufferUsed reports come in.
    if (frames == 0 || st.queue.size() >= size_t(kMixerStreamBuffers)) return false;
    st.queue.push_back({data, frames, tag});
    // settleVoice left a dry voice finished with pos 0. Pointing it at the new front lets the next
    // slice mix it, and the end check in deliverEvents no longer matches.
    if (st.voice >= 0 && voices_[st.voice].finished) {
        // Refilled after running dry: carry on rather than end.
        Voice& v = voices_[st.voice];
        v.finished = false;
        v.data = st.queue.front().data;
        v.frames = st.queue.front().frames;
        v.pos = 0;
    }
    return true;
}

int Mixer::startStream(int s) {
    Guard g(lock_);
    // A stream plays on one voice at a time and needs at least one queued buffer to start.
    if (s < 0 || s >= kMixerStreams || !streams_[s].acquired || streams_[s].started) return -1;
    Stream& st = streams_[s];
    if (st.queue.empty()) return -1;
    int v = findFreeVoice();
    if (v < 0) return -1;
    Voice& voice = voices_[v];
    voice = Voice{};
    voice.kind = VoiceKind::Stream;
    voice.stream = s;
    voice.format = st.setup.format;
    voice.playRate = clampRate(st.setup.rate ? st.setup.rate : st.setup.format.rate);
    voice.step = uint32_t((uint64_t(voice.playRate) << 16) / rate_);
    gainsOf(st.setup.levels, voice.gainL, voice.gainR);
    voice.data = st.queue.front().data;
    voice.frames = st.queue.front().frames;
    voice.hold = st.setup.holdAfterEnd;
    st.voice = v;
    st.started = true;
    return v;
}

bool Mixer::finishStream(int s) {
    Guard g(lock_);
    if (s < 0 || s >= kMixerStreams || !streams_[s].acquired) return false;
    // This only marks the stream; deliverEvents reports the end once the voice has run dry with an
    // empty queue.
    streams_[s].noMoreData = true;
    return true;
}

int Mixer::streamVoice(int s) {
    Guard g(lock_);
    if (s < 0 || s >= kMixerStreams || !streams_[s].acquired) return -1;
    return streams_[s].voice;
}

bool Mixer::stopStream(int s) {
    Guard g(lock_);
    if (s < 0 || s >= kMixerStreams || !streams_[s].acquired) return false;
    Stream& st = streams_[s];
    // Dropped buffers get no BufferUsed report, and events already queued for this voice are
    // skipped, because the stream no longer points at it.
    if (st.voice >= 0) freeVoice(st.voice);
    st.voice = -1;
    st.started = false;
    st.queue.clear();
    return true;
}

bool Mixer::releaseStream(int s) {
    Guard g(lock_);
    if (s < 0 || s >= kMixerStreams || !streams_[s].acquired) return false;
    // The recursive lock lets stopStream take it again here.
    stopStream(s);
    streams_[s] = Stream{};
    return true;
}

void Mixer::stopAll() {
    Guard g(lock_);
    for (int s = 0; s < kMixerStreams; ++s) stopStream(s);
    // After the streams, every remaining voice, samples included, is freed without its done
    // callback.
    for (int v = 0; v < kMixerVoices; ++v) freeVoice(v);
}

int Mixer::openPcm(int rate, int channels) {
    Guard g(lock_);
    if (rate <= 0 || (channels != 1 && channels != 2)) return -1;
    // Closed slots are reused before the list grows, and pcms_ never shrinks, so an id stays valid
    // until closePcm.
    for (size_t i = 0; i < pcms_.size(); ++i) {
        if (!pcms_[i].open) {
            pcms_[i] = Pcm{};
            pcms_[i].open = true;
            pcms_[i].rate = clampRate(rate);
            pcms_[i].channels = channels;
            return int(i);
        }
    }
    Pcm p;
    p.open = true;
    p.rate = clampRate(rate);
    p.channels = channels;
    pcms_.push_back(std::move(p));
    return int(pcms_.size() - 1);
}

bool Mixer::pushPcm(int id, const int16_t* frames, uint32_t count) {
    Guard g(lock_);
    if (id < 0 || size_t(id) >= pcms_.size() || !pcms_[id].open || (!frames && count)) return false;
    Pcm& p = pcms_[id];
    // Compacts once more than half the stored frames are played. For example, 1000 frames with
    // readFrame 600 drops 600 frames and resets readFrame to 0.
    if (p.readFrame > 0 && p.readFrame * 2 > p.data.size() / size_t(p.channels)) {
        p.data.erase(p.data.begin(), p.data.begin() + std::ptrdiff_t(p.readFrame * p.channels));
        p.readFrame = 0;
    }
    p.data.insert(p.data.end(), frames, frames + size_t(count) * p.channels);
    return true;
}

void Mixer::pausePcm(int id, bool paused) {
    Guard g(lock_);
    if (id >= 0 && size_t(id) < pcms_.size() && pcms_[id].open) pcms_[id].paused = paused;
}

uint64_t Mixer::pcmPlayedFrames(int id) {
    Guard g(lock_);
    if (id < 0 || size_t(id) >= pcms_.size() || !pcms_[id].open) return 0;
    return pcms_[id].played;
}

uint32_t Mixer::pcmQueuedFrames(int id) {
    Guard g(lock_);
    if (id < 0 || size_t(id) >= pcms_.size() || !pcms_[id].open) return 0;
    const Pcm& p = pcms_[id];
    return uint32_t(p.data.size() / size_t(p.channels) - p.readFrame);
}

void Mixer::closePcm(int id) {
    Guard g(lock_);
    // The slot is reset, so openPcm may hand the same id out again.
    if (id >= 0 && size_t(id) < pcms_.size()) pcms_[id] = Pcm{};
}

void Mixer::setMusicSource(MusicSource* source) {
    Guard g(lock_);
    musicSource_ = source;
}

void Mixer::setMasterLevels(int soundPercent, int musicPercent) {
    Guard g(lock_);
    soundPercent_ = std::clamp(soundPercent, 0, 100);
    musicPercent_ = std::clamp(musicPercent, 0, 100);
}

uint64_t Mixer::framesMixed() {
    Guard g(lock_);
    return mixed_;
}

void Mixer::hold(bool held) {
    Guard g(lock_);
    held_ = held;
}

int Mixer::takePeak() {
    Guard g(lock_);
    int p = peak_;
    peak_ = 0;
    return p;
}

bool Mixer::settleVoice(int vi) {
    Voice& v = voices_[vi];
    // Handles every buffer end pos has passed; there can be several when the step exceeds a short
    // buffer. A sample wrap keeps the fractional overshoot, and a stream moves to its next buffer
    // after queueing a BufferUsed report. Returns false once the voice has stopped producing.
    while (uint32_t(v.pos >> 16) >= v.frames) {
        if (v.kind == VoiceKind::Sample) {
            if (v.loops == 0) {
                v.finished = true;
                events_.push_back({Event::SampleDone, vi, -1, 0});
                return false;
            }
            if (v.loops != kLoopForever) --v.loops;
            v.pos -= uint64_t(v.frames) << 16;
            continue;
        }
        Stream& st = streams_[v.stream];
        v.pos -= uint64_t(v.frames) << 16;
        if (!st.queue.empty()) {
            events_.push_back({Event::BufferUsed, vi, v.stream, st.queue.front().tag});
            st.queue.erase(st.queue.begin());
        }
        if (st.queue.empty()) {
            // Dry: either the end, or a refill still to come (which resumes it).
            v.finished = true;
            // Reset so a refill starts from its first frame.
            v.pos = 0;
            return false;
        }
        v.data = st.queue.front().data;
        v.frames = st.queue.front().frames;
    }
    return true;
}

void Mixer::mixVoice(int vi, int frames) {
    Voice& v = voices_[vi];
    int32_t* out = accum_.data();
    // Settled first, so a voice already past its end is never read out of range.
    if (!settleVoice(vi)) return;
    for (int i = 0; i < frames; ++i) {
        uint32_t frame = uint32_t(v.pos >> 16);
        uint32_t frac = uint32_t(v.pos & 0xFFFF);
        // The last frame interpolates with itself, so nothing is read past the data, and a loop
        // does not blend into its start.
        uint32_t next = frame + 1 < v.frames ? frame + 1 : frame;
        int32_t l0 = readSample(v.data, v.format, frame, 0);
        int32_t l1 = readSample(v.data, v.format, next, 0);
        // For example, l0 1000, l1 2000 and frac 0x4000 give 1250.
        int32_t l = l0 + int32_t((int64_t(l1 - l0) * frac) >> 16);
        int32_t r = l;
        if (v.format.channels == 2) {
            int32_t r0 = readSample(v.data, v.format, frame, 1);
            int32_t r1 = readSample(v.data, v.format, next, 1);
            r = r0 + int32_t((int64_t(r1 - r0) * frac) >> 16);
        }
        out[2 * i] += (l * v.gainL) >> 15;
        out[2 * i + 1] += (r * v.gainR) >> 15;
        v.pos += v.step;
        // Settled right away, so an end that falls on the slice's last frame
        // is reported with this slice, not the next one.
        if (!settleVoice(vi)) return;
    }
}

void Mixer::mixPcm(Pcm& p, int frames) {
    if (p.paused) return;
    // No interpolation: the current frame is added as is, and readFrame moves by whole frames as
    // pos passes 1.0. At 22050 Hz on a 44100 Hz output the step is 0x8000, so each frame plays
    // twice.
    uint32_t step = uint32_t((uint64_t(p.rate) << 16) / rate_);
    size_t total = p.data.size() / size_t(p.channels);
    int32_t* out = accum_.data();
    for (int i = 0; i < frames && p.readFrame < total; ++i) {
        const int16_t* f = &p.data[p.readFrame * p.channels];
        out[2 * i] += f[0];
        // For mono, channels - 1 is 0, so the one sample goes to both sides.
        out[2 * i + 1] += f[p.channels - 1];
        p.pos += step;
        // At a source rate above the output rate, several frames are consumed per output frame.
        while (p.pos >= 0x10000 && p.readFrame < total) {
            p.pos -= 0x10000;
            ++p.readFrame;
            ++p.played;
        }
    }
}

// The per-sample loops below read and write through plain pointers and keep
// their running values in locals: a sanitizer build checks each access once,
// where element by element assign(), operator[] and std::clamp's references
// (which put the values on the checked stack) made them most of a headless
// run's sound time. The buffers grow to a slice once and are cleared with
// one memset.
void Mixer::mixSlice(int frames) {
    const size_t samples = size_t(frames) * 2;
    if (accum_.size() < samples) accum_.resize(samples);
    int32_t* accum = accum_.data();
    std::memset(accum, 0, samples * sizeof *accum);
    for (int v = 0; v < kMixerVoices; ++v)
        if (voices_[v].kind != VoiceKind::Free && !voices_[v].finished) mixVoice(v, frames);
    for (Pcm& p : pcms_)
        if (p.open) mixPcm(p, frames);
    // The sound level scales voices and PCM feeds only; it is applied before music is added, which
    // has its own level.
    if (soundPercent_ < 100) {
        const int32_t percent = soundPercent_;
        for (size_t i = 0; i < samples; ++i) accum[i] = accum[i] * percent / 100;
    }
    if (musicSource_) {
        if (music_.size() < samples) music_.resize(samples);
        float* music = music_.data();
        std::memset(music, 0, samples * sizeof *music);   // 0.0f is all bits clear
        musicSource_->render(music, frames, rate_);
        // Music is clamped to -1..1 and then scaled to 16-bit full scale times the music percent.
        const float gain = 32767.0f * float(musicPercent_) / 100.0f;
        for (size_t i = 0; i < samples; ++i) {
            const float m = music[i];
            accum[i] += int32_t((m < -1.0f ? -1.0f : 1.0f < m ? 1.0f : m) * gain);
        }
    }
}

void Mixer::deliverEvents() {
    // While this is set, a mix() from inside a callback on this thread (the recursive lock lets it
    // in) returns silence instead of mixing.
    delivering_ = true;
    // Callbacks may add events of their own (none today); take them in order.
    for (size_t i = 0; i < events_.size(); ++i) {
        Event e = events_[i];
        if (e.kind == Event::SampleDone) {
            Voice& v = voices_[e.voice];
            if (v.kind != VoiceKind::Sample || !v.finished) continue;  // stopped meanwhile
            SampleDoneFn fn = v.onDone;
            void* ctx = v.context;
            if (fn) fn(e.voice, ctx);
            // The callback may have released, stopped or restarted the voice, so it is freed only
            // if it is still a finished sample without hold.
            if (voices_[e.voice].kind == VoiceKind::Sample && voices_[e.voice].finished &&
                !voices_[e.voice].hold)
                freeVoice(e.voice);
        } else {
            Stream& st = streams_[e.stream];
            // Reports for a stream that was released, stopped or moved to another voice since the
            // slice are dropped.
            if (!st.acquired || st.voice != e.voice) continue;
            if (st.setup.onBufferUsed) st.setup.onBufferUsed(e.stream, e.tag, st.setup.context);
        }
    }
    events_.clear();
    // A stream that ran dry after its last data has ended.
    for (int s = 0; s < kMixerStreams; ++s) {
        Stream& st = streams_[s];
        if (!st.acquired || st.voice < 0 || !voices_[st.voice].finished || !st.noMoreData ||
            !st.queue.empty() || st.endReported)
            continue;
        st.endReported = true;
        // Kept before onEnd, since the callback may stop, release or restart the stream.
        int voice = st.voice;
        if (st.setup.onEnd) st.setup.onEnd(s, st.setup.context);
        if (st.acquired && st.voice == voice && voices_[voice].finished && !voices_[voice].hold) {
            freeVoice(voice);
            st.voice = -1;
            st.started = false;
        }
    }
    delivering_ = false;
}

void Mixer::mix(int16_t* out, int frames) {
    AfterMixFn after;
    void* afterContext;
    {
        Guard g(lock_);
        if (delivering_) {
            if (out) std::memset(out, 0, size_t(frames) * 4);
            return;
        }
        // Held: the output is silent and no voice moves, but mixed_ still advances, so the frame
        // count keeps time.
        if (held_) {
            if (out) std::memset(out, 0, size_t(frames) * 4);
            mixed_ += uint64_t(frames);
            return;
        }
        while (frames > 0) {
            // Events are delivered after each slice of at most kSliceFrames, which bounds both the
            // delay of a callback and accum_'s size.
            int n = std::min(frames, kSliceFrames);
            mixSlice(n);
            const int32_t* accum = accum_.data();
            int peak = peak_;
            for (int i = 0; i < n * 2; ++i) {
                const int32_t a = accum[i];
                // Clipped to 16 bits. The peak is the largest magnitude since the last takePeak,
                // where -32768 counts as 32768.
                const int32_t s = a < -32768 ? -32768 : 32767 < a ? 32767 : a;
                const int level = s < 0 ? -s : s;
                if (level > peak) peak = level;
                if (out) out[i] = int16_t(s);
            }
            peak_ = peak;
            if (out) out += n * 2;
            frames -= n;
            mixed_ += uint64_t(n);
            deliverEvents();
            if (musicSource_) musicSource_->deliver();
        }
        // Copied under the lock and called after releasing it, so the after-mix callback runs
        // outside the mixer's lock.
        after = afterMix_;
        afterContext = afterMixContext_;
    }
    if (after) after(afterContext);
}

void Mixer::setAfterMix(AfterMixFn fn, void* context) {
    Guard g(lock_);
    afterMix_ = fn;
    afterMixContext_ = context;
}

} // namespace platform
