#include "tools/mkdata/recordings_demo.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>

#include "game/tools/sound_sources.h"
#include "tools/mkdata/avi_writer.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/video1_writer.h"

namespace quorvane::mkdata {

namespace {

constexpr int kBlocksWide = RECORDING_WIDTH / 4;
constexpr int kBlockRows = RECORDING_HEIGHT / 4;
constexpr int kBandFirstBlock = RECORDING_BAND_LEFT / 4;
constexpr int kBandBlocks = RECORDING_BAND_WIDTH / 4;   // in each block row
constexpr int kCentreRow = RECORDING_HEIGHT / 2;
constexpr int kMaxReach = 44;
constexpr uint16_t kBackground = (3 << 5) | 2;
constexpr uint16_t kWaveColour = (6 << 10) | (28 << 5) | 8;
constexpr int kSamplesPerFrame = RECORDING_SOUND_RATE / RECORDING_FPS;
constexpr int kTonePeriod = 100;   // about 110 Hz
constexpr int kToneHeight = 20;    // quiet: 8-bit samples around 128

static_assert(RECORDING_WIDTH % 4 == 0 && RECORDING_HEIGHT % 4 == 0);
static_assert(RECORDING_BAND_LEFT % 4 == 0 && RECORDING_BAND_WIDTH % 4 == 0);
static_assert(RECORDING_SOUND_RATE % RECORDING_FPS == 0);
static_assert(kCentreRow - kMaxReach >= 0 && kCentreRow + kMaxReach < RECORDING_HEIGHT);

// A stretch's wave as coded blocks: every block but the band's, in the
// format's order, and where each block row's band goes.
struct WaveBlocks {
    std::vector<uint8_t> bytes;
    std::vector<size_t> bandAt;   // per block row, bottom first
};

// The stream's name for a recording's movie: "650.avi" is listed as "650.AVI".
std::string streamName(const char* movie) {
    std::string name = movie;
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return name;
}

bool inBand(int bx) { return bx >= kBandFirstBlock && bx < kBandFirstBlock + kBandBlocks; }

WaveBlocks waveBlocks(int recording, int stretch) {
    const std::vector<uint16_t> picture = recordingWavePicture(recording, stretch);
    WaveBlocks wave;
    uint16_t block[16];
    Video1Frame frame;
    for (int by = kBlockRows - 1; by >= 0; --by)
        for (int bx = 0; bx < kBlocksWide; ++bx) {
            if (bx == kBandFirstBlock) wave.bandAt.push_back(frame.bytes().size());
            if (inBand(bx)) continue;
            for (int r = 0; r < 4; ++r)
                std::copy_n(&picture[size_t(by * 4 + r) * RECORDING_WIDTH + size_t(bx * 4)], 4, block + r * 4);
            frame.block(block);
        }
    wave.bytes = frame.finish();
    return wave;
}

// One band block in the frame's colour.
std::vector<uint8_t> bandBlock(int frame) {
    Video1Frame one;
    one.solid(::mkdata::aviFrameColour(frame));
    return one.finish();
}

// A whole picture: the wave's blocks with the band's put in.
void putWave(std::vector<uint8_t>& chunk, const WaveBlocks& wave, const std::vector<uint8_t>& band) {
    chunk.clear();
    size_t from = 0;
    for (size_t at : wave.bandAt) {
        chunk.insert(chunk.end(), wave.bytes.begin() + std::ptrdiff_t(from), wave.bytes.begin() + std::ptrdiff_t(at));
        for (int i = 0; i < kBandBlocks; ++i) chunk.insert(chunk.end(), band.begin(), band.end());
        from = at;
    }
    chunk.insert(chunk.end(), wave.bytes.begin() + std::ptrdiff_t(from), wave.bytes.end());
}

// Only the band, every other block skipped.
void putBandOnly(std::vector<uint8_t>& chunk, const std::vector<uint8_t>& band) {
    Video1Frame frame;
    for (int by = 0; by < kBlockRows; ++by) {
        frame.skip(kBandFirstBlock);
        for (int i = 0; i < kBandBlocks; ++i) frame.coded(band);
        frame.skip(kBlocksWide - kBandFirstBlock - kBandBlocks);
    }
    chunk = frame.finish();
}

// A triangle tone, unsigned 8-bit samples: one frame's worth from any point
// of its period on (frame k starts at sample k * 735 % period).
std::vector<uint8_t> toneSamples() {
    std::vector<uint8_t> samples(kSamplesPerFrame + kTonePeriod);
    for (size_t i = 0; i < samples.size(); ++i) {
        const int at = int(i % kTonePeriod);
        const int rise = at < kTonePeriod / 2 ? at : kTonePeriod - at;   // 0..50..1
        samples[i] = uint8_t(128 - kToneHeight + rise * 2 * kToneHeight / (kTonePeriod / 2));
    }
    return samples;
}

} // namespace

int recordingStretchAt(int recording, int frame) {
    const SoundRecordingInfo* info = soundRecording(recording);
    if (!info) return -1;
    int found = -1;
    for (size_t s = 0; s < info->sources.size(); ++s)
        if (frame >= info->sources[s].first && frame <= info->sources[s].last) found = int(s);
    return found;
}

std::vector<uint16_t> recordingWavePicture(int recording, int stretch) {
    std::vector<uint16_t> picture(size_t(RECORDING_WIDTH) * RECORDING_HEIGHT, kBackground);
    // A seeded walk: a new loudness every few columns, eased in between.
    uint32_t seed = uint32_t(recording) * 7919u + uint32_t(stretch + 1) * 104729u + 17u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 16);
    };
    int from = 0, to = 0;
    for (int x = 0; x < RECORDING_WIDTH; ++x) {
        constexpr int kStep = 8;
        if (x % kStep == 0) {
            from = to;
            to = stretch < 0 ? 0 : 2 + next() % (kMaxReach - 1);
        }
        const int reach = from + (to - from) * (x % kStep) / kStep;
        for (int y = kCentreRow - reach; y <= kCentreRow + reach; ++y)
            picture[size_t(y) * RECORDING_WIDTH + size_t(x)] = kWaveColour;
    }
    return picture;
}

Bytes recordingMovieBytes(int recording) {
    const SoundRecordingInfo* info = soundRecording(recording);
    if (!info) return {};
    const int frames = demoMovieFrames(info->movie);
    Video1Spec spec;
    spec.width = RECORDING_WIDTH;
    spec.height = RECORDING_HEIGHT;
    spec.fps = RECORDING_FPS;
    spec.audioRate = RECORDING_SOUND_RATE;
    spec.audioBits = 8;
    Video1AviWriter avi(spec);

    std::map<int, WaveBlocks> waves;   // by stretch, made when first shown
    const std::vector<uint8_t> tone = toneSamples();
    std::vector<uint8_t> chunk;
    int shown = -2;
    for (int k = 0; k < frames; ++k) {
        const bool key = k % RECORDING_KEY_INTERVAL == 0;
        const int stretch = recordingStretchAt(recording, k);
        const std::vector<uint8_t> band = bandBlock(k);
        // Inter frames carry only the band, unless a new stretch starts.
        if (key || stretch != shown) {
            auto wave = waves.find(stretch);
            if (wave == waves.end()) wave = waves.emplace(stretch, waveBlocks(recording, stretch)).first;
            putWave(chunk, wave->second, band);
        } else {
            putBandOnly(chunk, band);
        }
        shown = stretch;
        const std::span<const uint8_t> sound(tone.data() + size_t(k) * kSamplesPerFrame % kTonePeriod, kSamplesPerFrame);
        avi.addFrame(chunk, key, sound);
    }
    return avi.finish();
}

void addRecordingsDemo(DataBuilder& builder) {
    for (int recording = 0; recording < SOUND_RECORDING_COUNT; ++recording)
        builder.addStreamed(streamName(soundRecording(recording)->movie), recordingMovieBytes(recording));
}

} // namespace quorvane::mkdata
