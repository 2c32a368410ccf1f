// Razer's place: the entry rule, the arrival timer, the answering machine's
// buttons over visits as plain functions; on the demo data the rooms, the
// arrival both ways, the recordings, the visit after the Zone, restores in
// the middle of it all and the sound played once.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/home/razer_place.h"
#include "tests/support/demo_data.h"
#include "tests/support/room_test.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/office_demo.h"

namespace {

// The table pins razerEntry's choice from four flags. With f252 set and f242 clear the answer is
// Sad whatever the rest are. Otherwise f239 clear gives FirstVisit, f239 set with f241 clear gives
// RevisitWaiting, and both set give Revisit. For example, {true, true, false, false} is FirstVisit
// because f242 lifts the Sad case.
TEST(RazerLogic, TheEntryFollowsTheFlags) {
    struct Case {
        bool f252, f242, f239, f241;
        RazerEntry entry;
    };
    const Case cases[] = {
        {false, false, false, false, RazerEntry::FirstVisit}, {false, false, true, false, RazerEntry::RevisitWaiting},
        {false, false, true, true, RazerEntry::Revisit},      {true, false, true, true, RazerEntry::Sad},
        {true, false, false, false, RazerEntry::Sad},         {true, true, true, true, RazerEntry::Revisit},
        {true, true, false, false, RazerEntry::FirstVisit},   {false, true, true, false, RazerEntry::RevisitWaiting},
    };
    // The streamed flags name the failing row as its four values printed in order.
    for (const Case& c : cases)
        EXPECT_EQ(razerEntry(c.f252, c.f242, c.f239, c.f241), c.entry) << c.f252 << c.f242 << c.f239 << c.f241;
}

// The rows set a precedence: f241 set or a nonzero coming ends the timer even when mode is
// nonzero, as in {false, 1, 4}. With both clear, a nonzero mode (1 or 4 here) retries, and only
// all three zero brings Razer.
TEST(RazerLogic, TheTimerEndsRetriesOrBringsRazer) {
    struct Case {
        bool f241;
        int coming, mode;
        TimerStep step;
    };
    const Case cases[] = {
        {true, 0, 0, TimerStep::End},    {false, 1, 0, TimerStep::End},   {false, 1, 4, TimerStep::End},
        {true, 0, 4, TimerStep::End},    {false, 0, 4, TimerStep::Retry}, {false, 0, 1, TimerStep::Retry},
        {false, 0, 0, TimerStep::Arrive},
    };
    for (const Case& c : cases) EXPECT_EQ(frankTimerStep(c.f241, c.coming, c.mode), c.step);
}

// Works on a bare RazerPlace with no game booted, setting its fields by hand for each state of the
// close-up and the phone line.
TEST(RazerLogic, TheSecondButtonWantsTheWaitingCallFirstAndPlaysOneMoreOnTheSecondPress) {
    RazerPlace place;
    EXPECT_FALSE(bigButtonPlays(place, false)) << "the close-up is closed";
    place.phoneInsetUp = 1;
    EXPECT_TRUE(bigButtonPlays(place, false));
    // A second argument of true stops the big button playing even with the close-up open.
    EXPECT_FALSE(bigButtonPlays(place, true));
    EXPECT_EQ(secondButtonPress(place, false), SecondButton::Nothing) << "the call not played this visit";
    place.womanCallHeard = 1;
    place.phoneLineBusy = 1;
    EXPECT_FALSE(bigButtonPlays(place, false));
    EXPECT_EQ(secondButtonPress(place, false), SecondButton::Nothing) << "the line is busy";
    place.phoneLineBusy = 0;
    EXPECT_EQ(secondButtonPress(place, false), SecondButton::Messages);
    // Playing the messages leaves the press count untouched, so the count below starts from zero.
    EXPECT_EQ(place.adamsPressCount, 0);
    // Heard: the second press of a visit plays one more, later ones nothing.
    EXPECT_EQ(secondButtonPress(place, true), SecondButton::Nothing);
    // The second press gives OneMore only because the first press above was counted.
    EXPECT_EQ(secondButtonPress(place, true), SecondButton::OneMore);
    EXPECT_EQ(secondButtonPress(place, true), SecondButton::Nothing);
    // A new visit: the count starts again, and the call is needed again
    // before the messages.
    place.adamsPressCount = 0;
    // Clearing these two fields by hand is all that a new visit amounts to for these functions.
    place.womanCallHeard = 0;
    EXPECT_EQ(secondButtonPress(place, false), SecondButton::Nothing);
    // With the second argument true the answer depends only on the press count, not on
    // womanCallHeard.
    EXPECT_EQ(secondButtonPress(place, true), SecondButton::Nothing);
    EXPECT_EQ(secondButtonPress(place, true), SecondButton::OneMore);
}

// Drives the demo data through the room harness; its helpers read the game's global lists, so they
// only mean something after boot.
class RazerTest : public RoomGameTest {
protected:
    void boot() {
        // Two ticks let the start settle, and both logs are then cleared so each test sees only
        // the movies and sounds it causes.
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        moviePlaysClear();
        soundsStartedClear();
    }
    Feature* anyFeature(const std::string& name) {
        // Searches the room's features first, then the close-up's, and returns the first element
        // of that name; a null list is skipped, and a match that is not a Feature comes back null.
        for (List* list : {static_cast<List*>(features), static_cast<List*>(insetFeatures)})
            for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
                if (n->element() && n->element()->name == name) return dynamic_cast<Feature*>(n->element());
        return nullptr;
    }
    void press(const std::string& name) {
        Feature* f = anyFeature(name);
        ASSERT_NE(f, nullptr) << name;
        // Clicks the rectangle's centre by integer division: the door's left 91 and right 150 give
        // x 120.
        h.click((f->left + f->right) / 2, (f->top + f->bottom) / 2);
    }
    std::vector<std::string> featureNames() {
        std::vector<std::string> names;
        // Only the room's own features, in list order, so tests can check where a feature was
        // added.
        for (Node* n = features->firstNode(); n; n = n->next)
            if (n->element()) names.push_back(n->element()->name);
        return names;
    }
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const MoviePlay& p : moviePlays()) out.push_back(p.file);
        return out;
    }
    // Zero when there is no permanent list, so before-and-after comparisons still work.
    size_t permanentCount() { return permanentList ? permanentList->count() : 0; }
    // An empty string when there is no game object or no script running.
    std::string gameScript() { return gameObject && gameObject->script ? gameObject->script->name : ""; }
};

// The room's features in table order, with the two exits first.
const std::vector<std::string> kAllFeatures = {"SouthExit2000",  "Door2000",         "Target2000",
                                               "GunRack2000",    "MidDesk2100",      "RightDesk2100",
                                               "PictureVerlow2200", "PictureHarmonica2200"};
// All but the first two entries: the room without its south exit and door, six names.
const std::vector<std::string> kNoWayOut(kAllFeatures.begin() + 2, kAllFeatures.end());

TEST_F(RazerTest, TheFirstVisitWaitsForRazerWithoutExitsAndHeComesByHimself) {
    boot();
    const size_t permanentBefore = permanentCount();
    // Entering through Rm2001 ends in Rm2000, and up to 4000 ticks are allowed for the hand-over.
    kitSwitchRoom("Rm2001");
    ASSERT_GE(ticksUntil([&] { return h.roomName() == "Rm2000"; }, 4000), 0);
    h.ticks(2);
    // The visit's opening film is the only movie logged so far.
    EXPECT_EQ(played(), std::vector<std::string>{"2204.avi"});
    EXPECT_TRUE(flagTest(239));
    EXPECT_EQ(featureNames(), kNoWayOut);
    Feature* door = nullptr;
    // A close-up open when the two minutes are over holds him back; he comes
    // within ten seconds of its closing.
    press("Target2000");
    h.ticks(2);
    ASSERT_NE(currentInset, nullptr);
    // Well past the wait, yet with the close-up open no arrival film plays and flag 241 stays
    // clear.
    h.ticks(7300);
    EXPECT_FALSE(flagTest(241));
    EXPECT_EQ(played(), std::vector<std::string>{"2204.avi"});
    currentInset->dispose();
    // The arrival film must start within 602 ticks of the close-up closing.
    const int waited = ticksUntil([&] { return moviePlays().size() == 2; }, 800);
    EXPECT_GE(waited, 0);
    EXPECT_LE(waited, 602);
    ASSERT_GE(ticksUntil([] { return flagTest(241) != 0; }, 800), 0);
    h.ticks(2);
    EXPECT_EQ(played(), (std::vector<std::string>{"2204.avi", "2203.avi"}));
    // Here the two exits are appended after the six others, unlike the table order of a later
    // visit.
    EXPECT_EQ(featureNames(), (std::vector<std::string>{"Target2000", "GunRack2000", "MidDesk2100", "RightDesk2100",
                                                        "PictureVerlow2200", "PictureHarmonica2200", "SouthExit2000",
                                                        "Door2000"}))
        << "added behind the others";
    door = feature("Door2000");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->left, 91);
    EXPECT_EQ(door->right, 150);
    EXPECT_EQ(door->bottom, 264);
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(razerPlace.frankComing, 0);
    EXPECT_EQ(permanentCount(), permanentBefore) << "the timer's holder went";

    // The next visit has its exits in table order, and the door leads out.
    kitSwitchRoom("Rm1000");
    h.ticks(2);
    enter("Rm2000");
    EXPECT_EQ(featureNames(), kAllFeatures);
    // The door, now present, takes the player back to Rm1000.
    clickOn("Door2000");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm1000");
}

TEST_F(RazerTest, ALookAtAPictureBringsRazerAndTheRoomComesBackWithItsExits) {
    boot();
    // Flag 239 alone makes the visit one that waits for Razer.
    flagSet(239);
    enter("Rm2000");
    EXPECT_EQ(featureNames(), kNoWayOut);
    clickOn("PictureVerlow2200");
    h.ticks(2);
    // During the hand-over frankComing is set and the controls are taken away.
    EXPECT_EQ(razerPlace.frankComing, 1);
    EXPECT_EQ(currentUser->controls, 0);
    ASSERT_GE(ticksUntil([] { return flagTest(241) != 0; }, 4000), 0);
    h.ticks(4);
    // This arrival plays a different film from the timed arrival in the first test, and nothing
    // else.
    EXPECT_EQ(played(), std::vector<std::string>{"2201.avi"});
    EXPECT_EQ(h.roomName(), "Rm2000");
    EXPECT_EQ(currentInset, nullptr);
    EXPECT_EQ(featureNames(), kAllFeatures);
    EXPECT_EQ(gameScript(), "");
    EXPECT_EQ(razerPlace.frankComing, 0);
    EXPECT_EQ(currentUser->controls, 1);
    // Afterwards a picture is only a close-up.
    clickOn("PictureHarmonica2200");
    h.ticks(30);
    EXPECT_NE(currentInset, nullptr);
    EXPECT_EQ(gameScript(), "");
    EXPECT_TRUE(played().size() == 1);
}

TEST_F(RazerTest, TheAnsweringMachinePlaysTheCallThenTheMessagesThenOneMore) {
    boot();
    flagSet(239);
    // Flags 239 and 241 set put the room after Razer's arrival.
    flagSet(241);
    enter("Rm2000");
    clickOn("RightDesk2100");
    h.ticks(2);
    ASSERT_EQ(razerPlace.phoneInsetUp, 1);
    EXPECT_EQ(razerPlace.ledBlinking, 1);
    press("Button1_2100");   // before the waiting call: nothing
    h.ticks(80);
    EXPECT_EQ(gameScript(), "");
    press("PhoneButton2100");
    h.ticks(1);
    // A second press while the first still runs is ignored.
    press("PhoneButton2100");   // its press still runs: nothing more
    ASSERT_GE(ticksUntil([] { return razerPlace.womanCallHeard != 0; }, 1000), 0);
    // The ambience stops for each recording and plays again after it.
    EXPECT_EQ(soundsStarted(), (std::vector<int>{2000, 2111, 2000}));
    EXPECT_EQ(currentUser->controls, 1);
    press("Button1_2100");
    ASSERT_GE(ticksUntil([] { return flagTest(240) != 0; }, 2000), 0);
    h.ticks(2);
    // The messages play two recordings back to back and then the ambience; flag 240 marks them
    // heard.
    EXPECT_EQ(soundsStarted(), (std::vector<int>{2000, 2111, 2000, 2112, 2113, 2000}));
    EXPECT_EQ(razerPlace.ledBlinking, 0);
    EXPECT_EQ(razerPlace.phoneLineBusy, 0);
    EXPECT_EQ(currentUser->controls, 1);
    press("PhoneButton2100");   // the call once the messages are heard: nothing
    h.ticks(80);
    EXPECT_EQ(gameScript(), "");

    // The next visit: no light; the second press plays one more message.
    currentInset->dispose();
    h.ticks(2);
    kitSwitchRoom("Rm1000");
    h.ticks(2);
    enter("Rm2000");
    soundsStartedClear();
    const size_t permanentBefore = permanentCount();
    clickOn("RightDesk2100");
    h.ticks(2);
    EXPECT_EQ(permanentCount(), permanentBefore) << "no blinker";
    press("Button1_2100");
    h.ticks(80);
    // The first press of the new visit plays nothing.
    EXPECT_TRUE(soundsStarted().empty());
    press("Button1_2100");
    h.ticks(300);
    // The second press plays one more recording and then the ambience again.
    EXPECT_EQ(soundsStarted(), (std::vector<int>{2114, 2000}));
    press("Button1_2100");
    h.ticks(300);
    // A third press adds nothing, so the list is unchanged.
    EXPECT_EQ(soundsStarted(), (std::vector<int>{2114, 2000}));
    EXPECT_EQ(currentUser->controls, 1);
}

TEST_F(RazerTest, AButtonPressedAsTheCloseUpClosesEndsQuietly) {
    boot();
    flagSet(239);
    flagSet(241);
    enter("Rm2000");
    const size_t permanentBefore = permanentCount();
    clickOn("RightDesk2100");
    h.ticks(2);
    press("PhoneButton2100");
    // Five ticks in, the press is still under way when the close-up closes.
    h.ticks(5);
    currentInset->dispose();
    h.ticks(80);
    EXPECT_EQ(gameScript(), "");
    EXPECT_EQ(razerPlace.phoneInsetUp, 0);
    EXPECT_EQ(permanentCount(), permanentBefore) << "the press and the blinker went";
    // Opened again, the button works.
    clickOn("RightDesk2100");
    h.ticks(2);
    press("PhoneButton2100");
    h.ticks(80);
    // Once reopened, a press starts the waiting call's script as usual.
    EXPECT_EQ(gameScript(), "PhoneWomanScript2100");
}

TEST_F(RazerTest, TheMiddleDeskTurnsOverWithItsSoundPlayedOnce) {
    boot();
    flagSet(239);
    flagSet(241);
    enter("Rm2000");
    soundsStartedClear();
    const size_t permanentBefore = permanentCount();
    clickOn("MidDesk2100");
    h.ticks(2);
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(currentInset->name, "MidDeskInset2160");
    // A click inside the close-up at (250, 200) turns the desk over, switching between the two
    // insets.
    h.click(250, 200);
    h.ticks(2);
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(currentInset->name, "MidDeskInset2180");
    EXPECT_EQ(soundsStarted(), std::vector<int>{2211});
    EXPECT_EQ(permanentCount(), permanentBefore + 1) << "the sound's owner while it plays";
    h.click(250, 200);
    h.ticks(2);
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(currentInset->name, "MidDeskInset2160");
    EXPECT_EQ(soundsStarted(), std::vector<int>{2211}) << "no sound going back";
    // 120 ticks are enough for the sound to end and its owner to leave the list.
    h.ticks(120);
    EXPECT_EQ(permanentCount(), permanentBefore) << "gone when its sound ended";
    // Still playing at the game's end: the permanent list's end takes it.
    h.click(250, 200);
    h.ticks(2);
    EXPECT_EQ(permanentCount(), permanentBefore + 1);
}

// Counts inbox mails that are due and whose subject matches exactly; a null inbox counts zero.
int dueMailsWithSubject(const std::string& subject) {
    int count = 0;
    for (Node* n = mailInbox ? mailInbox->firstNode() : nullptr; n; n = n->next) {
        auto* mail = dynamic_cast<MailItem*>(n->element());
        if (mail && mail->isDue() && mail->subject == subject) ++count;
    }
    return count;
}

TEST_F(RazerTest, AfterTheZoneThePlaceOnlySendsTheMailAndTheReminderFollows) {
    struct Case {
        const char* name;
        bool wallBox;
        const char* roomAtReminder;
        int reminders;   // so far
    };
    const Case cases[] = {{"plain", false, "Rm1000", 1},
                          {"wall box", true, "Rm1000", 1},
                          // The Director's full briefing takes the earlier reminder
                          // out and marks the wall box's news given: none follows.
                          {"at the call", false, "Rm18000", 0}};
    // One boot serves all three cases, so each case resets flags 242, 252 and 136 and MapRegion
    // before entering.
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flagClear(242);
        flagSet(252);
        if (c.wallBox) flagSet(136);
        else flagClear(136);
        MapRegion = 0;
        kitSwitchRoom("Rm2000");
        // With flag 252 set and 242 clear, entering Rm2000 sends the player on to Rm1000 within 20
        // ticks.
        ASSERT_GE(ticksUntil([&] { return h.roomName() == "Rm1000"; }, 20), 0);
        EXPECT_TRUE(flagTest(242));
        EXPECT_TRUE(flagTest(135));
        EXPECT_TRUE(flagTest(225));
        EXPECT_EQ(MapRegion, 2);
        h.ticks(60);
        // Sixty ticks later there is exactly one due mail with the first subject.
        EXPECT_EQ(dueMailsWithSubject("You're up, Raduz: DDO Vavurode, Dodazi J."), 1);
        // Only the third case waits somewhere other than the map room, in Rm18000.
        if (std::string(c.roomAtReminder) != "Rm1000") kitSwitchRoom(c.roomAtReminder);
        h.ticks(2);
        // After 18000 more ticks the reminder count is checked against the case's running total.
        h.ticks(18000);
        EXPECT_EQ(dueMailsWithSubject("Cat-1 Urgent: DDOVavurode, Dodazi J."), c.reminders);
        // Back to Rm1000 so the next case starts from the same room.
        kitSwitchRoom("Rm1000");
        h.ticks(2);
    }
    // With the mail sent the place is a room again.
    kitSwitchRoom("Rm2000");
    h.ticks(4);
    EXPECT_EQ(h.roomName(), "Rm2000");
}

TEST_F(RazerTest, ARestoreDuringTheArrivalOrARecordingLeavesNothingRunning) {
    struct Case {
        const char* name;
        bool frankCame;
        const char* click;
        int ticks;
        const char* running;
    };
    // Each row names what to click, how long to wait, and the game script that must be running at
    // that moment.
    const Case cases[] = {
        {"the hand-over", false, "PictureVerlow2200", 4, "FrankComingScript2200"},
        {"the arrival movie", false, "PictureHarmonica2200", 20, "HarmonicaPictScript2200"},
        {"the waiting call", true, "PhoneButton2100", 80, "PhoneWomanScript2100"},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flagSet(239);
        // Flag 241 decides whether Razer has come; the phone case needs him already there and the
        // close-up open.
        flagClear(241);
        if (c.frankCame) flagSet(241);
        enter("Rm2000");
        if (c.frankCame) {
            clickOn("RightDesk2100");
            h.ticks(2);
        }
        press(c.click);
        h.ticks(c.ticks);
        ASSERT_EQ(gameScript(), c.running);
        // Setting restoring around the room switch makes the switch act as a restore.
        restoring = 1;
        kitSwitchRoom("Rm1000");
        restoring = 0;
        h.ticks(2);
        EXPECT_EQ(gameScript(), "");
        EXPECT_EQ(razerPlace.frankComing, 0);
        EXPECT_EQ(razerPlace.phoneLineBusy, 0);
        if (Inset* open = currentInset) open->dispose();   // as the restore closes it
        // 8000 ticks outlast the arrival wait, so a timer left running would show as a changed
        // room or a set flag 241.
        h.ticks(8000);
        EXPECT_EQ(h.roomName(), "Rm1000");
        EXPECT_EQ(flagTest(241) != 0, c.frankCame);
    }
}

// The demo data with the recordings and the drawer's sound broken: each
// "plays" nothing.
class RazerMuteTest : public RazerTest {
protected:
    static void SetUpTestSuite() {
        // The folder is named after the process id so that separate test processes do not share
        // it.
        folder() = std::filesystem::temp_directory_path() / ("quorvane-razer-mute-" + std::to_string(::getpid()));
        DemoDataFolder::writeWith(folder(), [](quorvane::mkdata::DataBuilder& builder) {
            const quorvane::mkdata::Bytes none{'n', 'o', 'n', 'e'};
            for (int number : {2111, 2112, 2113}) builder.addStreamed(std::to_string(number) + ".WAV", none);
            // The three streamed recordings and the two sounds are replaced by four bytes that are
            // not sound data.
            for (int sound : {2211, 26010}) builder.add(quorvane::mkdata::TYPE_SOUND, sound, none);
        });
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
    // A function-local static shared by suite setup, teardown and boot.
    static std::filesystem::path& folder() {
        static std::filesystem::path path;
        return path;
    }
    // Hides RazerTest::boot: it points the harness at the mute folder and, unlike the base, does
    // not clear the movie or sound logs.
    void boot() {
        h.settings().set("QUORVANE_DATA", folder().string());
        h.settings().set("QUORVANE_SEED", "1");
        h.setBootAreas(true);
        ASSERT_EQ(h.boot(), 0);
        h.ticks(2);
    }
};

TEST_F(RazerMuteTest, MissingRecordingsAndSoundsGiveTheControlsBack) {
    boot();
    flagSet(239);
    flagSet(241);
    enter("Rm2000");
    const size_t permanentBefore = permanentCount();
    clickOn("RightDesk2100");
    h.ticks(2);
    press("PhoneButton2100");
    h.ticks(100);
    EXPECT_EQ(razerPlace.womanCallHeard, 1) << "a call that cannot play counts as heard";
    EXPECT_EQ(currentUser->controls, 1);
    press("Button1_2100");
    h.ticks(140);
    // The messages still count as heard even though their recordings are missing.
    EXPECT_TRUE(flagTest(240));
    EXPECT_EQ(razerPlace.phoneLineBusy, 0);
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(gameScript(), "");
    currentInset->dispose();
    h.ticks(2);

    // The drawer's sound: its owner goes at the end of the tick.
    clickOn("MidDesk2100");
    h.ticks(2);
    h.click(250, 200);
    h.ticks(2);
    EXPECT_EQ(currentInset->name, "MidDeskInset2180");
    // The sound never plays, so its owner is already gone from the list.
    EXPECT_EQ(permanentCount(), permanentBefore);
    currentInset->dispose();
    h.ticks(2);

    // The office's wall box: the computer is free again at once.
    flagSet(136);
    // Flag 136 set, the office room's wall box is entered next.
    enter("Rm24100");
    clickOn("WallBox24100");
    h.ticks(4);
    ASSERT_NE(currentRoom, nullptr);
    // No room script is left running after the wall box.
    EXPECT_EQ(currentRoom->script, nullptr);
    // Each missing one said so (the ambience is missing here too).
    std::vector<std::string> boxes;
    // Drops the messages about sounds 2000 and 24000, leaving one line for each broken entry, in
    // the order they were tried.
    for (const std::string& text : h.boxTexts())
        if (text.find("sound 2000") == std::string::npos && text.find("sound 24000") == std::string::npos)
            boxes.push_back(text);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Can't find sound 2111", "Can't find sound 2112", "Can't find sound 2113",
                                               "Can't find sound 2211", "Can't find sound 26010"}));
}

} // namespace
