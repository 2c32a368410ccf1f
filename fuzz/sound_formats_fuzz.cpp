// The first byte picks the reader (its value modulo 4); the rest is the file:
//   0 a standard MIDI file as the sequencer reads songs; a song that reads
//     is also played for a while, so the sequencer walks what it accepted;
//     then the same bytes as a loose ".mid" song of the data folder, played
//     through the music module (the loose-file loader of songs);
//   1 a WAV resource's header as the engine reads sound resources; then the
//     same bytes as a loose sound resource, played to its end;
//   2 a streamed WAV file: opened by the sound engine on the headless sound
//     card (the data tag searched in the file) and played to its end;
//   3 "skipbuf.ini", read when digital sound starts.
// Bit 2 of the first byte makes the sound resource and the stream loop twice
// more, so the streams are refilled from their data chunk again.
// Sound data must never end the game: a fatal exit is turned into an abort
// here so the input is kept.
//   sound_formats_fuzz -max_total_time=15
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "platform/audio/midi_file.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sequencer.h"
#include "fuzz/fuzz_data_folder.h"
#include "platform/headless/headless_platform.h"

namespace platform {
[[noreturn]] void exitProcess(int code) {
    std::fprintf(stderr, "sound_formats_fuzz: fatal exit %d on sound data\n", code);
    std::abort();
}
} // namespace platform

namespace {

namespace fs = std::filesystem;

constexpr int kStreamNumber = 20;
constexpr int kSoundNumber = 21;
constexpr int kSongNumber = 22;
// Services 50 ms apart: a stream of the sizes the fuzzer makes ends well within.
constexpr int kServices = 40;
constexpr uint32_t kStepMs = 50;

void fail(const char* what) {
    std::fprintf(stderr, "sound_formats_fuzz: %s\n", what);
    std::abort();
}

void writeBytes(const fs::path& p, const uint8_t* data, size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
}

void looseSong(const uint8_t* body, size_t n);

void song(const uint8_t* body, size_t n) {
    looseSong(body, n);
    platform::MidiSong parsed;
    if (!platform::midiParse(body, n, parsed)) return;
    platform::Mixer mixer(11025);
    platform::Sequencer sequencer(mixer);
    platform::NullSynth synth;
    sequencer.setSynth(&synth);
    int h = sequencer.initSong(body, n, nullptr, nullptr);
    if (h >= 0) {
        sequencer.setTempo(h, 1000);
        sequencer.startSong(h);
        for (int i = 0; i < 16 && sequencer.isPlaying(h); ++i) mixer.mix(nullptr, 11025);
    }
}

void waveHeader(const uint8_t* body, size_t n) {
    SndWaveInfo info;
    if (n <= 0x7FFFFFFF && sndParseWave(body, static_cast<int32_t>(n), &info)) {
        if (info.dataOffset < 0 || info.dataLength < 0 || int64_t(info.dataOffset) + info.dataLength > int64_t(n))
            fail("a wave's data lies outside the resource");
    }
}

// A loose data folder and the sound engine over the headless sound card.
struct Engine : FuzzDataFolder {
    uint32_t now = 0;

    Engine() : FuzzDataFolder("sound") {
        memInit();
        appStartClock();
    }
    bool start(bool withMusic = false) {
        hp.dialogs().clear();
        resInit();
        if (sndInit(32, 8, 2, 1) != 1) {
            resShutdown();
            return false;
        }
        if (withMusic && musInit() != 1) {
            sndShutdown();
            resShutdown();
            return false;
        }
        return true;
    }
    void stop() {
        musShutdown();
        sndShutdown();
        resShutdown();
    }
    void step() {
        now += kStepMs;
        hp.clock().set(now);
        sndService();
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

// Plays a channel to its end (or stops it after the services a run allows).
void playOut(Engine& e, int channel, bool looping) {
    if (channel < 0) return;
    if (looping) sndSetLoops(channel, 2);
    for (int i = 0; i < kServices && sndIsPlaying(channel); ++i) e.step();
    if (sndIsPlaying(channel)) sndStop(channel);
    e.step();
}

void streamedWave(const uint8_t* body, size_t n, bool looping) {
    Engine& e = engine();
    const fs::path file = e.dir / (std::to_string(kStreamNumber) + ".WAV");
    writeBytes(file, body, n);
    if (!e.start()) fail("digital sound did not start");
    playOut(e, sndStream(kStreamNumber, 127, 64, 64, nullptr), looping);
    e.stop();
    fs::remove(file);
}

// A sound resource read whole from its loose file, then played.
void soundResource(const uint8_t* body, size_t n, bool looping) {
    Engine& e = engine();
    const fs::path file = e.dir / (std::to_string(kSoundNumber) + ".wav");
    writeBytes(file, body, n);
    if (!e.start()) fail("digital sound did not start");
    playOut(e, sndPlay(kSoundNumber, 127, 64, 64, nullptr), looping);
    e.stop();
    fs::remove(file);
}

// A loose song file; an empty one is refused as a missing file is, fatally
// (that is the loader's promise), so only songs with bytes are read.
void looseSong(const uint8_t* body, size_t n) {
    if (n == 0) return;
    Engine& e = engine();
    const fs::path file = e.dir / (std::to_string(kSongNumber) + ".mid");
    writeBytes(file, body, n);
    if (!e.start(true)) fail("music did not start");
    int song = musPlay(kSongNumber, 100, 0, 1000, 0, 1, nullptr);
    for (int i = 0; i < kServices / 4 && song >= 0 && musSongResource(song) == kSongNumber; ++i) e.step();
    if (song >= 0) musStop(song);
    e.stop();
    fs::remove(file);
}

void skipBuffers(const uint8_t* body, size_t n) {
    Engine& e = engine();
    const fs::path file = e.dir / "skipbuf.ini";
    writeBytes(file, body, n);
    if (!e.start()) fail("digital sound did not start");
    e.stop();
    fs::remove(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 4) {
    case 0: song(body, n); break;
    case 1:
        waveHeader(body, n);
        soundResource(body, n, data[0] & 4);
        break;
    case 2: streamedWave(body, n, data[0] & 4); break;
    default: skipBuffers(body, n); break;
    }
    return 0;
}
