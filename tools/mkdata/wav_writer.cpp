/*
 * Builds RIFF/WAVE images in memory from a WavSpec and can write them to a file. pcmRamp makes the
 * sawtooth samples, and wavBytes lays out the RIFF header, the fmt chunk, an optional LIST chunk,
 * the data chunk and an optional trailing chunk, then patches the RIFF size at the end.
 * wavDataOffset recomputes where the samples start in that same layout, so it must change whenever
 * wavBytes changes.
 */
#include "tools/mkdata/wav_writer.h"

#include <fstream>

#include "tools/mkdata/le_writer.h"

namespace quorvane::mkdata {

namespace {

// Keeps only the low 16 bits of v.
void put16(std::vector<uint8_t>& o, uint32_t v) { putU16(o, static_cast<uint16_t>(v)); }
void put32(std::vector<uint8_t>& o, uint32_t v) { putU32(o, v); }
// Copies exactly four characters, so a tag shorter than four would read past its end.
void putTag(std::vector<uint8_t>& o, const char* t) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
}

} // namespace

std::vector<uint8_t> oneSecondWav() {
    WavSpec wav;
    // Uses the rate as the frame count, so the default spec gives 22050 frames of 16-bit mono,
    // which is one second.
    wav.pcm = pcmRamp(static_cast<uint32_t>(wav.rate), wav.bits, wav.channels);
    return wavBytes(wav);
}

std::vector<uint8_t> pcmRamp(uint32_t frames, int bits, int channels, int amplitude) {
    std::vector<uint8_t> out;
    for (uint32_t i = 0; i < frames; ++i) {
        // The period is 64 frames. With amplitude 12000, frame 0 gives -12000, frame 63 gives
        // 63*24000/63-12000 = 12000, and frame 32 gives 768000/63-12000 = 190.
        int v = int(i % 64) * (2 * amplitude) / 63 - amplitude;
        for (int c = 0; c < channels; ++c) {
            // Channels after the first get the negated value, so a stereo frame's two samples
            // differ.
            int s = c == 0 ? v : -v;
            // For 8-bit output, the top byte is moved into the unsigned range. For example,
            // -12000>>8 = -47, plus 128 gives 81.
            if (bits == 8) out.push_back(uint8_t((s >> 8) + 128));
            else put16(out, uint16_t(int16_t(s)));
        }
    }
    return out;
}

uint32_t wavDataOffset(const WavSpec& spec) {
    // Adds the 12-byte RIFF header, the 8-byte fmt header, the 16-byte PCM body, and the cbSize
    // field plus extra bytes when fmtExtra is set. The LIST payload is rounded up to even, and the
    // data header adds 8. The default spec gives 44; fmtExtra 2 gives 48.
    uint32_t off = 12 + 8 + 16 + (spec.fmtExtra ? 2u + spec.fmtExtra : 0u);
    if (spec.chunkBeforeData) off += 8 + spec.chunkBeforeData + (spec.chunkBeforeData & 1);
    return off + 8;
}

std::vector<uint8_t> wavBytes(const WavSpec& spec) {
    std::vector<uint8_t> o;
    putTag(o, "RIFF");
    // A placeholder size, overwritten once the total length is known.
    put32(o, 0);
    putTag(o, "WAVE");
    putTag(o, "fmt ");
    put32(o, 16 + (spec.fmtExtra ? 2u + spec.fmtExtra : 0u));
    put16(o, 1);
    put16(o, uint32_t(spec.channels));
    put32(o, uint32_t(spec.rate));
    put32(o, uint32_t(spec.rate * spec.channels * spec.bits / 8));
    put16(o, uint32_t(spec.channels * spec.bits / 8));
    put16(o, uint32_t(spec.bits));
    if (spec.fmtExtra) {
        put16(o, spec.fmtExtra);
        o.insert(o.end(), spec.fmtExtra, 0);
    }
    if (spec.chunkBeforeData) {
        putTag(o, "LIST");
        // The declared size stays odd when the payload is odd. The pad byte written below keeps
        // the next chunk on an even offset.
        put32(o, spec.chunkBeforeData);
        for (uint32_t i = 0; i < spec.chunkBeforeData + (spec.chunkBeforeData & 1); ++i)
            o.push_back(uint8_t('a' + i % 26));
    }
    putTag(o, "data");
    put32(o, uint32_t(spec.pcm.size()));
    o.insert(o.end(), spec.pcm.begin(), spec.pcm.end());
    // The pad byte after odd-length samples is not counted in the data size.
    if (spec.pcm.size() & 1) o.push_back(0);
    if (spec.chunkAfterData) {
        putTag(o, "junk");
        put32(o, spec.chunkAfterData);
        o.insert(o.end(), spec.chunkAfterData + (spec.chunkAfterData & 1), 0x55);
    }
    // The RIFF size counts everything after its own 8-byte header and is stored little-endian in
    // bytes 4 to 7.
    uint32_t riff = uint32_t(o.size() - 8);
    for (int i = 0; i < 4; ++i) o[size_t(4 + i)] = uint8_t(riff >> (8 * i));
    return o;
}

bool writeWav(const std::string& path, const WavSpec& spec) {
    std::vector<uint8_t> bytes = wavBytes(spec);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Returns false if the file could not be opened or the write failed.
    return bool(f);
}

} // namespace quorvane::mkdata
