// A box or dialog left up holds the game: the engine clock does not count
// the time it was up, and the sound card keeps every voice where it was.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dvelt/res/winio.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/sound/winsndh.h"
#include "tests/dvelt/shell_fixture.h"

namespace {

struct HeldCase {
    const char* what;
    int holds;                       // the boxes it puts up, one inside the other
    std::function<void()> show;
};

// A tenth of a second of a quiet tone at 22050 Hz, 16-bit mono.
std::vector<uint8_t> tenthOfASecond() {
    std::vector<uint8_t> pcm;
    for (int i = 0; i < 2205; ++i) {
        pcm.push_back(0x00);
        pcm.push_back(0x04);
    }
    return pcm;
}

} // namespace

TEST_F(ShellTest, EveryBoxHoldsTheClockAndTheSound) {
    const HeldCase cases[] = {
        {"quit question", 1, [] { appConfirmQuit(); }},
        {"system dialog", 1, [] { appSystemDialog(); }},
        {"system dialog, Quit, No", 2,
         [this] {
             hp->dialogs().queueSystemDialog(platform::SYSDLG_QUIT);
             hp->dialogs().queueAnswer(platform::BoxAnswer::No);
             appSystemDialog();
         }},
        {"information box", 1, [] { errInfo("Play waits."); }},
        {"error box", 1, [] { errBox("Play waits."); }},
        {"question box", 1, [] { errAskYesNo("Quorvane...", "Play waits?"); }},
        {"save chooser", 1, [] { ioSaveDialog("sgm"); }},
        {"restore chooser", 1, [] { ioRestoreDialog("sgm"); }},
        {"volume panel", 1, [] { appAdjustVolume(); }},
        {"sound device box", 1,
         [] {
             static int tries;
             tries = 0;
             sndWaitForDevice([] { return ++tries > 2; }, 0, "Another program plays sound.");
         }},
    };
    constexpr uint32_t kUpMs = 5000;
    ASSERT_EQ(boot(), 0);
    activate();
    passes(2);
    const std::vector<uint8_t> pcm = tenthOfASecond();
    platform::Mixer& mixer = hp->audio().mixer();
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SampleStart sample;
        sample.data = pcm.data();
        sample.bytes = static_cast<uint32_t>(pcm.size());
        sample.format = {22050, 16, 1};
        const int voice = mixer.startSample(sample);
        ASSERT_GE(voice, 0);
        for (int i = 0; i < c.holds; ++i) hp->dialogs().holdNext(kUpMs);
        const uint32_t clockBefore = appClock();
        const uint32_t timerBefore = hp->clock().milliseconds();
        c.show();
        const uint32_t timerRan = hp->clock().milliseconds() - timerBefore;
        EXPECT_EQ(hp->dialogs().queuedHolds(), 0u) << "every box came";
        EXPECT_GE(timerRan, c.holds * kUpMs);
        // Only what ran outside the boxes counts (the device box's retries).
        EXPECT_EQ(appClock() - clockBefore, timerRan - c.holds * kUpMs);
        hp->clock().advance(16);
        EXPECT_EQ(appClock() - clockBefore, timerRan - c.holds * kUpMs + 16) << "it goes on after the box";

        hp->audio().pump();
        EXPECT_FALSE(mixer.sampleDone(voice)) << "the sound waited under the box";
        hp->clock().advance(100);
        hp->audio().pump();
        EXPECT_TRUE(mixer.sampleDone(voice));
        mixer.stopVoice(voice);
        hp->dialogs().boxes();   // looked at
        hp->dialogs().dropQueuedAnswers();
    }
}
