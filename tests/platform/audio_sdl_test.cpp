// The SDL sound card, recorded through SDL's disk audio driver: a sample and
// a song synthesised by FluidSynth come out audible and of the right length.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/headless/headless_parts.h"
#include "platform/sdl/sdl_audio.h"
#include "tools/mkdata/midi_writer.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

struct Recording {
    std::vector<int16_t> samples;   // interleaved stereo at the device rate
    int rate = 0;
};

// 10 ms windows from `from` to `to` whose level passes the threshold.
int loudWindows(const Recording& r, int from, int to, double threshold = 100) {
    int windows = 0;
    int window = r.rate / 100;
    for (int w = from; w < to; ++w) {
        double sum = 0;
        for (int i = 0; i < window * 2; ++i) {
            size_t at = size_t(w) * size_t(window) * 2 + size_t(i);
            if (at >= r.samples.size()) return windows;
            sum += double(r.samples[at]) * r.samples[at];
        }
        if (std::sqrt(sum / (window * 2)) > threshold) ++windows;
    }
    return windows;
}

} // namespace

namespace {

void heardThroughTheDiskDriver(bool preload) {
    const char* base = std::getenv("QUORVANE_TEST_OUTPUT");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "sdl_audio";
    fs::create_directories(dir);
    fs::path file = dir / (preload ? "out-preloaded.raw" : "out.raw");
    fs::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    if (!fs::exists(SdlAudio::kDefaultSoundfont)) GTEST_SKIP() << "no General MIDI soundfont installed";

    int rate = 0;
    {
        HeadlessSettings settings;
        SdlAudio audio(settings, nullptr);
        if (preload) audio.preloadMidi();
        AudioDriverInfo info;
        ASSERT_TRUE(audio.detectDigital(info));
        EXPECT_EQ(info.name, "disk");
        ASSERT_TRUE(audio.openDigital(AUDIO_RATE_22K, AUDIO_DEPTH_16, AUDIO_STEREO));
        ASSERT_TRUE(audio.openMidi());
        rate = audio.mixer().outputRate();
        // 300 ms of a 441 Hz square wave, then a one-second song.
        std::vector<uint8_t> pcm;
        for (int i = 0; i < 6615; ++i) {
            int16_t v = (i / 25) % 2 ? 8000 : -8000;
            pcm.push_back(uint8_t(v & 0xFF));
            pcm.push_back(uint8_t((uint16_t(v) >> 8) & 0xFF));
        }
        SampleStart s;
        s.data = pcm.data();
        s.bytes = uint32_t(pcm.size());
        s.format = {22050, 16, 1};
        ASSERT_GE(audio.mixer().startSample(s), 0);
        quorvane::mkdata::MidiSpec spec;
        spec.notes = {{0, 960, 0, 60, 120}};
        auto song = quorvane::mkdata::midiBytes(spec);
        int h = audio.sequencer().initSong(song.data(), song.size(), nullptr, nullptr);
        ASSERT_GE(h, 0);
        audio.sequencer().startSong(h);
        // Generous: the loop ends as soon as the song does; a loaded machine
        // (sanitizers, parallel tests) may take long to load the soundfont.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until && audio.sequencer().isPlaying(h))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(audio.sequencer().isPlaying(h)) << "the song ended from its sequence";
        EXPECT_TRUE(audio.mixer().sampleDone(0));
    }
    Recording r;
    r.rate = rate;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    r.samples.resize(bytes.size() / 2);
    std::memcpy(r.samples.data(), bytes.data(), r.samples.size() * 2);
    ASSERT_GT(r.samples.size(), size_t(rate) * 2) << "at least a second was written";
    // The device runs while the soundfont loads, so sound starts some way in:
    // how far depends on the machine's load, so look through the whole file.
    const int windows = int(r.samples.size() / (size_t(rate / 100) * 2));
    int onset = 0;
    while (onset < windows && loudWindows(r, onset, onset + 1) == 0) ++onset;
    ASSERT_LT(onset + 30, windows) << "nothing audible, or too little after the onset";
    EXPECT_GE(loudWindows(r, onset, onset + 30, 2000), 25) << "the sample: 300 ms, loud";
    // A preloaded synthesizer may still be loading when the song starts: the
    // song then waits for it, so it may begin after the sample is over.
    int song = onset + 31;
    while (song < windows && loudWindows(r, song, song + 1, 30) == 0) ++song;
    ASSERT_LT(song + 50, windows) << "no song after the sample";
    EXPECT_GE(loudWindows(r, song, song + 50, 30), 40) << "the song goes on after the sample";
}

} // namespace

// Once with the synthesizer loaded when the music starts, once loaded ahead
// on its own thread while the program opens its window (as the program does).
TEST(SdlAudio, SampleAndSongAreHeardThroughTheDiskDriver) {
    for (const bool preload : {false, true}) {
        SCOPED_TRACE(preload ? "preloaded synthesizer" : "synthesizer loaded at openMidi");
        heardThroughTheDiskDriver(preload);
    }
}
