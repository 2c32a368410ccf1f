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
constexpr int kBandBlocks = kBlocksWide * (RECORDING_BAND_ROWS / 4);
constexpr int kWaveBlocks = kBlocksWide * (RECORDING_HEIGHT - RECORDING_BAND_ROWS) / 4;
constexpr int kCentreRow = RECORDING_BAND_ROWS + (RECORDING_HEIGHT - RECORDING_BAND_ROWS) / 2;
constexpr int kMaxReach = 40;
constexpr uint16_t kBackground = (3 << 5) | 2;
constexpr uint16_t kWaveColour = (6 << 10) | (28 << 5) | 8;
constexpr int kSamplesPerFrame = RECORDING_SOUND_RATE / RECORDING_FPS;
constexpr int kTonePeriod = 100;   // about 110 Hz
constexpr int kToneHeight = 20;    // quiet: 8-bit samples around 128

static_assert(RECORDING_WIDTH % 4 == 0 && RECORDING_HEIGHT % 4 == 0 && RECORDING_BAND_ROWS % 4 == 0);
static_assert(RECORDING_SOUND_RATE % RECORDING_FPS == 0);
static_assert(kCentreRow - kMaxReach >= RECORDING_BAND_ROWS && kCentreRow + kMaxReach < RECORDING_HEIGHT);

// The stream's name for a recording's movie: "650.avi" is listed as "650.AVI".
std::string streamName(const char* movie) {
    std::string name = movie;
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return name;
}

// One frame's band: every block of the top rows in the frame's colour.
void appendBand(std::vector<uint8_t>& chunk, int frame) {
    Video1Frame one;
    one.solid(::mkdata::aviFrameColour(frame));
    const std::vector<uint8_t>& block = one.finish();
    const size_t at = chunk.size();
    chunk.resize(at + block.size() * size_t(kBandBlocks));
    for (uint8_t* to = chunk.data() + at; to < chunk.data() + chunk.size(); to += block.size())
        std::copy(block.begin(), block.end(), to);
}

// Every block below the band of a stretch's picture, in the format's order.
std::vector<uint8_t> waveBlocks(int recording, int stretch) {
    const std::vector<uint16_t> picture = recordingWavePicture(recording, stretch);
    Video1Frame frame;
    uint16_t block[16];
    for (int by = RECORDING_HEIGHT / 4 - 1; by >= RECORDING_BAND_ROWS / 4; --by)
        for (int bx = 0; bx < kBlocksWide; ++bx) {
            for (int row = 0; row < 4; ++row)
                std::copy_n(&picture[size_t(by * 4 + row) * RECORDING_WIDTH + size_t(bx * 4)], 4, block + row * 4);
            frame.block(block);
        }
    return frame.finish();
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

    Video1Frame still;
    still.skip(kWaveBlocks);
    const std::vector<uint8_t> unchanged = still.finish();
    std::map<int, std::vector<uint8_t>> waves;   // by stretch, made when first shown
    const std::vector<uint8_t> tone = toneSamples();
    std::vector<uint8_t> chunk;
    int shown = -2;
    for (int k = 0; k < frames; ++k) {
        const bool key = k % RECORDING_KEY_INTERVAL == 0;
        const int stretch = recordingStretchAt(recording, k);
        // Inter frames carry only the band, unless a new stretch starts.
        if (key || stretch != shown) {
            auto wave = waves.find(stretch);
            if (wave == waves.end()) wave = waves.emplace(stretch, waveBlocks(recording, stretch)).first;
            chunk = wave->second;
        } else {
            chunk = unchanged;
        }
        shown = stretch;
        appendBand(chunk, k);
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
