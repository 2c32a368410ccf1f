/*
 * Builds Standard MIDI file bytes from a MidiSpec. midiBytes turns tempos into meta events and
 * each note into a note-on plus a zero-velocity note-on. track sorts those events and writes them
 * as one delta-timed MTrk chunk. writeMidi saves the bytes. Format 0 merges everything into one
 * track; any other format writes a tempo track followed by a note track.
 */
#include "tools/mkdata/midi_writer.h"

#include <algorithm>
#include <fstream>

namespace quorvane::mkdata {

namespace {

// One timed event. order breaks ties at the same tick: 0 tempo, 1 program, 2 note end, 3 note
// start.
struct Ev {
    uint32_t tick;
    int order;
    std::vector<uint8_t> bytes;
};

void putBE(std::vector<uint8_t>& o, uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) o.push_back(uint8_t(v >> (8 * i)));
}

// Variable-length quantity: seven bits per byte, most significant group first, with the high bit
// set on every byte but the last. For example, 200 becomes 0x81 0x48.
void putVlq(std::vector<uint8_t>& o, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = uint8_t(v & 0x7F);
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n--) o.push_back(tmp[n]);
}

std::vector<uint8_t> track(std::vector<Ev> evs, uint32_t endTick, bool running) {
    std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    uint8_t status = 0;
    for (const Ev& e : evs) {
        putVlq(body, e.tick - now);
        now = e.tick;
        // Running status drops a channel event's status byte when it repeats the previous one.
        // Meta events reset the remembered status, so the next channel event writes its status
        // again.
        size_t skip = (running && e.bytes[0] < 0xF0 && e.bytes[0] == status) ? 1 : 0;
        status = e.bytes[0] < 0xF0 ? e.bytes[0] : 0;
        body.insert(body.end(), e.bytes.begin() + std::ptrdiff_t(skip), e.bytes.end());
    }
    // The closing delta is never negative: an endTick before the last event ends the track at that
    // event.
    putVlq(body, std::max(endTick, now) - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out{'M', 'T', 'r', 'k'};
    putBE(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace

std::vector<uint8_t> midiBytes(const MidiSpec& spec) {
    std::vector<Ev> tempo, notes;
    for (const MidiTempoSpec& t : spec.tempos)
        tempo.push_back({t.tick, 0, {0xFF, 0x51, 0x03, uint8_t(t.microsecondsPerQuarter >> 16),
                                     uint8_t(t.microsecondsPerQuarter >> 8), uint8_t(t.microsecondsPerQuarter)}});
    uint32_t end = spec.endTick;
    notes.push_back({0, 1, {uint8_t(0xC0), spec.program}});
    for (const MidiNoteSpec& n : spec.notes) {
        notes.push_back({n.tick, 3, {uint8_t(0x90 | n.channel), n.key, n.velocity}});
        // Note ends reuse the note-on status so running status can drop it. Their lower order puts
        // an end before a start at the same tick, so a repeated key is not cut short.
        notes.push_back({n.tick + n.length, 2, {uint8_t(0x90 | n.channel), n.key, 0}});
        if (!spec.endTick) end = std::max(end, n.tick + n.length);
    }
    std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    putBE(out, uint32_t(spec.format), 2);
    putBE(out, spec.format == 0 ? 1 : 2, 2);
    putBE(out, spec.division, 2);
    if (spec.format == 0) {
        tempo.insert(tempo.end(), notes.begin(), notes.end());
        auto t = track(tempo, end, spec.runningStatus);
        out.insert(out.end(), t.begin(), t.end());
    } else {
        // The tempo track gets endTick 0, so it ends at its last tempo event.
        auto t0 = track(tempo, 0, spec.runningStatus);
        auto t1 = track(notes, end, spec.runningStatus);
        out.insert(out.end(), t0.begin(), t0.end());
        out.insert(out.end(), t1.begin(), t1.end());
    }
    return out;
}

bool writeMidi(const std::string& path, const MidiSpec& spec) {
    std::vector<uint8_t> bytes = midiBytes(spec);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

} // namespace quorvane::mkdata
