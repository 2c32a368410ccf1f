// The target watch in the headless game on the demo data ("252.avi" 4833
// frames, "253.avi" 3291): its opening, the live feed with the marker,
// toggles and scan, and every ending, through the real screen, browser host
// and movie.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/movie/sfx.h"
#include "game/action/target_watch.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/objects/script.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/reports.h"
#include "game/framework/input/user.h"
#include "game/framework/views/feature.h"
#include "platform/display.h"
#include "tests/support/ending_race.h"
#include "tests/support/race_support.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/movie_files.h"

namespace action {
namespace {

constexpr int kLiveTicks = 8000;

class TargetWatchTest : public ::testing::Test {
protected:
    TargetWatch* w() { return currentWatch(); }

    template <class P>
    bool tickUntil(P p, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (p()) return true;
            t.ticks(1);
        }
        return p();
    }
    // The file frame on show, -1 with no movie open.
    static int shown() { return gameMovie && sfxIsMovieOpen() ? gameMovie->currentFrame() - 1 : -1; }

    // The test room the watch opens over.
    void toTheToolbox() {
        if (t.room() != "RmTestToolbox") {
            gameObject->switchRoom(buildRoomNamed("RmTestToolbox"));
            t.ticks(2);
        }
    }
    // The watch opened over the test room; the feed will start at `stop`.
    TargetWatch* open(int stop = WATCH_FIRST_STOP_FRAME) {
        toTheToolbox();
        t.setFlag(FLAG_WATCH_SCENE);
        moviePlaysClear();
        EXPECT_TRUE(t.openTool(WATCH_TOOL));
        if (w()) w()->words.stopFrame = stop;
        return w();
    }
    bool live() {
        return tickUntil([this] { return w() && !w()->words.notLive && w()->feedPlaying(); }, kLiveTicks);
    }
    // Stops the feed with the marker standing there.
    void stopAt(int x, int y) {
        w()->marker->setPosition(x, y);
        t.ticks(1);
        ASSERT_TRUE(t.click("webexit"));
        t.ticks(1);
    }
    static std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const MoviePlay& p : moviePlays())
            out.push_back(p.file + ":" + std::to_string(p.first) + "-" + std::to_string(p.last));
        return out;
    }
    Object* member(const char* name) { return t.member(name); }

    quorvane::ToolHarness t;
};

// ---------------------------------------------------------------- opening and live

TEST_F(TargetWatchTest, OpensWaitsForTheFeedAndGoesLive) {
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openHost());
    pageState[0] = 41;
    moviePlaysClear();
    ASSERT_TRUE(t.openTool(WATCH_TOOL));
    TargetWatch* watch = w();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(currentPuzzle->currentScreen.get(), watch);
    for (int f : {FLAG_TARGET_WATCH_OPEN, FLAG_TARGET_FOUND, FLAG_TARGET_CONFIRMED}) EXPECT_TRUE(t.flag(f)) << f;
    EXPECT_EQ(pageState[0], 41);
    EXPECT_EQ(pageState[1], WATCH_HELP_PAGE);
    EXPECT_EQ(reportButton.get(), nullptr);
    EXPECT_EQ(comlinkButton.get(), nullptr);
    ASSERT_NE(webHomeButton.get(), nullptr);
    EXPECT_EQ(webHomeButton->cel, 2);
    EXPECT_EQ(watch->words.notLive, 1);
    EXPECT_EQ(watch->words.stopFrame, WATCH_FIRST_STOP_FRAME);
    EXPECT_EQ(t.game().headless().display().systemCursor(), platform::SystemCursor::Wait);

    // Members by name and place.
    for (const CrowdFigureData& row : WATCH_FIGURES) {
        auto* f = dynamic_cast<CrowdFigure*>(member(row.name));
        ASSERT_NE(f, nullptr) << row.name;
        EXPECT_EQ(f->x, row.start.x) << row.name;
        EXPECT_EQ(f->y, row.start.y) << row.name;
        EXPECT_EQ(f->cel, row.cel) << row.name;
        EXPECT_TRUE(f->flags & 1u) << row.name << " shows without the overlay";
        EXPECT_EQ(f->script != nullptr, row.walks) << row.name;
    }
    auto* me = dynamic_cast<WatchMarker*>(member("Me"));
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->x, WATCH_MARKER_START.x);
    EXPECT_EQ(me->y, WATCH_MARKER_START.y);
    EXPECT_TRUE(me->flags & 1u);
    auto* light = dynamic_cast<View*>(member("live"));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->x, WATCH_LIVE_AT.x);
    EXPECT_EQ(light->y, WATCH_LIVE_AT.y);
    for (size_t i = 0; i < WATCH_SIGNALS.size(); ++i) {
        ASSERT_NE(watch->signals[i].get(), nullptr);
        EXPECT_EQ(watch->signals[i]->x, WATCH_SIGNALS[i].x) << i;
        EXPECT_TRUE(watch->signals[i]->flags & 1u) << i;
    }
    EXPECT_NE(member("FiguresToggle"), nullptr);
    EXPECT_NE(member("FrequencyToggle"), nullptr);
    EXPECT_EQ(member("kill"), nullptr);
    auto* exit = dynamic_cast<View*>(t.member("webexit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->flags & 1u) << "the chrome shows during the opening";
    ASSERT_NE(watch->script, nullptr);
    EXPECT_EQ(watch->script->name, "targethscript");
    ASSERT_NE(currentPuzzle->script, nullptr);
    EXPECT_EQ(currentPuzzle->script->name, "freqhscript");

    // Clicks on the plan wait for the feed.
    t.click(200, 200);
    EXPECT_EQ(me->targetX, 0);

    ASSERT_TRUE(live());
    EXPECT_EQ(plays(), (std::vector<std::string>{"252.avi:0-268", "252.avi:270-2425"}));
    EXPECT_FALSE(me->flags & 1u);
    EXPECT_FALSE(exit->flags & 1u);
    auto* help = dynamic_cast<View*>(t.member("webhelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->cel, 2);
    EXPECT_NE(watch->quitAlert.get(), nullptr);
    EXPECT_EQ(t.game().headless().display().systemCursor(), platform::SystemCursor::Arrow);

    // Which clicks move the marker: rows 81 to 344, left button only.
    struct Click {
        int y;
        bool right, moves;
    };
    for (const Click& c : {Click{80, false, false}, Click{345, false, false}, Click{200, true, false},
                           Click{81, false, true}, Click{344, false, true}}) {
        me->targetY = 0;
        if (c.right) t.game().rightClick(300, c.y);
        else t.click(300, c.y);
        EXPECT_EQ(me->targetY == c.y, c.moves) << "y " << c.y << (c.right ? " right" : "");
    }

    // Toggles: figures on and off; frequency on lets the scan show each
    // group in turn, off hides them all.
    ASSERT_TRUE(t.click("FiguresToggle"));
    EXPECT_EQ(watch->words.figuresShown, 1);
    for (const ObjectRef<CrowdFigure>& f : watch->figures) EXPECT_FALSE(f->flags & 1u) << f->name;
    ASSERT_TRUE(t.click("FiguresToggle"));
    EXPECT_EQ(watch->words.figuresShown, 0);
    for (const ObjectRef<CrowdFigure>& f : watch->figures) EXPECT_TRUE(f->flags & 1u) << f->name;
    ASSERT_TRUE(t.click("FrequencyToggle"));
    EXPECT_EQ(watch->words.frequencyShown, 1);
    auto groupShown = [watch](size_t g) {
        const SignalGroup& group = WATCH_SIGNAL_GROUPS[g];
        for (int i = 0; i < group.count; ++i)
            if (watch->signals[static_cast<size_t>(group.first + i)]->flags & 1u) return false;
        return true;
    };
    for (size_t g : {0u, 1u, 2u, 0u}) EXPECT_TRUE(tickUntil([&] { return groupShown(g); }, 400)) << "group " << g;
    ASSERT_TRUE(t.click("FrequencyToggle"));
    for (const ObjectRef<SignalMarker>& s : watch->signals) EXPECT_TRUE(s->flags & 1u);
    // The game shuts down with the feed running.
}

TEST_F(TargetWatchTest, TheMarkerDetoursRoundTheRightBlockOntoTheTarget) {
    ASSERT_TRUE(t.start());
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(live());
    t.click(160, 90);
    WatchMarker* me = w()->marker;
    ASSERT_TRUE(tickUntil([me] { return me->resume == 1; }, 1500)) << "never pushed";
    EXPECT_EQ(me->x, 376);
    EXPECT_EQ(me->detourX, 376);
    EXPECT_EQ(me->detourY, 237);
    ASSERT_TRUE(tickUntil([me] { return me->x == 160 && me->y == 90; }, 3000));
    EXPECT_EQ(me->resume, 0);
    t.ticks(1);
    EXPECT_EQ(w()->words.atTarget, 1);
}

// ---------------------------------------------------------------- endings

class TargetWatchEndings : public TargetWatchTest {
public:
    void tickTo(int frame) { ASSERT_TRUE(tickUntil([frame] { return shown() >= frame; }, 6000)) << frame; }
    void press(const char* name) { ASSERT_TRUE(t.click(name)) << name; }
    void wait(int n) { t.ticks(n); }
    int stopFrame() { return w() ? w()->words.stopFrame : -1; }
    using TargetWatchTest::stopAt;
    using TargetWatchTest::tickUntil;
    using TargetWatchTest::w;
};

struct Ending {
    const char* name;
    int stop;                       // where the feed starts
    bool atTarget;
    void (*answer)(TargetWatchEndings&);   // run once the feed is stopped
    std::vector<std::string> plays;                  // after the opening and the feed
    const char* room;
    int reason;                     // -1: not a game over
    std::vector<int> flags;         // set before opening
    size_t mails;
};

TEST_F(TargetWatchEndings, EachAnswerEndsAsItShould) {
    using E = TargetWatchEndings;
    const std::vector<Ending> rows = {
        {"target clip unanswered", 1000, true, nullptr,
         {"252.avi:4448-4524", "252.avi:4544-4625"}, "Rm60000", WATCH_REASON_DEAD, {}, 0},
        {"Nah in the target clip", 1000, true, [](E& e) { e.tickTo(4460); e.press("Nah"); },
         {"252.avi:4448-4524", "252.avi:4460-4461", "252.avi:4544-4625"}, "Rm60000", WATCH_REASON_DEAD, {}, 0},
        {"Kill in the target clip", 1000, true, [](E& e) { e.tickTo(4460); e.press("kill"); },
         {"252.avi:4448-4524", "252.avi:4634-4750", "253.avi:0-402"}, "Rm1000", -1, {8, 650}, 1},
        {"Kill in the target clip, one flag", 1000, true, [](E& e) { e.tickTo(4460); e.press("kill"); },
         {"252.avi:4448-4524", "252.avi:4634-4750", "253.avi:0-402"}, "Rm1000", -1, {650}, 0},
        // Kept: Kill before the clip starts reads the feed's frame.
        {"Kill before the target clip", 1000, true, [](E& e) { e.press("kill"); },
         {"252.avi:4754-4832"}, "Rm60000", WATCH_REASON_DEAD, {}, 0},
        {"Kill in a crowd clip", 1000, false, [](E& e) { e.tickTo(2980); e.press("kill"); },
         {"252.avi:2963-3417", "252.avi:4754-4832"}, "Rm60000", WATCH_REASON_DEAD, {}, 0},
        // Movie frames count from 1: the last crowd frame is still the crowd.
        {"Kill on the last crowd frame", 2000, false, [](E& e) { e.tickTo(4413); e.press("kill"); },
         {"252.avi:3907-4413", "252.avi:4754-4832"}, "Rm60000", WATCH_REASON_DEAD, {}, 0},
        {"Kill on the first target frame", 2000, true, [](E& e) { e.tickTo(4448); e.press("kill"); },
         {"252.avi:4448-4524", "252.avi:4634-4750", "253.avi:0-402"}, "Rm1000", -1, {}, 0},
    };
    ASSERT_TRUE(t.start());
    for (const Ending& row : rows) {
        SCOPED_TRACE(row.name);
        for (int f : {8, 650}) t.setFlag(f, false);
        for (int f : row.flags) t.setFlag(f);
        const size_t mailsBefore = t.inbox().size();
        ASSERT_NE(open(row.stop), nullptr);
        ASSERT_TRUE(live());
        t.ticks(20);
        stopAt(row.atTarget ? 160 : 300, row.atTarget ? 90 : 200);
        EXPECT_EQ(w()->words.atTarget, row.atTarget ? 1 : 0);
        EXPECT_NE(member("kill"), nullptr);
        EXPECT_NE(member("Nah"), nullptr);
        moviePlaysClear();
        if (row.answer) row.answer(*this);
        ASSERT_TRUE(tickUntil([] { return currentPuzzle == nullptr; }, 6000)) << "the host never closed";
        t.ticks(2);
        std::vector<std::string> played = plays();
        if (played.size() > row.plays.size()) played.resize(row.plays.size());   // the next room's own movies
        EXPECT_EQ(played, row.plays);
        EXPECT_EQ(t.room(), row.room);
        EXPECT_EQ(t.gameOverReason(), row.reason);
        EXPECT_EQ(t.inbox().size() - mailsBefore, row.mails);
        if (row.mails) {
            EXPECT_EQ(t.inbox().back().subject, YALTA_MAIL);
        }
        EXPECT_FALSE(t.flag(FLAG_TARGET_WATCH_OPEN));
        EXPECT_FALSE(t.flag(FLAG_WATCH_SCENE));
        EXPECT_EQ(currentTargetWatch, nullptr);
    }
}

// The target clip left unanswered: Kill is offered through the clip and
// the short wait after it; then the target walks away and the player dies.
// Kill clicked a tick before the tick in which that window runs out is the
// hit; a tick after, the death has begun: the click takes nothing, and the
// controls stay off through the walk-away film to the game over; at the
// tick, one of the two.
TEST_F(TargetWatchEndings, KillRacesTheTargetClipsEnd) {
    ASSERT_TRUE(t.start());
    const auto ran = [this] {
        return (w() && w()->script && w()->script->name == "harmscript" && w()->script->state >= 4) ||
               t.room() == "Rm60000";
    };
    const auto hit = [this] { return w() && w()->script && w()->script->name == "killhscript"; };
    int killX = 0, killY = 0;
    const auto stopped = [&] {
        t.game().clearBoxes();
        // Each run opens the watch from one standing of the loop, so its
        // films meet the movie service on the same passes.
        toTheToolbox();
        alignTheLoop(t.game());
        ASSERT_NE(open(1000), nullptr);
        ASSERT_TRUE(live());
        t.ticks(20);
        stopAt(160, 90);
        alignTheLoop(t.game());
        const auto* kill = dynamic_cast<Feature*>(member("kill"));
        ASSERT_NE(kill, nullptr);
        killX = (kill->left + kill->right) / 2;
        killY = (kill->top + kill->bottom) / 2;
    };
    const auto toTheRoom = [&](const char* room) {
        return tickUntil([&] { return currentPuzzle == nullptr && t.room() == room; }, 6000);
    };
    stopped();
    const int out = [&] {   // the tick the window runs out in
        for (int tick = 1; tick <= 6000; ++tick) {
            t.ticks(1);
            if (ran()) return tick;
        }
        return -1;
    }();
    ASSERT_GT(out, 1);
    ASSERT_TRUE(toTheRoom("Rm60000"));

    for (int offset : {-1, 0, 1}) {
        SCOPED_TRACE(offset < 0 ? "a tick before" : offset > 0 ? "a tick after" : "at the tick");
        stopped();
        t.ticks(out + offset - 1);
        t.click(killX, killY);
        t.ticks(1);
        if (offset < 0 || (offset == 0 && !ran())) {
            EXPECT_TRUE(hit());
            ASSERT_TRUE(toTheRoom("Rm1000"));
            continue;
        }
        bool controlsBack = false, killed = hit();
        for (int tick = 0; tick < 6000 && t.room() != "Rm60000"; ++tick) {
            t.ticks(1);
            if (currentUser && currentUser->controls) controlsBack = true;
            if (hit()) killed = true;
        }
        EXPECT_FALSE(killed) << "Kill taken after the window ran out";
        EXPECT_FALSE(controlsBack) << "the controls came back under the walk-away film";
        EXPECT_EQ(t.room(), "Rm60000");
        EXPECT_EQ(t.gameOverReason(), WATCH_REASON_DEAD);
        EXPECT_EQ(t.game().boxTexts(), std::vector<std::string>{});
    }
}

// The feed run out (fired) and Kill in a crowd clip (the mob, dead): from
// the step that decides it, whatever is clicked on the watch or the room
// under it, the ending is the only road.
TEST_F(TargetWatchEndings, TheFeedsEndAndTheMobEndThereWhateverIsClicked) {
    struct Row {
        const char* label;
        int stop;                                // where the feed starts
        void (*decide)(TargetWatchEndings& e);   // the watch live, the marker off the target
        int reason;
    };
    const Row rows[] = {
        {"the feed's end", WATCH_FEED_LAST - 30,
         [](TargetWatchEndings& e) {
             ASSERT_TRUE(e.tickUntil([&e] { return e.w()->words.ended != 0; }, 4000));
         },
         WATCH_REASON_FIRED},
        {"Kill in a crowd clip", 1000,
         [](TargetWatchEndings& e) {
             e.stopAt(300, 200);
             e.tickTo(2980);
             e.press("kill");
         },
         WATCH_REASON_DEAD},
    };
    ASSERT_TRUE(t.start());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_NE(open(row.stop), nullptr);
        ASSERT_TRUE(live());
        w()->marker->setPosition(300, 200);
        row.decide(*this);
        if (HasFatalFailure()) return;
        t.game().clearBoxes();
        raceTheEnding(t.game(), {.rooms = {"RmTestToolbox", "Rm60000"}, .reason = row.reason});
    }
}

// The stop frame is the movie's current frame, which counts from 1: the
// number of the file frame after the one on show, where the feed goes on.
// Stopped on the feed's last frame, nothing of it is left to resume: once
// the crowd clip has run out unanswered the feed has run out, and the
// player is fired; no range past the feed's end plays.
TEST_F(TargetWatchEndings, AFeedStoppedOnItsLastFrameRunsOutWhenItResumes) {
    ASSERT_TRUE(t.start());
    ASSERT_NE(open(WATCH_FEED_LAST - 30), nullptr);
    ASSERT_TRUE(live());
    w()->marker->setPosition(300, 200);
    ASSERT_TRUE(tickUntil([] { return shown() >= WATCH_FEED_LAST; }, 2000));
    ASSERT_EQ(shown(), WATCH_FEED_LAST);
    ASSERT_TRUE(w()->feedPlaying()) << "the feed's end taken before the frame could be stopped on";
    moviePlaysClear();
    ASSERT_TRUE(t.click("webexit"));
    EXPECT_EQ(stopFrame(), WATCH_FEED_LAST + 1);
    ASSERT_TRUE(tickUntil([] { return currentPuzzle == nullptr; }, 20000));
    t.ticks(2);
    const std::vector<std::string> wanted{"252.avi:3907-4413", "253.avi:848-2096", "253.avi:3098-3290"};
    std::vector<std::string> played = plays();
    if (played.size() > wanted.size()) played.resize(wanted.size());   // the next room's own movies
    EXPECT_EQ(played, wanted);
    EXPECT_EQ(t.room(), "Rm60000");
    EXPECT_EQ(t.gameOverReason(), WATCH_REASON_FIRED);
}

TEST_F(TargetWatchEndings, CrowdClipsGoBackToTheFeedAndItsEndFires) {
    ASSERT_TRUE(t.start());
    ASSERT_NE(open(1500), nullptr);
    ASSERT_TRUE(live());
    t.ticks(20);
    stopAt(300, 200);
    const int stop = stopFrame();
    EXPECT_GT(stop, 1500);
    moviePlaysClear();
    // Unanswered, the crowd clip runs out and the feed resumes past the stop.
    ASSERT_TRUE(live());
    EXPECT_EQ(plays(), (std::vector<std::string>{"252.avi:2963-3417", "252.avi:" + std::to_string(stop) + "-2425"}));
    EXPECT_EQ(member("kill"), nullptr);

    // Nah in the clip: back at once.
    t.ticks(20);
    stopAt(300, 200);
    const int second = stopFrame();
    tickTo(3000);
    moviePlaysClear();
    press("Nah");
    ASSERT_TRUE(live());
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[1], "252.avi:" + std::to_string(second) + "-2425");

    // A disconnect in the wait after the return to live keeps the stop
    // frame and clip of the last stop (the closing clip's frame would start
    // the next feed past its end, fired).
    t.ticks(20);
    stopAt(300, 200);
    const int third = stopFrame();
    tickTo(3000);
    press("Nah");
    ASSERT_TRUE(tickUntil([this] { return w()->words.notLive == 0; }, 200));
    ASSERT_FALSE(w()->feedPlaying());
    moviePlaysClear();
    ASSERT_TRUE(t.click("webexit"));
    EXPECT_EQ(stopFrame(), third);
    ASSERT_TRUE(tickUntil([this] { return w() && w()->feedPlaying(); }, 8000));
    EXPECT_EQ(plays().back(), "252.avi:" + std::to_string(third) + "-2425");
    EXPECT_EQ(plays().front(), "252.avi:2963-3417");

    // Left alone, the feed runs out: the after-scenes, then fired.
    moviePlaysClear();
    ASSERT_TRUE(tickUntil([] { return currentPuzzle == nullptr; }, 40000));
    t.ticks(2);
    std::vector<std::string> played = plays();
    ASSERT_GE(played.size(), 2u);
    played.resize(2);
    EXPECT_EQ(played, (std::vector<std::string>{"253.avi:848-2096", "253.avi:3098-3290"}));
    EXPECT_EQ(t.gameOverReason(), WATCH_REASON_FIRED);
    EXPECT_FALSE(t.flag(FLAG_WATCH_SCENE));
    EXPECT_FALSE(t.flag(FLAG_TARGET_WATCH_OPEN));
}

// Movies shorter than the ranges asked for end at the file's end and the
// scripts go on: the opening goes live, the feed (past the file) runs out at
// once and the fired ending follows.
void shortMovies(quorvane::mkdata::DataBuilder& builder) {
    const std::string none = "1271.avi 222 15\n";
    builder.addFile("demo.movies", quorvane::mkdata::Bytes(none.begin(), none.end()));
}

TEST_F(TargetWatchTest, ShortMoviesEndAtTheirEndAndTheScriptsGoOn) {
    t.replaceDemoPart(quorvane::mkdata::addMovieDemo, shortMovies);
    ASSERT_TRUE(t.start());
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tickUntil([this] { return w() && !w()->words.notLive; }, kLiveTicks));
    ASSERT_TRUE(tickUntil([] { return currentPuzzle == nullptr; }, kLiveTicks));
    t.ticks(2);
    EXPECT_EQ(t.gameOverReason(), WATCH_REASON_FIRED);
    EXPECT_FALSE(t.flag(FLAG_WATCH_SCENE));
    EXPECT_FALSE(t.flag(FLAG_TARGET_WATCH_OPEN));
}

}  // namespace
}  // namespace action
