/*
 * Parses a standard MIDI file through a reader that checks every read against the end of the data.
 * The header fixes the timing base. Each MTrk chunk is decoded into channel messages and tempo
 * changes, appended to one shared list; other chunks are skipped. At the end the list is
 * stable-sorted by absolute tick. Any failure returns at once, with its reason written to error
 * when one is given.
 */
#include "platform/audio/midi_file.h"

#include <algorithm>

namespace platform {

namespace {

constexpr uint32_t kMaxTracks = 256;
constexpr size_t kMaxEvents = 1u << 20;

class Reader {
public:
    Reader(const uint8_t* d, size_t n) : data_(d), size_(n) {}
    // Written as size_ - pos_ so it cannot overflow; pos_ never passes size_ because every advance
    // is checked first.
    bool left(size_t n) const { return size_ - pos_ >= n; }
    size_t pos() const { return pos_; }
    bool u8(uint8_t& v) {
        if (!left(1)) return false;
        v = data_[pos_++];
        return true;
    }
    bool be(int bytes, uint32_t& v) {
        if (!left(size_t(bytes))) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | data_[pos_++];
        return true;
    }
    // Seven bits per byte, with the high bit set on all but the last byte; for example, 0x81 0x00
    // gives 128. At most four bytes are read, so the value fits in 28 bits.
    bool vlq(uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!u8(b)) return false;
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;   // longer than four bytes
    }
    bool skip(size_t n) {
        if (!left(n)) return false;
        pos_ += n;
        return true;
    }
    bool tag(const char* t) {
        if (!left(4)) return false;
        for (int i = 0; i < 4; ++i)
            if (data_[pos_ + size_t(i)] != uint8_t(t[i])) return false;
        pos_ += 4;
        return true;
    }
    const uint8_t* at() const { return data_ + pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Program change (0xC0) and channel pressure (0xD0) carry one data byte; every other channel
// message carries two.
int dataBytesOf(uint8_t status) {
    uint8_t kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

bool parseTrack(Reader& r, size_t end, std::vector<MidiEvent>& events, uint64_t& trackEnd,
                std::string* error) {
    uint64_t tick = 0;
    // Running status starts cleared in each track, so a track cannot open with data bytes.
    uint8_t running = 0;
    while (r.pos() < end) {
        uint32_t delta;
        // The reader only checks the end of the whole file; r.pos() > end catches a value that ran
        // over into the next chunk.
        if (!r.vlq(delta) || r.pos() > end) return fail(error, "bad delta time");
        tick += delta;
        uint8_t b;
        if (!r.u8(b) || r.pos() > end) return fail(error, "truncated event");
        if (b == 0xFF) {
            uint8_t type;
            uint32_t len;
            if (!r.u8(type) || !r.vlq(len) || !r.left(len) || r.pos() + len > end)
                return fail(error, "bad meta event");
            const uint8_t* p = r.at();
            r.skip(len);
            // End of track: the rest of the chunk is skipped, so the outer loop resumes at the
            // next chunk header.
            if (type == 0x2F) {
                trackEnd = tick;
                return r.skip(end - r.pos()) || fail(error, "bad track end");
            }
            // Set tempo holds microseconds per quarter note in 24 bits; for example, 07 A1 20 is
            // 500000. Other meta events, and tempo events of another length, are dropped.
            if (type == 0x51 && len == 3) {
                uint32_t tempo = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                if (tempo == 0) return fail(error, "zero tempo");
                events.push_back({tick, 0xFF, 0, 0, tempo});
            }
            continue;
        }
        if (b == 0xF0 || b == 0xF7) {
            uint32_t len;
            if (!r.vlq(len) || !r.left(len) || r.pos() + len > end) return fail(error, "bad sysex");
            r.skip(len);
            // Sysex cancels running status, so data bytes right after it fail.
            running = 0;
            continue;
        }
        uint8_t status;
        uint8_t d1 = 0, d2 = 0;
        if (b & 0x80) {
            if (b >= 0xF0) return fail(error, "system message in a file");
            status = b;
            if (!r.u8(d1)) return fail(error, "truncated event");
        } else {
            if (!running) return fail(error, "running status without a status");
            status = running;
            d1 = b;
        }
        if (dataBytesOf(status) == 2 && !r.u8(d2)) return fail(error, "truncated event");
        // Data bytes must have bit 7 clear; a status byte where data was expected fails the file
        // rather than starting a new event.
        if (r.pos() > end || (d1 & 0x80) || (d2 & 0x80)) return fail(error, "bad event data");
        running = status;
        // The cap counts the shared list, so it bounds all tracks together, not each one.
        if (events.size() >= kMaxEvents) return fail(error, "too many events");
        events.push_back({tick, status, d1, d2, 0});
    }
    trackEnd = tick;   // no end-of-track event: the last event ends it
    return true;
}

} // namespace

bool midiParse(const uint8_t* data, size_t size, MidiSong& song, std::string* error) {
    // Cleared first, so nothing from an earlier song survives, even on failure.
    song = MidiSong{};
    if (!data) return fail(error, "no data");
    Reader r(data, size);
    uint32_t headerLen, format, tracks, division;
    // The header is at least 6 bytes; any longer header's extra bytes are skipped.
    if (!r.tag("MThd") || !r.be(4, headerLen) || headerLen < 6 || !r.be(2, format) ||
        !r.be(2, tracks) || !r.be(2, division) || !r.skip(headerLen - 6))
        return fail(error, "not a standard MIDI file");
    if (format > 1) return fail(error, "format 2 songs are not played");
    if (tracks == 0 || tracks > kMaxTracks) return fail(error, "bad track count");
    // SMPTE timing: the high byte is minus the frames per second and the low byte is ticks per
    // frame. For example, 0xE728 is 25 fps at 40 ticks, giving 1e6 / 1000 = 1000 microseconds per
    // tick.
    if (division & 0x8000) {
        int fps = -int8_t(uint8_t(division >> 8));
        uint32_t perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0) return fail(error, "bad SMPTE division");
        song.microsecondsPerTick = 1e6 / (double(fps) * perFrame);
    } else {
        if (division == 0) return fail(error, "zero division");
        song.division = division;
    }
    uint32_t found = 0;
    // Stops once the header's track count is reached, so anything after it is ignored; chunks
    // other than MTrk do not count.
    while (found < tracks && r.left(8)) {
        bool isTrack = r.tag("MTrk");
        uint32_t len;
        // This cannot fail, since left(8) held.
        if (!isTrack) r.skip(4);
        if (!r.be(4, len) || !r.left(len)) return fail(error, "truncated chunk");
        size_t end = r.pos() + len;
        if (!isTrack) {
            r.skip(len);
            continue;
        }
        uint64_t trackEnd = 0;
        if (!parseTrack(r, end, song.events, trackEnd, error)) return false;
        // The song ends where its longest track ends.
        song.endTick = std::max(song.endTick, trackEnd);
        ++found;
    }
    if (found != tracks) return fail(error, "missing tracks");
    // Stable, so events on the same tick keep their file order, which for format 1 also means
    // track order.
    std::stable_sort(song.events.begin(), song.events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    return true;
}

} // namespace platform
