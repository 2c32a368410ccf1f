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
#include "tests/dvelt/shell_fixture.h"

namespace {

constexpr uint32_t kAwayMs = 15000;

// A tenth of a second of a quiet tone at 22050 Hz, 16-bit mono.
std::vector<uint8_t> tenthOfASecond() {
    return std::vector<uint8_t>(2 * 2205, 0x04);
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
        platform::SampleStart sample;
        sample.data = pcm.data();
        sample.bytes = static_cast<uint32_t>(pcm.size());
        sample.format = {22050, 16, 1};
        const int voice = mixer.startSample(sample);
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
TEST_F(ShellTest, AMovieGoesOnAtItsPaceAfterTheWindowIsBack) {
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

        activate(false);
        passes(1);
        hp->clock().advance(kAwayMs);
        passes(1);
        activate();
        passes(1);
        EXPECT_NEAR(sfxMovieFrame(), shown, 1) << "no jump over the time away";
        run(2000);
        EXPECT_NEAR(sfxMovieFrame(), shown + 30, 3) << "and no wait for it either";
        sfxCloseMovie();
        appFinish();
        booted = false;
    }
}
