// The MIDI file reader and the sequencer: a song ends where its sequence
// says, at its tempo, on the virtual clock.
#include <gtest/gtest.h>

#include "platform/audio/midi_file.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_parts.h"
#include "tools/mkdata/midi_writer.h"

using namespace platform;
namespace mkdata = quorvane::mkdata;

namespace {

// Builds MIDI files with the mkdata writer, plays them through the headless sequencer on a virtual
// clock, and checks the file reader on the writer's output and on broken input. SongRig owns the
// clock, the audio and the song bytes. load keeps the bytes in the rig, so the pointer handed to
// initSong stays valid for the rig's life. to sets the clock and then pumps, so each step handles
// all playback up to that time, and onEnd stamps every end with the clock's time.
struct SongRig {
    HeadlessClock clock;
    HeadlessAudio audio{clock, nullptr};
    std::vector<uint32_t> endedAt;
    std::vector<uint8_t> bytes;
    SongRig() { EXPECT_TRUE(audio.openMidi()); }
    static void onEnd(int, void* ctx) {
        auto* r = static_cast<SongRig*>(ctx);
        r->endedAt.push_back(r->clock.milliseconds());
    }
    int load(const mkdata::MidiSpec& spec) {
        bytes = mkdata::midiBytes(spec);
        return audio.sequencer().initSong(bytes.data(), bytes.size(), onEnd, this);
    }
    void to(uint32_t ms) {
        clock.set(ms);
        audio.pump();
    }
};

// Two notes back to back, 480 ticks each from tick 0, so the sequence runs 960 ticks: two beats at
// the division of 480.
mkdata::MidiSpec twoBeats() {
    mkdata::MidiSpec spec;
    spec.notes = {{0, 480, 0, 60, 100}, {480, 480, 0, 64, 100}};   // two quarter notes
    return spec;
}

} // namespace

// Worked ends: two beats at 500000 µs each take 1000 ms. Tempo 200% gives 500 and 50% gives 2000.
// A change to 1000000 at tick 480 gives 500 + 1000 = 1500. 250000 in a separate track gives 500.
// endTick 1920 makes four beats, 2000 ms, and endTick 0 ends at the last note.
TEST(Sequencer, SongEndsFromTheSequenceAndTheTempo) {
    struct Case {
        const char* name;
        int format;
        std::vector<mkdata::MidiTempoSpec> tempos;
        uint32_t endTick;
        int tempoPercent;
        uint32_t endMs;
    } cases[] = {
        {"120 bpm", 0, {{0, 500000}}, 0, 100, 1000},
        {"twice as fast", 0, {{0, 500000}}, 0, 200, 500},
        {"half as fast", 0, {{0, 500000}}, 0, 50, 2000},
        {"tempo change midway", 0, {{0, 500000}, {480, 1000000}}, 0, 100, 1500},
        {"tempo track of its own", 1, {{0, 250000}}, 0, 100, 500},
        {"silence after the last note", 0, {{0, 500000}}, 1920, 100, 2000},
    };
    for (const Case& c : cases) {
        SongRig rig;
        mkdata::MidiSpec spec = twoBeats();
        spec.format = c.format;
        spec.tempos = c.tempos;
        spec.endTick = c.endTick;
        int song = rig.load(spec);
        ASSERT_GE(song, 0) << c.name;
        rig.audio.sequencer().setTempo(song, c.tempoPercent);
        rig.audio.sequencer().startSong(song);
        // The song must still play 1 ms short of the end and must have ended once exactly at it,
        // so an end off by even 1 ms fails.
        rig.to(c.endMs - 1);
        EXPECT_TRUE(rig.endedAt.empty()) << c.name;
        EXPECT_TRUE(rig.audio.sequencer().isPlaying(song)) << c.name;
        rig.to(c.endMs);
        ASSERT_EQ(rig.endedAt.size(), 1u) << c.name;
        EXPECT_EQ(rig.endedAt[0], c.endMs) << c.name;
        EXPECT_FALSE(rig.audio.sequencer().isPlaying(song)) << c.name;
        EXPECT_EQ(rig.audio.synth().noteOns(), 2) << c.name;
    }
}

namespace {
// Restarts the song from inside its own end callback until three ends are logged.
void restart(int song, void* ctx) {
    auto* r = static_cast<SongRig*>(ctx);
    r->endedAt.push_back(r->clock.milliseconds());
    if (r->endedAt.size() < 3) r->audio.sequencer().startSong(song);
}
} // namespace

TEST(Sequencer, EndCallbackMayRestartTheSong) {
    SongRig rig;
    rig.bytes = mkdata::midiBytes(twoBeats());
    int song = rig.audio.sequencer().initSong(rig.bytes.data(), rig.bytes.size(), restart, &rig);
    rig.audio.sequencer().startSong(song);
    for (uint32_t ms = 1; ms <= 5000; ++ms) rig.to(ms);
    // Three 1000 ms plays back to back, each sounding both notes, so there are six note-ons and
    // nothing after 3000.
    EXPECT_EQ(rig.endedAt, (std::vector<uint32_t>{1000, 2000, 3000}));
    EXPECT_EQ(rig.audio.synth().noteOns(), 6);
}

TEST(Sequencer, StopIsSilentAndFadeRaisesChannelVolumeInSteps) {
    SongRig rig;
    mkdata::MidiSpec spec = twoBeats();
    spec.endTick = 480 * 20;   // ten seconds
    int song = rig.load(spec);
    Sequencer& seq = rig.audio.sequencer();
    // Channel 0 climbs from 0 to 127 in 10 steps over 1000 ms, and the synth reads 127 as 100, so
    // at 560 ms level 63 shows as 100 * 63 / 127 = 49.
    seq.fade(song, 0, 127, 1000, 10);
    seq.startSong(song);
    rig.to(10);
    EXPECT_EQ(rig.audio.synth().channelVolume(0), 0);
    rig.to(560);
    EXPECT_EQ(rig.audio.synth().channelVolume(0), 100 * 63 / 127);   // step 5 of 10
    rig.to(1200);
    EXPECT_EQ(rig.audio.synth().channelVolume(0), 100);
    // Stopping silences the sounding notes and never calls the end callback, even long after the
    // song's ten seconds.
    seq.stopSong(song);
    EXPECT_GT(rig.audio.synth().silenced(), 0);
    rig.to(20000);
    EXPECT_TRUE(rig.endedAt.empty());
    EXPECT_TRUE(seq.uninitSong(song));
}

// A song started while the synthesizer still loads waits whole: released,
// it plays from its first note and ends a full song's length later.
TEST(Sequencer, HeldSongStartsFromItsFirstNoteOnRelease) {
    SongRig rig;
    int song = rig.load(twoBeats());
    Sequencer& seq = rig.audio.sequencer();
    // Held for 3000 ms, the song sounds no note and counts no frame yet still reports playing;
    // released, it starts from tick 0 and ends at 3000 + 1000.
    seq.hold(true);
    seq.startSong(song);
    rig.to(3000);
    EXPECT_EQ(rig.audio.synth().noteOns(), 0);
    EXPECT_EQ(seq.framesPlayed(song), 0u);
    EXPECT_TRUE(seq.isPlaying(song));
    seq.hold(false);
    rig.to(3999);
    EXPECT_EQ(rig.audio.synth().noteOns(), 2);
    EXPECT_TRUE(rig.endedAt.empty());
    rig.to(4000);
    EXPECT_EQ(rig.endedAt, (std::vector<uint32_t>{4000}));
}

TEST(MidiFile, ReadsWhatTheWriterWrites) {
    mkdata::MidiSpec spec = twoBeats();
    spec.runningStatus = false;
    auto bytes = mkdata::midiBytes(spec);
    MidiSong song;
    std::string error;
    ASSERT_TRUE(midiParse(bytes.data(), bytes.size(), song, &error)) << error;
    EXPECT_EQ(song.division, 480u);
    EXPECT_EQ(song.endTick, 960u);
    int noteOns = 0;
    // A note-on with velocity 0 is a note-off in MIDI, so only status 0x9n with a nonzero velocity
    // counts.
    for (const MidiEvent& e : song.events)
        if ((e.status & 0xF0) == 0x90 && e.data2) ++noteOns;
    EXPECT_EQ(noteOns, 2);
}

// Offsets follow the standard layout: the header has format at 8, track count at 10 and division
// at 12, and the first track chunk has its length at 18.
TEST(MidiFile, RefusesBrokenFiles) {
    auto good = mkdata::midiBytes(twoBeats());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not MThd", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0}});
    // Cuts fall inside the header, right after it with no track, inside the track length, and 3
    // bytes before the end.
    for (size_t cut : {size_t(10), size_t(14), size_t(20), good.size() - 3}) {
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(cut))});
    }
    auto twoTracks = good;
    twoTracks[11] = 2;   // claims a second track that is not there
    cases.push_back({"missing track", twoTracks});
    auto badLen = good;
    badLen[21] = 0xFF;   // track length beyond the file
    cases.push_back({"track too long", badLen});
    auto format2 = good;
    format2[9] = 2;
    cases.push_back({"format 2", format2});
    for (const Case& c : cases) {
        MidiSong song;
        EXPECT_FALSE(midiParse(c.bytes.data(), c.bytes.size(), song)) << c.name;
    }
}
