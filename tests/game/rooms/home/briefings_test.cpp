// The Director's office and the training rooms: the briefing pick and the
// training room's rules as plain functions; on the demo data each briefing,
// the urgent meeting's reminder against the office, the news, the timeout
// and the lessons, and restores in the middle of them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/urgent_meeting.h"
#include "game/rooms/home/briefing_rooms.h"
#include "game/rooms/home/training_rooms.h"
#include "game/rooms/home/world_map.h"
#include "tests/support/room_test.h"

namespace {

// ---------------------------------------------------------------- the pick

TEST(BriefingLogic, ThePickRepairsThenTakesTheFirstMatchOverEveryCombination) {
    // Runs through all 512 combinations of the nine flags the pick reads, one bit each from bits 0
    // to 8, with meetingPending set in every case.
    for (int bits = 0; bits < 512; ++bits) {
        // Reads bit i of the counter; bits = 5 (binary 101), for example, turns on suspectFound
        // and fullGiven and leaves the other seven off.
        auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
        BriefingFlags f{.suspectFound = bit(0), .fullPending = bit(1), .fullGiven = bit(2), .pegFound = bit(3),
                        .pegGiven = bit(4), .seenDirector = bit(5), .meetingPending = true, .medal = bit(6),
                        .repairFull = bit(7), .repairPeg = bit(8)};
        // enterDirectorsOffice changes f in place, so a copy taken before the call is what the
        // expected pick is worked out from.
        const BriefingFlags before = f;
        const Briefing got = enterDirectorsOffice(f);
        SCOPED_TRACE(bits);
        // In every combination both repair flags and the pending meeting come out cleared,
        // whichever briefing is picked.
        EXPECT_FALSE(f.repairFull);
        EXPECT_FALSE(f.repairPeg);
        EXPECT_FALSE(f.meetingPending) << "the meeting is attended";
        // The PEG repair is checked before the full repair and the ordinary pick, so it wins
        // whenever it is set, even with repairFull on too.
        if (before.repairPeg) {
            // Both findings in, the full briefing given: the PEG briefing,
            // whatever 258 said before.
            EXPECT_EQ(got, Briefing::Peg);
            // The PEG repair leaves every flag on that leads to the PEG briefing and marks itself
            // in pegRepaired, while pegGiven stays off so that briefing is still due.
            EXPECT_TRUE(f.suspectFound && f.pegFound && f.fullPending && f.fullGiven && f.visitedRazer &&
                        f.pegRepaired);
            EXPECT_FALSE(f.pegGiven);
            continue;
        }
        // pegRepaired is set only by the PEG repair; every other path must leave it off.
        EXPECT_FALSE(f.pegRepaired);
        // Only the full repair is set here, and it picks the full briefing with fullPending on and
        // fullGiven off, whatever the other flags are.
        if (before.repairFull) {
            EXPECT_EQ(got, Briefing::Full);
            EXPECT_TRUE(f.fullPending);
            EXPECT_FALSE(f.fullGiven);
            continue;
        }
        // The plain pick is the first match in the order Full, Peg, GoAway, Medal, and Bad when
        // none match; fullPending on with fullGiven off gives Full even when the PEG findings are
        // also in.
        Briefing want = Briefing::Bad;
        if (before.fullPending && !before.fullGiven) want = Briefing::Full;
        else if (before.suspectFound && before.pegFound && !before.pegGiven) want = Briefing::Peg;
        else if (!before.seenDirector) want = Briefing::GoAway;
        else if (before.medal) want = Briefing::Medal;
        EXPECT_EQ(got, want);
    }
}

// ---------------------------------------------------------------- the training room's rules

TEST(TrainingLogic, EntryTimeoutAndLessonRules) {
    // The four flags come in the order trainingEntry takes them, and running is the number of
    // timeouts already going.
    struct Entry {
        bool f248, f246, f241, f243;
        int running;
        TrainingEntry want;
    };
    // The sixth row (241 and 243 set, nothing running) arms a timeout and nothing else; the last
    // adds 246 with one timeout running, so it places the pointer but arms no second timeout.
    const Entry entries[] = {
        {false, false, false, false, 0, {false, false, false}},   // before Razer: the plain room
        {false, true, false, false, 0, {true, false, false}},
        {true, true, true, true, 0, {false, false, false}},       // 248: no pointer, no timeout
        {false, false, true, false, 0, {false, false, true}},     // the news, not yet a timeout
        {true, false, true, false, 0, {false, false, true}},
        {false, false, true, true, 0, {false, true, false}},
        {false, true, true, true, 1, {true, false, false}},       // one timeout at a time
    };
    // Each field is checked on its own and the inputs are printed, so a failure shows which row
    // and which output went wrong.
    for (const Entry& e : entries) {
        const TrainingEntry got = trainingEntry(e.f248, e.f246, e.f241, e.f243, e.running);
        EXPECT_EQ(got.placePointer, e.want.placePointer) << e.f248 << e.f246 << e.f241 << e.f243 << e.running;
        EXPECT_EQ(got.armTimeout, e.want.armTimeout) << e.f248 << e.f246 << e.f241 << e.f243 << e.running;
        EXPECT_EQ(got.news, e.want.news) << e.f248 << e.f246 << e.f241 << e.f243 << e.running;
    }
    // The first timeout lasts 10 seconds and every later one 6, the same for count 1 as for count
    // 7.
    EXPECT_EQ(timeoutSeconds(0), 10);
    EXPECT_EQ(timeoutSeconds(1), 6);
    EXPECT_EQ(timeoutSeconds(7), 6);

    // The fields are timeoutCheck's arguments in the order it takes them, followed by the answer
    // it should give.
    struct Check {
        int news, mode;
        bool closeUp;
        int count;
        const char* room;
        TimeoutCheck want;
    };
    // As the rows give it: news playing, mode 10 or mode 1 start the timeout over; under a
    // close-up it starts over at count 3 but at count 4 leads to the lessons in Rm5200; Rm1000 and
    // Rm2000 end it instead.
    const Check checks[] = {
        {1, 0, false, 9, "Rm5000", TimeoutCheck::StartOver},   {0, 10, false, 9, "Rm5000", TimeoutCheck::StartOver},
        {0, 1, false, 9, "Rm1000", TimeoutCheck::StartOver},   {0, 4, true, 3, "Rm5000", TimeoutCheck::StartOver},
        {0, 4, true, 4, "Rm5200", TimeoutCheck::Lessons},      {0, 0, false, 1, "Rm5200", TimeoutCheck::Lessons},
        {0, 0, false, 1, "Rm1000", TimeoutCheck::End},         {0, 4, true, 4, "Rm2000", TimeoutCheck::End},
    };
    for (const Check& c : checks)
        EXPECT_EQ(timeoutCheck(c.news, c.mode, c.closeUp, c.count, c.room), c.want)
            << c.news << " " << c.mode << " " << c.closeUp << " " << c.count << " " << c.room;

    // The three flags are the inputs of licenseLessonMovie, and the two strings are the movies the
    // license plate and tanks lessons should pick for them.
    struct Lesson {
        bool answered, reported;
        int failedOnce;
        const char* plate;
        const char* tanks;
    };
    // Tanks: answered gives 5004, otherwise a report gives 5001, otherwise 5003; the plate lesson
    // picks between 5006 and 5005 by failedOnce when answered, and a report without an answer
    // gives 5001 whatever failedOnce is.
    const Lesson lessons[] = {
        {false, false, 0, "5003.avi", "5003.avi"}, {false, true, 0, "5001.avi", "5001.avi"},
        {true, false, 0, "5006.avi", "5004.avi"},  {true, true, 1, "5005.avi", "5004.avi"},
        {false, true, 1, "5001.avi", "5001.avi"},
    };
    for (const Lesson& l : lessons) {
        EXPECT_STREQ(licenseLessonMovie(l.answered, l.reported, l.failedOnce), l.plate);
        EXPECT_STREQ(tanksLessonMovie(l.answered, l.reported), l.tanks);
    }
}

// Exits, then features, then views are put into one list, so the expected list fixes both which
// rows there are and their order within each kind.
TEST(TrainingTables, ExitsFeaturesAndViewsInOrder) {
    std::vector<std::string> names;
    for (const ExitRow& e : kRm5000Table.exits) names.push_back(e.name);
    for (const FeatureRow& f : kRm5000Table.features) names.push_back(f.name);
    for (const ViewRow& v : kRm5000Table.views) names.push_back(v.name);
    // The leading space in " Computer5000" is part of the name; the lookups further down use it as
    // it stands.
    EXPECT_EQ(names, (std::vector<std::string>{"SouthExit5000", "WestExit5000", " Computer5000",
                                               "BackMonitorProp5000", "BlankBackMonitorProp5000"}));
    // exitNamed gives nullptr for an unknown name, hence the assert before the first dereference.
    const ExitRow* west = exitNamed(kRm5000Table, "WestExit5000");
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(west->base, ExitBase::Exit);
    EXPECT_EQ(west->rect.w, 32);
    EXPECT_STREQ(west->to, "Rm5200");
    EXPECT_EQ(exitNamed(kRm5000Table, "SouthExit5000")->base, ExitBase::South);
    const FeatureRow* computer = featureNamed(kRm5000Table, " Computer5000");
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->rect.x, 302);
    EXPECT_EQ(computer->rect.h, 60);
    EXPECT_EQ(kRm5000Table.views[0].view, 5120);
    EXPECT_EQ(kRm5000Table.views[1].x, 196);
    std::vector<std::string> side;
    // Each side-view exit is written as name>target, so one comparison checks both where it goes
    // and its place in the list.
    for (const ExitRow& e : kRm5200Table.exits) side.push_back(std::string(e.name) + ">" + e.to);
    EXPECT_EQ(side, (std::vector<std::string>{"EastExit5200>Rm5000", "SouthExit5200>Rm1000"}));
    EXPECT_EQ(kRm5200Table.exits[0].rect.x, 480);
    EXPECT_EQ(kRm5200Table.ambience, 5000);
    // Both rooms keep the picture already on screen instead of loading one of their own.
    EXPECT_EQ(kRm5100Table.picture, PICTURE_KEEP);
    EXPECT_EQ(kRm18000Table.picture, PICTURE_KEEP);
    EXPECT_TRUE(kRm18000Table.exits.empty() && kRm18000Table.features.empty());
    // Every script's movie rows name a movie; the PEG briefing's ranges.
    std::vector<std::string> ranges;
    // Only the Movie rows of the briefing office's scripts are kept; -1 as both first and last
    // comes out as "-1--1", a row with no frame range.
    for (const Step* row : kitRowsOf(kRm18000Table))
        if (row->end == StepEnd::Movie)
            ranges.push_back(std::string(row->file) + " " + std::to_string(row->first) + "-" +
                             std::to_string(row->last));
    EXPECT_EQ(ranges, (std::vector<std::string>{"18000.avi -1--1", "18001.avi 0-665", "18001.avi 0-811",
                                                "18001.avi 825-919", "18013.avi -1--1", "18011.avi -1--1"}));
}

// ---------------------------------------------------------------- on the demo data

constexpr int kSecond = 60;   // ticks; a wait in seconds ends on a whole second of the clock

// Each test starts on the world map Rm1000 of the demo data, with the movie and sound logs emptied
// so only its own plays are seen.
class BriefingsTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        enter("Rm1000");
        moviePlaysClear();
        soundsStartedClear();
    }
    // Formats plays the way the table ranges are written, except that a play with first below zero
    // shows just the file name.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const MoviePlay& p : moviePlays())
            out.push_back(p.first < 0 ? p.file : p.file + " " + std::to_string(p.first) + "-" + std::to_string(p.last));
        return out;
    }
    // Counts inbox video mails carrying the given movie; with no inbox the count is 0.
    static int mails(const std::string& movie) {
        int n = 0;
        for (Node* node = mailInbox ? mailInbox->firstNode() : nullptr; node; node = node->next)
            if (auto* m = dynamic_cast<VideoMail*>(node->element()); m && m->movie == movie) ++n;
        return n;
    }
    // Counts inbox voice mails by their sound number; with no inbox the count is 0.
    static int voiceMails(int sound) {
        int n = 0;
        for (Node* node = mailInbox ? mailInbox->firstNode() : nullptr; node; node = node->next)
            if (auto* m = dynamic_cast<VoiceMail*>(node->element()); m && m->sound == sound) ++n;
        return n;
    }
    void setFlags(std::initializer_list<int> on) {
        for (int f : on) flagSet(f);
    }
    // ticksUntil is read as giving a negative number when the limit runs out before the condition
    // holds, the same way as at every other call here.
    bool backOnTheMap(int limit) { return ticksUntil([&] { return h.roomName() == "Rm1000"; }, limit) >= 0; }
    // The training room's timeouts (their holders in the permanent list).
    static int timeouts() {
        int n = 0;
        for (Node* node = permanentList ? permanentList->firstNode() : nullptr; node; node = node->next)
            if (node->element() && node->element()->name == "TimeoutHolder5000") ++n;
        return n;
    }
    void clickSouthExit() {
        h.move(256, 385);
        h.ticks(12);
        h.click(256, 385);
    }
    // Null whenever the current inset is missing or is not a PC screen.
    PCScreen* screen() { return dynamic_cast<PCScreen*>(currentInset); }
};

TEST_F(BriefingsTest, EachBriefingPlaysAndGoesBackToTheMap) {
    struct Case {
        const char* name;
        std::vector<int> flags;
        std::vector<std::string> movies;
        std::vector<int> setAfter;
        bool takesVoiceMail;
    };
    // The full briefing (flag 135) plays 18000.avi, sets 136, 222 and 24, and is the only case
    // that takes the urgent voice mail out; flag 157 adds the suspect's part to the PEG briefing
    // as a second range.
    const Case cases[] = {
        {"full", {135}, {"18000.avi"}, {136, 222, 24}, true},
        {"peg with the suspect", {5, 140, 157, 136}, {"18001.avi 0-665", "18001.avi 825-919"}, {141}, false},
        {"peg", {5, 140, 136}, {"18001.avi 0-811"}, {141}, false},
        {"go away", {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every flag any case reads or sets is cleared first, so one case's results cannot pick
        // the next case's briefing.
        for (int f : {5, 24, 135, 136, 140, 141, 157, 180, 222, 225, 256}) flagClear(f);
        for (int f : c.flags) flagSet(f);
        // Flag 225 marks the urgent meeting as pending, and entering the office must clear it in
        // every case.
        flagSet(225);
        VoiceMail::send("Cat-1 Urgent: DDOVavurode, Dodazi J.", 981, 412);
        moviePlaysClear();
        kitSwitchRoom("Rm18000");
        h.ticks(1);
        EXPECT_FALSE(flagTest(225));
        if (!c.movies.empty()) {
            EXPECT_EQ(currentUser->controls, 0) << "the room takes no input";
        }
        EXPECT_EQ(voiceMails(981), c.takesVoiceMail ? 0 : 1);
        // 8000 ticks bounds the longest briefing before the room must be back on the map.
        ASSERT_TRUE(backOnTheMap(8000));
        EXPECT_EQ(played(), c.movies);
        for (int f : c.setAfter) EXPECT_TRUE(flagTest(f)) << f;
        // The voice mail sent for this case is taken out, so the next case starts again with
        // exactly one.
        removeVoiceMail(mailInbox, 981);
        h.ticks(2);
    }
}

// Flags 180 and 136 lead to the end sequence; flag 256 picks the medal movie, and clearing it
// gives the bad ending.
TEST_F(BriefingsTest, TheMedalAndTheBadEndingStayWithTheBox) {
    struct Case {
        bool medal;
        const char* movie;
    };
    for (const Case& c : {Case{true, "18013.avi"}, Case{false, "18011.avi"}}) {
        SCOPED_TRACE(c.movie);
        flagSet(180);
        flagSet(136);
        if (c.medal) flagSet(256);
        else flagClear(256);
        h.clearBoxes();
        moviePlaysClear();
        kitSwitchRoom("Rm18000");
        // Waits for the box and then 30 more ticks, so a later exit, script or second box would
        // still show up in the checks below.
        ASSERT_GE(ticksUntil([&] { return !h.boxTexts().empty(); }, 4000), 0);
        h.ticks(30);
        EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Go to end sequence."});
        EXPECT_EQ(played(), std::vector<std::string>{c.movie});
        EXPECT_EQ(h.roomName(), "Rm18000");
        EXPECT_EQ(currentRoom->script, nullptr);
        EXPECT_EQ(features->count(), 0u) << "no exit";
        EXPECT_EQ(currentUser->controls, 1) << "the system dialog can open";
        // Going back to the map lets the next case enter the office again from the map.
        kitSwitchRoom("Rm1000");
        h.ticks(2);
    }
}

TEST_F(BriefingsTest, ThePegBriefingWithinFiveMinutesCancelsTheReminderAndLaterTakesItsMailOut) {
    setFlags({5, 140, 136});
    // Calling the meeting sets 263 and the pending flag 225 at once.
    ASSERT_EQ(checkUrgentMeeting(), 1);
    EXPECT_TRUE(flagTest(263));
    EXPECT_TRUE(flagTest(225));
    // 100 seconds of game time pass, well inside the five minutes before a reminder.
    h.ticks(60 * 100);
    kitSwitchRoom("Rm18000");
    h.ticks(1);
    EXPECT_EQ(urgentMeetingTimer(), nullptr);
    ASSERT_TRUE(backOnTheMap(8000));
    // 260 more seconds bring it to 360 since the call, past the five minutes, so a reminder would
    // have come if the timer had not been cancelled.
    h.ticks(60 * 260);
    EXPECT_EQ(mails("557.avi"), 0) << "no reminder";

    // Called again, and the office reached only after the reminder: its
    // mail goes.
    flagClear(141);
    // Clearing the given flag 141 and 263 lets checkUrgentMeeting call the meeting a second time.
    flagClear(263);
    ASSERT_EQ(checkUrgentMeeting(), 1);
    // 301 seconds is just past five minutes, so the reminder mail 557.avi is in the inbox before
    // the office is reached.
    h.ticks(60 * 301);
    EXPECT_EQ(mails("557.avi"), 1);
    kitSwitchRoom("Rm18000");
    h.ticks(2);
    EXPECT_EQ(mails("557.avi"), 0);
    ASSERT_TRUE(backOnTheMap(8000));
}

// ---------------------------------------------------------------- the training room

TEST_F(BriefingsTest, BeforeRazerTheTrainingRoomIsPlain) {
    // Every exit of both training rooms leads to a registered room, and each room here can be made
    // by its name.
    for (const RoomTable* table : {&kRm5000Table, &kRm5200Table})
        for (const ExitRow& e : table->exits) EXPECT_TRUE(isRoomRegistered(e.to)) << e.name;
    for (const char* room : {"Rm18000", "Rm5000", "Rm5100", "Rm5200"}) EXPECT_TRUE(canMakeRoomByName(room)) << room;
    enter("Rm5000");
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(soundsStarted(), std::vector<int>{5000});
    // The back monitor takes a click and does nothing, without lighting up;
    // the blank one lets the click go on.
    Feature* monitor = castMember("BackMonitorProp5000");
    Feature* blank = castMember("BlankBackMonitorProp5000");
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(monitor->record, nullptr);
    // A return of 1 means the monitor took the verb, for a plain click and for the gun alike.
    EXPECT_EQ(monitor->actOnVerb(VERB_NORMAL), 1);
    EXPECT_EQ(monitor->actOnVerb(VERB_GUN), 1);
    EXPECT_EQ(blank->record, nullptr);
    EXPECT_EQ(blank->actOnVerb(VERB_NORMAL), 0);
    // 15 seconds is more than the 10-second first timeout, yet with flag 241 clear none is armed
    // and the room stays put.
    h.ticks(60 * 15);
    EXPECT_EQ(h.roomName(), "Rm5000");
    EXPECT_EQ(timeouts(), 0);
    EXPECT_TRUE(played().empty());
    clickOn("WestExit5000");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm5200");
    EXPECT_EQ(currentUser->controls, 1);
}

TEST_F(BriefingsTest, TheNewsThenTheTimeoutThenTheLessonsUntilBothAnswers) {
    flagSet(241);
    kitSwitchRoom("Rm5000");
    h.ticks(1);
    EXPECT_EQ(currentUser->controls, 0);
    // The news has to start within 30 ticks of entering.
    ASSERT_GE(ticksUntil([] { return trainingRooms.newsPlaying == 1; }, 30), 0);
    EXPECT_EQ(feature(" Computer5000"), nullptr) << "the computer goes for the news";
    // Flag 243 is set when the news ends; the tick after lets the room hand back the computer and
    // the controls and arm the timeout.
    ASSERT_GE(ticksUntil([] { return flagTest(243) != 0; }, 4000), 0);
    h.ticks(1);
    EXPECT_EQ(played(), std::vector<std::string>{"5010.avi"});
    EXPECT_EQ(trainingRooms.newsPlaying, 0);
    EXPECT_EQ(trainingRooms.timeoutRunning, 1);
    EXPECT_EQ(timeouts(), 1);
    EXPECT_NE(feature(" Computer5000"), nullptr);
    EXPECT_EQ(currentUser->controls, 1);

    // Ten seconds into the side view and back: one timeout, and it follows.
    clickOn("WestExit5000");
    h.ticks(2);
    clickOn("EastExit5200");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm5000");
    EXPECT_EQ(timeouts(), 1);
    // Ten seconds from the news' end (whole seconds of the clock).
    const int waited = ticksUntil([&] { return h.roomName() == "Rm5100"; }, 700);
    EXPECT_GE(waited, 600 - kSecond - 10);
    EXPECT_LE(waited, 600 + 10);
    EXPECT_EQ(trainingRooms.timeoutRunning, 0);
    h.ticks(2);
    // The holder leaves the permanent list a couple of ticks after the timeout fires.
    EXPECT_EQ(timeouts(), 0);

    // The intro, then the first exercise on the computer.
    ASSERT_GE(ticksUntil([&] { return screen() != nullptr; }, 4000), 0);
    // The intro movie plays, then the computer opens on image puzzle 31, the first exercise.
    EXPECT_EQ(played().back(), "5000.avi");
    EXPECT_EQ(pcTools[PC_IMAGE_PUZZLE], 31);
    EXPECT_EQ(pcTools[PC_HOME_PAGE], 0);
    struct Round {
        std::vector<int> flags;
        const char* movie;
        int exercise;   // next
    };
    // Flag 409 is a report, 244 answers the first exercise (31) and 245 the second (34); each
    // round closes the computer once with its flags set.
    const Round rounds[] = {
        {{}, "5003.avi", 31},       // closed without a report
        {{409}, "5001.avi", 31},    // a wrong report
        {{409, 244}, "5005.avi", 34},   // right after a failure this visit
        {{409}, "5001.avi", 34},
        {{409, 245}, "5004.avi", 0},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.movie);
        ASSERT_NE(screen(), nullptr);
        for (int f : r.flags) flagSet(f);
        moviePlaysClear();
        // Disposing of the screen closes the computer the way the player would, which makes the
        // room pick the next lesson movie.
        screen()->dispose();
        // A round ends with either the next exercise's screen or, after the last answer, the map.
        ASSERT_GE(ticksUntil([&] { return screen() != nullptr || h.roomName() == "Rm1000"; }, 6000), 0);
        EXPECT_EQ(played(), std::vector<std::string>{r.movie});
        EXPECT_EQ(pcTools[PC_IMAGE_PUZZLE], r.exercise);
        if (r.exercise) {
            EXPECT_FALSE(flagTest(409)) << "cleared for the next exercise";
        }
    }
    EXPECT_EQ(h.roomName(), "Rm1000");
    // Flag 247 is set once both exercises are answered.
    EXPECT_TRUE(flagTest(247));
}

// The rows of the play area the map's movie never covers: above and below
// its area (0, 16, 512 by 384).
std::vector<uint16_t> mapBands(quorvane::Harness& h) {
    const std::vector<uint16_t> area = h.playArea();
    std::vector<uint16_t> bands;
    for (int y = 0; y < 480; ++y)
        if (y < 16 || y >= 400) bands.insert(bands.end(), area.begin() + y * 512, area.begin() + (y + 1) * 512);
    return bands;
}
// Only the low 15 bits are tested, so a pixel with nothing but bit 15 set still counts as black.
bool allBlack(const std::vector<uint16_t>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](uint16_t p) { return (p & 0x7FFF) == 0; });
}

// A room that leaves for the map on its last picture keeps that picture only
// where the map's movie covers it: around the movie the map is as black as
// after any other way in, once settled as well (the training room's labels
// and exit lines stayed there, under the map's own tabs and buttons).
TEST_F(BriefingsTest, TheMapAfterTheLastLessonOrTheHouseSceneKeepsNothingAroundItsMovie) {
    // Settled means on the map, the map no longer busy and the controls handed back.
    const auto settled = [&] { return h.roomName() == "Rm1000" && !mapBusy && currentUser->controls == 1; };
    struct Way {
        const char* name;
        int region;
        std::function<void()> go;   // from a room whose picture lights the bands to the map
    };
    const Way ways[] = {
        {"the last lesson", 9,
         [&] {
             // With 241 and 243 set the news is skipped, and 244 answers the first exercise, so
             // setting 245 and closing the screen ends the lessons and goes to the map.
             setFlags({241, 243, 244});
             enter("Rm5000");
             ASSERT_FALSE(allBlack(mapBands(h))) << "the training room's picture lights the bands";
             kitSwitchRoom("Rm5100");
             ASSERT_GE(ticksUntil([&] { return screen() != nullptr; }, 4000), 0);
             flagSet(245);
             screen()->dispose();
         }},
        {"the house scene", 2,
         [&] {
             enter("Rm10200");
             ASSERT_FALSE(allBlack(mapBands(h))) << "the door's picture lights the bands";
             kitSwitchRoom("Rm12000");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The map region is set before each way, so the map opens on the region that way leads to.
        MapRegion = static_cast<int16_t>(way.region);
        way.go();
        ASSERT_GE(ticksUntil([&] { return h.roomName() == "Rm1000"; }, 8000), 0);
        h.ticks(2);
        EXPECT_TRUE(allBlack(mapBands(h))) << "on entry";
        const std::vector<uint16_t> area = h.playArea();
        // Between rows 16 and 400 the last picture of the room left behind must still be showing.
        EXPECT_FALSE(allBlack({area.begin() + 16 * 512, area.begin() + 400 * 512})) << "the last picture stays";
        // Settled, and the tick after drawn: the map puts up its tabs in
        // the pass after it hands the controls back, which may fall in the
        // same tick or the next.
        ASSERT_GE(ticksUntil(settled, 8000), 0);
        h.ticks(1);
        const std::vector<uint16_t> after = mapBands(h);
        // The same region entered the ordinary way, blanked.
        kitSwitchRoom("Rm1000");
        ASSERT_GE(ticksUntil(settled, 8000), 0);
        h.ticks(1);
        // The bands after this way must match those of an ordinary entry into the same region,
        // tabs and buttons included.
        EXPECT_TRUE(after == mapBands(h)) << "once settled";
        // These flags are cleared so that the next way starts with none of the lesson flags set.
        for (int f : {241, 243, 244, 245, 247}) flagClear(f);
    }
}

TEST_F(BriefingsTest, UnderACloseUpTheTimeoutStartsOverThreeTimesAfterBoot) {
    setFlags({241, 243});
    enter("Rm5000");
    // Entering with 241 and 243 set arms the first timeout at once, so the count is 1 before the
    // computer is opened.
    ASSERT_EQ(trainingRooms.timeoutCount, 1);
    clickOn(" Computer5000");
    h.ticks(2);
    ASSERT_NE(screen(), nullptr);
    // 10 s, then 6 s for each later one: the first three start over, the
    // fourth closes the computer and the lessons come.
    const int waited = ticksUntil([&] { return h.roomName() == "Rm5100"; }, 3000);
    // 600 + 3 × 360 = 1680 ticks, allowing up to four seconds of rounding either way, so 1440 to
    // 1920.
    EXPECT_GE(waited, 600 + 3 * 360 - 4 * kSecond);
    EXPECT_LE(waited, 600 + 3 * 360 + 4 * kSecond);
    EXPECT_EQ(trainingRooms.timeoutCount, 4);
    EXPECT_EQ(trainingRooms.timeoutRunning, 0);
}

TEST_F(BriefingsTest, LeavingForTheMapEndsTheTimeoutAndARestoreCutsTheNewsCleanly) {
    setFlags({241, 243});
    enter("Rm5000");
    EXPECT_EQ(timeouts(), 1);
    clickSouthExit();
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm1000");
    // 700 ticks is more than the first timeout's 600, so had it survived leaving the room it would
    // have fired on the map.
    h.ticks(700);
    EXPECT_EQ(h.roomName(), "Rm1000");
    EXPECT_EQ(timeouts(), 0);
    EXPECT_EQ(trainingRooms.timeoutRunning, 0);

    // The news cut by a restore: nothing holds the later timeouts.
    flagClear(243);
    kitSwitchRoom("Rm5000");
    ASSERT_GE(ticksUntil([] { return trainingRooms.newsPlaying == 1; }, 30), 0);
    // The switch back to the map is done while restoring is set, the same as a restore cutting
    // into the news.
    restoring = 1;
    kitSwitchRoom("Rm1000");
    restoring = 0;
    h.ticks(2);
    EXPECT_EQ(trainingRooms.newsPlaying, 0);
    flagSet(243);
    enter("Rm5000");
    // Once 243 is set, entering arms a timeout that fires within 700 ticks, so nothing left over
    // from the cut news holds it back.
    EXPECT_GE(ticksUntil([&] { return h.roomName() == "Rm5100"; }, 700), 0);
}

} // namespace
