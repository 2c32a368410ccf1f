// The window away from the focus (another window clicked, the window
// minimised) holds the game as a box does: the clock stands still, the sound
// card keeps every voice where it was, and no game code runs; back, the game
// goes on with the time it had. A card one program holds at a time is given
// away meanwhile and taken back, with the "Stop" box while another program
// keeps it; a playing movie keeps its place and its pace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvelt/movie/sfx.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "tests/dvelt/shell_fixture.h"

namespace {

constexpr uint32_t kAwayMs = 15000;

// A tenth of a second of a quiet tone at 22050 Hz, 16-bit mono.
std::vector<uint8_t> tenthOfASecond() {
    return std::vector<uint8_t>(2 * 2205, 0x04);
}

platform::SampleStart aSample(const std::vector<uint8_t>& pcm) {
    platform::SampleStart sample;
    sample.data = pcm.data();
    sample.bytes = static_cast<uint32_t>(pcm.size());
    sample.format = {22050, 16, 1};
    return sample;
}

} // namespace

TEST_F(ShellTest, TheWindowAwayHoldsTheClockAndTheSound) {
    struct Case {
        const char* what;
        bool handOver;         // the card is one program's at a time
        uint32_t keptMs;       // another program keeps it this long after the return
        size_t stopBoxes;
    };
    const Case cases[] = {
        {"a shared device", false, 0, 0},
        {"a device handed over", true, 0, 0},
        {"a device another program keeps ten seconds", true, 10000, 3},
    };
    ASSERT_EQ(boot(), 0);
    showPlane();
    activate();
    passes(2);
    const std::vector<uint8_t> pcm = tenthOfASecond();
    platform::Mixer& mixer = hp->audio().mixer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hp->audio().script().handOverWhenAway = c.handOver;
        const int released = hp->audio().releaseTries(), acquired = hp->audio().acquireTries();
        const int midiReleased = hp->audio().midiReleaseTries();
        const int voice = mixer.startSample(aSample(pcm));
        ASSERT_GE(voice, 0);
        hp->clock().advance(50);
        passes(1);
        const int ticks = world.ticks;
        const uint32_t clockBefore = appClock();

        activate(false);
        passes(1);
        hp->audio().script().digitalBusyUntilMs = hp->clock().milliseconds() + kAwayMs + c.keptMs;
        for (int i = 0; i < 10; ++i) {
            hp->clock().advance(kAwayMs / 10);
            passes(1);
        }
        EXPECT_EQ(world.ticks, ticks) << "no game code while away";
        hp->dialogs().clear();
        activate();
        passes(1);
        EXPECT_EQ(world.ticks, ticks + 1);
        EXPECT_EQ(appClock(), clockBefore) << "the time away does not count, nor the device's boxes";
        EXPECT_EQ(hp->dialogs().boxes().size(), c.stopBoxes);
        for (const auto& box : hp->dialogs().boxes()) EXPECT_EQ(box.caption, "Stop");
        EXPECT_EQ(hp->audio().releaseTries() - released, c.handOver ? 1 : 0);
        EXPECT_EQ(hp->audio().midiReleaseTries() - midiReleased, c.handOver ? 1 : 0);
        EXPECT_EQ(hp->audio().acquireTries() > acquired, c.handOver);

        hp->audio().pump();
        EXPECT_FALSE(mixer.sampleDone(voice)) << "the sound had half its length left";
        hp->clock().advance(40);
        hp->audio().pump();
        EXPECT_FALSE(mixer.sampleDone(voice));
        hp->clock().advance(20);
        hp->audio().pump();
        EXPECT_TRUE(mixer.sampleDone(voice));
        mixer.stopVoice(voice);
    }
}

// A movie playing while the window is away is paused and resumed: back, it
// shows the frame it showed, and then goes on at its rate, neither jumping
// over the time away nor waiting it out. With its own sound and without.
// Its pause is not the game's: the clock and the other voices are held too.
TEST_F(ShellTest, AMovieGoesOnAtItsPaceAfterTheWindowIsBack) {
    const std::vector<uint8_t> pcm = tenthOfASecond();
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "with sound" : "silent");
        ASSERT_EQ(boot(), 0);
        showPlane();
        activate();
        platform::FakeMovieSpec spec;
        spec.frameCount = 400;
        spec.fps = 15;
        spec.hasAudio = sound;
        hp->movies().add("away.avi", spec);
        ASSERT_EQ(sfxOpenMovie("away.avi", 0, 0, 1), 1);
        ASSERT_EQ(sfxPlayMovie(0, 0, nullptr), 1);
        auto run = [this](int ms) {
            for (int t = 0; t < ms; t += 8) {
                hp->clock().advance(8);
                passes(1);
            }
        };
        run(2000);
        const int shown = sfxMovieFrame();
        EXPECT_NEAR(shown, 30, 3) << "two seconds at fifteen frames";
        platform::Mixer& mixer = hp->audio().mixer();
        const int voice = mixer.startSample(aSample(pcm));
        ASSERT_GE(voice, 0);
        const uint32_t clockBefore = appClock();

        awayFor(kAwayMs);
        EXPECT_NEAR(sfxMovieFrame(), shown, 1) << "no jump over the time away";
        EXPECT_EQ(appClock(), clockBefore) << "the time away behind the paused movie does not count";
        hp->audio().pump();
        EXPECT_FALSE(mixer.sampleDone(voice)) << "another voice waited too";
        mixer.stopVoice(voice);
        run(2000);
        EXPECT_NEAR(sfxMovieFrame(), shown + 30, 3) << "and no wait for it either";
        sfxCloseMovie();
        appFinish();
        booted = false;
    }
}

// The devices the game gave away itself (to the desk computer's program, the
// online link, a movie shown in a tool) are not the window's to lend or take
// back: away, it lends only what the game still holds, and back, it takes
// back only what it lent. The game's own taking back then finds them out,
// and music's frees the song slots the release kept.
TEST_F(ShellTest, TheWindowLendsOnlyTheDevicesTheGameStillHolds) {
    struct Case {
        const char* what;
        bool soundOut, musicOut;   // given away by the game before the window went
    };
    const Case cases[] = {
        {"the desk computer's program or the online link", true, true},
        {"a movie shown in a tool", true, false},
        {"nothing", false, false},
    };
    ASSERT_EQ(boot(), 0);
    showPlane();
    activate();
    passes(1);
    hp->audio().script().handOverWhenAway = true;
    platform::HeadlessAudio& audio = hp->audio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int released = audio.releaseTries(), midiReleased = audio.midiReleaseTries();
        const int acquired = audio.acquireTries(), midiAcquired = audio.midiAcquireTries();
        if (c.soundOut) {
            ASSERT_EQ(sndReleaseDriver(), 1);
        }
        if (c.musicOut) {
            ASSERT_EQ(musRelease(), 1);
        }

        awayFor(kAwayMs);
        EXPECT_EQ(audio.releaseTries() - released, 1) << "each device given away once";
        EXPECT_EQ(audio.midiReleaseTries() - midiReleased, 1);
        EXPECT_EQ(audio.acquireTries() - acquired, c.soundOut ? 0 : 1) << "what the game gave away stays away";
        EXPECT_EQ(audio.midiAcquireTries() - midiAcquired, c.musicOut ? 0 : 1);
        if (c.soundOut) {
            EXPECT_EQ(sndAcquireDriver(), 1);
        }
        if (c.musicOut) {
            EXPECT_EQ(musAcquire(), 1) << "the game takes its music back and frees its songs";
        }
        EXPECT_EQ(audio.acquireTries() - acquired, 1);
        EXPECT_EQ(audio.midiAcquireTries() - midiAcquired, 1);
    }
}

// "Adjust Volume" with a volume program set starts that program, which then
// takes the focus. Its time is held like any time away, so no countdown and
// no sound runs out while the player adjusts; only the devices stay ours (a
// program that sets levels needs none). The mark the start leaves lasts
// until the first focus change, or a few seconds when the program never
// takes the focus (focus-stealing prevention, one already open elsewhere, a
// program that exits at once): the player's next departure is an ordinary one.
TEST_F(ShellTest, TheVolumeProgramsTimeIsHeldAndItsMarkDoesNotLinger) {
    struct Case {
        const char* what;
        uint32_t playedMs;   // played between the start and the focus going
        uint32_t awayMs;
        int lent;            // hand-overs as the focus goes
    };
    const Case cases[] = {
        {"the program takes the focus at once", 0, kAwayMs, 0},
        // The player then leaves again at once, well within the time the
        // program had to take the focus: that departure is his own.
        {"the program takes the focus a second later, for a second", 1000, 1000, 0},
        {"the program never takes the focus; the player leaves ten seconds later", 10000, kAwayMs, 1},
    };
    ASSERT_EQ(boot(), 0);
    showPlane();
    activate();
    passes(1);
    hp->settings().set("QUORVANE_VOLUME_CONTROL", "/usr/bin/pavucontrol");
    hp->processes().setResult(true);
    hp->audio().script().handOverWhenAway = true;
    const std::vector<uint8_t> pcm = tenthOfASecond();
    platform::Mixer& mixer = hp->audio().mixer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hp->dialogs().queueSystemDialog(platform::SYSDLG_VOLUME);
        ASSERT_EQ(appSystemDialog(), 50);
        for (uint32_t t = 0; t < c.playedMs; t += 100) {
            hp->clock().advance(100);
            passes(1);
        }
        const int released = hp->audio().releaseTries();
        const int voice = mixer.startSample(aSample(pcm));
        ASSERT_GE(voice, 0);
        const uint32_t clockBefore = appClock();
        awayFor(c.awayMs, 10);
        EXPECT_EQ(appClock(), clockBefore) << "the time away does not count";
        hp->audio().pump();
        EXPECT_FALSE(mixer.sampleDone(voice)) << "no sound ran out meanwhile";
        EXPECT_EQ(hp->audio().releaseTries() - released, c.lent);
        mixer.stopVoice(voice);

        awayFor(1000, 10);
        EXPECT_EQ(hp->audio().releaseTries() - released, c.lent + 1) << "the next departure is an ordinary one";
        EXPECT_EQ(appClock(), clockBefore);
    }
}
