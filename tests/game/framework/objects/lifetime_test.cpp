// Deferred deletion: deathList at the end of the tick, objects disposed
// twice, objects deleted while they run, scripts replaced while they run,
// and the pointers others keep to a destroyed object.
#include <functional>

#include "game/framework/views/view.h"
#include "tests/game/framework/core_fixture.h"

namespace {

using LifetimeTest = CoreTest;

// A script whose steps are given by the test.
class StepScript : public Script {
public:
    StepScript(std::string label, std::function<void(StepScript&)> step) : label_(std::move(label)), step_(std::move(step)) {
        name = "StepScript";
    }
    ~StepScript() override { probeLog.push_back(label_ + ".~"); }
    void enterState(int) override {
        probeLog.push_back(label_ + ".state" + std::to_string(state));
        if (step_) step_(*this);
    }

private:
    std::string label_;
    std::function<void(StepScript&)> step_;
};

// An object whose destructor disposes another one.
class Chain : public Probe {
public:
    Chain(std::string label, Object* next) : Probe(std::move(label)), next_(next) {}
    ~Chain() override {
        if (next_) next_->dispose();
    }

private:
    ObjectRef<Object> next_;
};

TEST_F(LifetimeTest, DisposedObjectsGoAtTheEndOfTheTickOnce) {
    auto* p = new Probe("p");
    p->dispose();
    p->dispose();
    EXPECT_TRUE(p->inDeathList());
    EXPECT_EQ(deathList->count(), 1);
    EXPECT_TRUE(probeLog.empty());   // still valid until the end of the tick
    gameObject->doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"p.~"}));
    EXPECT_EQ(deathList->count(), 0);
}

TEST_F(LifetimeTest, ObjectDisposedByAnotherDestructorGoesInTheSamePass) {
    auto* last = new Probe("last");
    auto* first = new Chain("first", last);
    first->dispose();
    deathList->dispose();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"first.~", "last.~"}));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(LifetimeTest, ObjectDeletedByItsOwnerWhileWaitingIsNotDeletedAgain) {
    List owner;
    auto* p = new Probe("p");
    owner.add(p);
    p->dispose();
    owner.dispose();                 // the owner deletes it at once
    EXPECT_EQ(deathList->count(), 0);
    gameObject->doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"p.~"}));
}

TEST_F(LifetimeTest, DestroyedObjectLosesItsQueuedCuesAndWeakPointers) {
    auto* p = new Probe("p");
    auto* q = new Probe("q");
    cueList->add(p);
    cueList->add(q);
    ObjectRef<Probe> ref = p;
    delete p;
    EXPECT_EQ(ref.get(), nullptr);
    gameObject->doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"p.~", "q.cue"}));
    EXPECT_EQ(cueList->count(), 0);   // cued once, then released
    delete q;
}

TEST_F(LifetimeTest, CueOfAQueuedObjectDeletingAnotherQueuedOne) {
    Probe* victim = new Probe("victim");
    class Killer : public Probe {
    public:
        Killer(Probe*& v) : Probe("killer"), victim(v) {}
        void cue() override {
            Probe::cue();
            delete victim;
            victim = nullptr;
        }
        Probe*& victim;
    };
    auto* killer = new Killer(victim);
    cueList->add(killer);
    cueList->add(victim);
    gameObject->doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"killer.cue", "victim.~"}));
    delete killer;
}

// A cue asked for from inside the object's own cue (a sound step whose sound
// will not play) is not lost with the delivered ones; one that asks without
// end lets the tick finish and goes on at the next.
TEST_F(LifetimeTest, ACueQueuedFromInsideItsOwnCueIsDelivered) {
    class Requeuer : public Probe {
    public:
        Requeuer(int more) : Probe("again"), left(more) {}
        void cue() override {
            ++cues;
            if (left < 0 || left-- > 0) cueList->add(this);
        }
        int left, cues = 0;
    };
    Requeuer once(1);
    cueList->add(&once);
    gameObject->doit();
    EXPECT_EQ(once.cues, 2);
    EXPECT_EQ(cueList->count(), 0);

    Requeuer forever(-1);
    cueList->add(&forever);
    gameObject->doit();
    const int firstTick = forever.cues;
    EXPECT_GT(firstTick, 1);
    EXPECT_EQ(cueList->count(), 1) << "still queued for the next tick";
    gameObject->doit();
    EXPECT_EQ(forever.cues, 2 * firstTick);
    cueList->releaseAll();
}

TEST_F(LifetimeTest, ObjectDeletedWhileItRunsWaitsUntilTheTickEnds) {
    Probe* self = nullptr;
    class SelfDeleter : public Probe {
    public:
        SelfDeleter() : Probe("self") {}
        void doit() override {
            Probe::doit();
            objDestroy(this);                      // dies while running: deferred
            probeLog.push_back(isDoomed() ? "doomed" : "alive");
            objDestroy(this);                      // twice: still once
        }
    };
    self = new SelfDeleter;
    cast->add(self);
    gameObject->doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"self.doit", "doomed", "self.~"}));
    EXPECT_EQ(cast->count(), 0);
}

TEST_F(LifetimeTest, RunningScriptReplacedByItselfIsDeletedAfterItReturns) {
    Probe client("client");
    auto* second = new StepScript("second", nullptr);
    auto* first = new StepScript("first", [&](StepScript& s) {
        if (s.state != 1) return;
        client.attachScript(second);    // replaces the script that is running
        s.cycles = 7;                   // still safe to touch: deletion waits
        probeLog.push_back("first.returns");
    });
    client.attachScript(first);
    first->cycles = 1;
    client.doit();                      // cycles run out: state 1 runs
    EXPECT_EQ(client.script, second);
    objFlushDeferred();
    std::vector<std::string> expected{"first.state0", "client.doit", "first.state1", "second.state0",
                                      "first.returns", "first.~"};
    EXPECT_EQ(probeLog, expected);
    client.attachScript(nullptr);
    EXPECT_EQ(probeLog.back(), "second.~");
}

TEST_F(LifetimeTest, ScriptDisposingItselfCuesItsCallerAndLeavesTheClient) {
    Probe client("client");
    auto* caller = new Probe("caller");
    auto* s = new StepScript("s", [](StepScript& self) {
        if (self.state == 1) self.dispose();
    });
    client.attachScript(s, caller);
    s->cue();
    EXPECT_EQ(client.script, nullptr);
    gameObject->doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"s.state0", "s.state1", "caller.cue", "s.~"}));
    delete caller;
}

TEST_F(LifetimeTest, DisposingAScriptWhoseClientDiesFirstDeletesItOnce) {
    auto* client = new Probe("client");
    auto* s = new StepScript("s", nullptr);
    client->attachScript(s);
    s->dispose();                       // client's field cleared first
    delete client;                      // so the client does not delete it too
    gameObject->doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"s.state0", "client.~", "s.~"}));
}

} // namespace
