// Features, hotspot records, the south exit's dwell, cycles and MoveTo, on
// the object core without an engine: the tables of what each rule gives.
#include <algorithm>
#include <string>
#include <vector>

#include "dvelt/gfx/ats.h"
#include "dvelt/shell/dirvelt_state.h"
#include "game/framework/toolhost/actor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/views/feature.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "tests/game/framework/core_fixture.h"

namespace {

class ViewsCoreTest : public CoreTest {
protected:
    void TearDown() override {
        heldItemVerb = 0;
        currentUser->verb = 1;
        CoreTest::TearDown();
    }
};

struct VerbCase {
    std::vector<int> listed;
    int userVerb;
    int held;
    bool responds;
};

TEST_F(ViewsCoreTest, VerbTable) {
    const VerbCase cases[] = {
        {{1}, 1, 0, true},
        {{1}, 2, 0, false},
        {{2, 3}, 3, 0, true},
        {{ANY_VERB}, 2, 0, true},            // any verb
        {{ANY_VERB}, 3, 1042, true},         // also while an item is held
        {{1042}, 3, 1042, true},             // the held item's verb
        {{1042}, 3, 0, false},
        {{1}, 3, 1042, false},
    };
    for (const VerbCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.listed) + " verb " + std::to_string(c.userVerb));
        auto* f = new Feature;
        for (int v : c.listed) f->addVerb(v);
        currentUser->verb = c.userVerb;
        heldItemVerb = c.held;
        ASSERT_NE(f->record, nullptr);
        EXPECT_EQ(f->record->respondsNow(), c.responds);
        EXPECT_EQ(hotspots->contains(f->record), 1);
        objDestroy(f);
    }
}

TEST_F(ViewsCoreTest, VerbsAreListedOnceAndTheThirtyThirdEndsTheGame) {
    auto* f = new Feature;
    f->addVerb(1);
    f->addVerb(1);
    EXPECT_EQ(f->record->count, 1);
    for (int v = 2; v <= MAX_RESPONSE_VERB; ++v) f->addVerb(v);
    EXPECT_EQ(f->record->count, MAX_RESPONSE_VERB);
    EXPECT_TRUE(boxTexts().empty());
    f->addVerb(99);
    EXPECT_EQ(f->record->count, MAX_RESPONSE_VERB);
    EXPECT_FALSE(f->record->hasVerb(99));
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "addRespondVerb of  exceeds MAX_RESPONSE_VERB");
    EXPECT_EQ(appShell.quitRequested, 1);
    appShell.quitRequested = 0;
    // Verb 0 drops the record; it leaves `hotspots` at once.
    HotspotRecord* record = f->record;
    f->addVerb(0);
    EXPECT_EQ(f->record, nullptr);
    EXPECT_EQ(hotspots->contains(record), 0);
    objDestroy(f);
}

TEST_F(ViewsCoreTest, RectanglesContainPointsAndEvents) {
    Feature f;
    f.setRect(10, 20, 1, 1);
    EXPECT_EQ(features->contains(&f), 1);
    EXPECT_EQ(f.containsPoint(10, 20), 1);
    EXPECT_EQ(f.containsPoint(11, 20), 0);
    EXPECT_EQ(f.containsPoint(10, 19), 0);
    EventRecord e{};
    e.x = 10;
    e.y = 20;
    EXPECT_EQ(f.containsEvent(&e), 0);   // strictly inside: a 1x1 feature has no such point
    Feature g;
    g.setRect(0, 0, 11, 21);             // 0..10, 0..20: touches f's corner
    EXPECT_EQ(f.intersects(&g), 1);
    g.setRect(0, 0, 10, 21);             // 0..9
    EXPECT_EQ(f.intersects(&g), 0);
    features->release(&f);
    features->release(&g);
}

TEST_F(ViewsCoreTest, SouthExitWaitsItsDwell) {
    struct Step {
        uint32_t clock;
        int x, y;
        int answer;
    };
    // Dwell 10: inside from tick 100, it answers once more than 10 ticks passed.
    const Step steps[] = {
        {100, 50, 470, 0}, {105, 50, 470, 0}, {110, 51, 471, 0}, {111, 50, 470, 1},
        {112, 50, 470, 1},                      // armed until the pointer leaves
        {113, 50, 300, 0}, {114, 50, 470, 0},   // left and back: the wait starts again
        {124, 50, 470, 0}, {125, 50, 470, 1},
    };
    SouthExit exit;
    exit.setRect(0, 460, 512, 20);
    for (const Step& s : steps) {
        gameClock = s.clock;
        EXPECT_EQ(exit.containsPoint(s.x, s.y), s.answer) << "tick " << s.clock;
    }
    SouthExit eager;
    eager.dwell = 0;                            // no dwell: armed at once
    eager.setRect(0, 460, 512, 20);
    gameClock = 7;
    EXPECT_EQ(eager.containsPoint(1, 461), 1);
    features->release(&exit);
    features->release(&eager);
    gameClock = 0;
}

TEST_F(ViewsCoreTest, PointerTrackingHighlightsTheFirstFeatureThatResponds) {
    struct Lit : Feature {
        void highlight() override { ++lit; }
        int lit = 0;
    };
    auto* a = new Lit;
    auto* b = new Lit;
    auto* gun = new Lit;
    a->setRect(0, 0, 100, 100);
    b->setRect(200, 0, 100, 100);
    gun->setRect(0, 0, 100, 100);
    gun->addVerb(VERB_GUN);
    a->addVerb(VERB_NORMAL);
    b->addVerb(VERB_NORMAL);
    mouseX = 50;
    mouseY = 50;
    hotspots->doit();
    EXPECT_EQ(currentHotspot, a->record);   // the gun feature does not respond to verb 1
    EXPECT_EQ(a->lit, 1);
    hotspots->doit();
    EXPECT_EQ(a->lit, 1);                   // still current: no new highlight
    mouseX = 250;                           // left a, entered b: b comes later, same pass
    hotspots->doit();
    EXPECT_EQ(currentHotspot, b->record);
    EXPECT_EQ(b->lit, 1);
    b->addVerb(0);                          // the record goes while it is current
    EXPECT_EQ(currentHotspot, nullptr);
    features->dispose();
    mouseX = mouseY = 0;
}

TEST_F(ViewsCoreTest, HotspotListRunsOnlyItsRecords) {
    Probe stray("stray");   // not a hotspot record: the list has no business running it
    hotspots->add(&stray);
    hotspots->doit();
    EXPECT_EQ(std::count(probeLog.begin(), probeLog.end(), "stray.doit"), 0);
    hotspots->release(&stray);
}

// A loop table without pictures: cycles only count cels.
struct FakeLoops {
    explicit FakeLoops(std::vector<int> counts) : animations(counts.size()) {
        for (size_t i = 0; i < counts.size(); ++i) animations[i] = Animation{counts[i], nullptr};
        set.animationCount = static_cast<int32_t>(counts.size());
        set.animations = animations.data();
    }
    std::vector<Animation> animations;
    AnimationSet set{};
};

struct CycleCase {
    const char* kind;
    int cels;
    int startCel;
    std::vector<int> shown;   // the prop's cel after each step
    int endsAfter;            // step on which the caller is queued (0: never)
};

TEST_F(ViewsCoreTest, CelSequences) {
    const CycleCase cases[] = {
        {"EndLoop", 4, 0, {1, 2, 3}, 3},
        {"EndLoop", 1, 0, {0}, 1},                // one cel: ends on its first step
        {"EndLoop", 4, 3, {0, 1, 2, 3}, 4},       // started on the last cel: wraps first
        {"Forward", 4, 0, {1, 2, 3, 1, 2, 3, 1}, 0},
        {"BegLoop", 4, 3, {2, 1, 0}, 3},
        {"BegLoop", 4, 0, {0}, 1},                // started on cel 0: ends at once
        {"EndLoop", 0, 0, {0}, 1},                // no cels: ends at once, the cel stays
        {"BegLoop", 0, 2, {2}, 1},
        {"Cycle", 3, 0, {1, 2, 0, 1}, 0},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " from " + std::to_string(c.startCel));
        FakeLoops loops({c.cels});
        auto* prop = new Prop;
        prop->viewData = &loops.set;
        prop->cel = c.startCel;
        auto* caller = new Probe("caller");
        Cycle* cycle = nullptr;
        if (std::string(c.kind) == "EndLoop") cycle = new EndLoop(prop, caller);
        if (std::string(c.kind) == "Forward") cycle = new Forward(prop);
        if (std::string(c.kind) == "BegLoop") cycle = new BegLoop(prop, caller);
        if (std::string(c.kind) == "Cycle") {
            cycle = new Cycle;
            cycle->client = prop;
            cycle->lastCel = c.cels - 1;
        }
        prop->attachCycler(cycle);
        // Without cels the caller is queued as the cycle is made.
        if (c.cels == 0) {
            EXPECT_EQ(cueList->contains(caller), 1);
        }
        int endedOn = 0;
        std::vector<int> shown;
        for (size_t step = 1; step <= c.shown.size(); ++step) {
            gameClock += 11;                      // more than the cycle speed
            prop->doit();
            shown.push_back(prop->cel);
            if (!endedOn && cueList->contains(caller)) endedOn = static_cast<int>(step);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(endedOn, c.endsAfter);
        if (c.endsAfter) {
            EXPECT_EQ(prop->cycler, nullptr);
        }
        probeLog.clear();
        gameObject->doit();                       // the end of the tick cues the caller
        EXPECT_EQ(std::count(probeLog.begin(), probeLog.end(), "caller.cue"), c.endsAfter ? 1 : 0);
        prop->viewData = nullptr;
        objDestroy(prop);
        objDestroy(caller);
    }
    gameClock = 0;
}

TEST_F(ViewsCoreTest, AttachingTheSameCyclerAgainKeepsIt) {
    FakeLoops loops({4});
    auto* prop = new Prop;
    prop->viewData = &loops.set;
    auto* forward = new Forward(prop);
    ObjectRef<Cycle> alive(forward);
    prop->attachCycler(forward);
    prop->attachCycler(forward);
    ASSERT_EQ(alive.get(), forward);
    EXPECT_EQ(prop->cycler, forward);
    gameClock += 11;
    prop->doit();
    EXPECT_EQ(prop->cel, 1);
    prop->viewData = nullptr;
    objDestroy(prop);
    EXPECT_EQ(alive.get(), nullptr);   // the prop still owns it
    gameClock = 0;
}

TEST_F(ViewsCoreTest, PropStepsAtMostOncePerCycleSpeed) {
    FakeLoops loops({8});
    auto* prop = new Prop;
    prop->viewData = &loops.set;
    prop->attachCycler(new Forward(prop));
    std::vector<int> cels;
    for (gameClock = 1; gameClock <= 33; ++gameClock) {
        prop->doit();
        cels.push_back(prop->cel);
    }
    EXPECT_EQ(cels[10], 1);   // tick 11: more than 10 since 0
    EXPECT_EQ(cels[20], 1);   // tick 21: only 10 since the last step
    EXPECT_EQ(cels[21], 2);   // tick 22
    EXPECT_EQ(cels[32], 3);   // tick 33
    prop->viewData = nullptr;
    objDestroy(prop);
    gameClock = 0;
}

struct MoveCase {
    int fromX, fromY, toX, toY, stepX, stepY;
    int steps;                                // steps until arrival
    std::vector<std::pair<int, int>> path;    // positions after each step
};

TEST_F(ViewsCoreTest, MoveToArrivals) {
    const MoveCase cases[] = {
        {0, 0, 2, 1, 5, 5, 1, {{2, 1}}},                          // within a step: at once
        {0, 0, 10, 0, 3, 3, 3, {{3, 0}, {6, 0}, {10, 0}}},         // x major, lands on the target
        {10, 10, 10, 0, 2, 4, 2, {{10, 6}, {10, 0}}},              // y major, upwards
        {0, 0, 6, 6, 2, 2, 2, {{0, 2}, {6, 6}}},   // equal deltas: y major, arrives within a step
        {0, 0, -9, 3, 3, 1, 2, {{-3, 0}, {-9, 3}}},                // leftwards, the minor axis snaps
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromX) + "," + std::to_string(c.fromY) + " -> " + std::to_string(c.toX) +
                     "," + std::to_string(c.toY));
        Actor actor;
        actor.x = c.fromX;
        actor.y = c.fromY;
        actor.setStep(c.stepX, c.stepY);
        auto* caller = new Probe("mover.caller");
        auto* move = new MoveTo(c.toX, c.toY, &actor, caller);
        int steps = 0;
        bool arrived = false;
        std::vector<std::pair<int, int>> path;
        while (!arrived && steps < 20) {
            arrived = move->step();
            ++steps;
            actor.x = move->nextX;   // an undrawn actor: place it by hand
            actor.y = move->nextY;
            path.emplace_back(actor.x, actor.y);
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(path.back(), std::make_pair(c.toX, c.toY));
        objDestroy(move);
        objDestroy(caller);
    }
}

TEST_F(ViewsCoreTest, MoveToCuesItsCallerAtOnceOnArrival) {
    Actor actor;
    actor.setStep(5, 5);
    auto* caller = new Probe("arrival");
    auto* move = new MoveTo(3, 4, &actor, caller);
    actor.attachMover(move);
    probeLog.clear();
    move->doit();
    EXPECT_EQ(probeLog, std::vector<std::string>{"arrival.cue"});
    EXPECT_EQ(actor.mover, nullptr);
    EXPECT_TRUE(move->inDeathList());
    gameObject->doit();
    objDestroy(caller);
}

} // namespace
