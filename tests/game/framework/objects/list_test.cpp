// The list's walks and its busy rules, the hole an element leaves when it
// dies during a walk, and ownership (del and dispose delete, release keeps).
#include <functional>

#include "tests/game/framework/core_fixture.h"

namespace {

// An element that runs an action on its list while the list walks it.
class Meddler : public Probe {
public:
    // The action runs inside whatever walk the list is doing, on each doit, cue or event, so a
    // test can act on the list while it is busy.
    Meddler(std::string label, std::function<void()> act) : Probe(std::move(label)), action(std::move(act)) {}
    void doit() override {
        Probe::doit();
        if (action) action();
    }
    void cue() override {
        Probe::cue();
        if (action) action();
    }
    // The returned value is what List::onEvent checks to decide whether the event was taken; a
    // nonzero value stops the walk at this element.
    int onEvent(EventRecord*) override {
        probeLog.push_back(name + ".event");
        if (action) action();
        return taking;
    }
    std::function<void()> action;
    int taking = 0;
};

using ListTest = CoreTest;

// addToFront puts c before a and b, giving the order c, a, b, so a sits at index 1 and index 3 is
// past the end.
TEST_F(ListTest, AddFindAndRemove) {
    List list;
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.isEmpty(), 1);
    auto* a = new Probe("a");
    auto* b = new Probe("b");
    auto* c = new Probe("c");
    list.add(a);
    list.add(b);
    list.add(a);                   // already an element: nothing
    list.addToFront(c);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0), c);
    EXPECT_EQ(list.at(2), b);
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.indexOf(a), 1);
    Probe stranger("stranger");
    EXPECT_EQ(list.indexOf(&stranger), -1);
    EXPECT_EQ(list.contains(&stranger), 0);
    EXPECT_EQ(list.release(&stranger), 0);
    EXPECT_EQ(list.count(), 3);

    EXPECT_EQ(list.release(c), 1);   // keeps the object
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.del(a), 1);       // deletes it
    EXPECT_EQ(probeLog, (std::vector<std::string>{"a.~"}));
    // releaseAll empties the list without deleting anything, so b and c still have to be deleted
    // here.
    list.releaseAll();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.isEmpty(), 1);
    delete b;
    delete c;
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(ListTest, DisposeDeletesElementsAndKeepsTheList) {
    auto* list = new List;
    list->add(new Probe("a"));
    list->add(new Probe("b"));
    list->dispose();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"a.~", "b.~"}));
    EXPECT_EQ(list->count(), 0);
    list->add(new Probe("c"));       // still usable
    EXPECT_EQ(list->count(), 1);
    delete list;                     // its destructor deletes what is left
    EXPECT_EQ(probeLog.back(), "c.~");
}

// doit walks the elements in order and then runs the list's own script; cue reaches only the
// elements.
TEST_F(ListTest, DoitRunsElementsThenItsOwnScriptAndCueDoesNot) {
    class LoggingScript : public Script {
    public:
        void doit() override { probeLog.push_back("script.doit"); }
    };
    List list;
    list.add(new Probe("a"));
    list.add(new Probe("b"));
    list.attachScript(new LoggingScript);
    list.doit();
    list.cue();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"a.doit", "b.doit", "script.doit", "a.cue", "b.cue"}));
}

// Every operation tried on a list while its doit walk runs: the refusals
// of the busy rule, with their boxes.
TEST_F(ListTest, OperationsDuringAWalkAreRefused) {
    // One operation to try from inside the walk, the result it must give, and the box text it must
    // raise.
    struct Case {
        const char* what;
        std::function<void(List&, Object* sibling, int& result)> op;
        int expected;
        const char* box;   // null: no box
    };
    // del, release, contains, doit, cue and dispose are refused with a box naming the list and the
    // operation (dispose reports itself as destruct); at, indexOf and releaseAll are refused
    // silently, giving null, -1 and an unchanged count.
    const Case cases[] = {
        {"del", [](List& l, Object* s, int& r) { r = l.del(s); }, 0, " Error list walked reserved: 2 from del"},
        {"release", [](List& l, Object* s, int& r) { r = l.release(s); }, 0,
         " Error list walked reserved: 2 from release"},
        {"contains", [](List& l, Object* s, int& r) { r = l.contains(s); }, 0,
         "list walked reserved: 2 from contains"},
        {"at", [](List& l, Object*, int& r) { r = l.at(0) != nullptr; }, 0, nullptr},
        {"indexOf", [](List& l, Object* s, int& r) { r = l.indexOf(s); }, -1, nullptr},
        {"releaseAll", [](List& l, Object*, int& r) { l.releaseAll(); r = l.count(); }, 2, nullptr},
        {"doit", [](List& l, Object*, int& r) { l.doit(); r = 0; }, 0, " Error list walked reserved: 2 from doit"},
        {"cue", [](List& l, Object*, int& r) { l.cue(); r = 0; }, 0, " Error list walked reserved: 2 from cue"},
        {"dispose", [](List& l, Object*, int& r) { l.dispose(); r = l.count(); }, 2,
         " Error list walked reserved: 2 from destruct"},
    };
    // Each case builds a fresh list named walked holding a Meddler and then the sibling, so the
    // operation runs while the walk is on the Meddler.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hp.dialogs().clear();
        List list;
        list.name = "walked";
        // The sentinel shows whether the operation wrote a result at all.
        int result = 12345;
        auto* sibling = new Probe("sibling");
        // The flag makes the operation run only once, since the doit and cue cases walk the list
        // again and would call the action again.
        bool once = false;
        list.add(new Meddler("meddler", [&] {
            if (once) return;
            once = true;
            c.op(list, sibling, result);
        }));
        list.add(sibling);
        list.doit();
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(list.count(), 2);
        // The list must be idle after the walk even when an operation inside it was refused.
        EXPECT_EQ(list.busy(), LIST_IDLE);
        if (c.box) EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box});
        else EXPECT_TRUE(boxTexts().empty());
    }
}

// With quitting set, the refused del raises no box and still removes nothing.
TEST_F(ListTest, NoBoxesWhileQuitting) {
    List list;
    auto* sibling = new Probe("sibling");
    list.add(new Meddler("meddler", [&] { list.del(sibling); }));
    list.add(sibling);
    quitting = 1;
    list.doit();
    // Reset right after the walk so the rest of the fixture sees normal play.
    quitting = 0;
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(list.count(), 2);
}

// Adding an existing element is ignored, and an element added during the walk is linked behind the
// running one, so the same walk reaches it.
TEST_F(ListTest, AddDuringAWalkLinksOnceAndTheNewcomerRunsInTheSameWalk) {
    List list;
    auto* late = new Probe("late");
    Meddler* first = nullptr;
    list.add(first = new Meddler("first", [&] {
        list.add(first);   // already an element: not linked twice
        list.add(late);    // appended behind the last node while it runs
    }));
    list.doit();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(probeLog, (std::vector<std::string>{"first.doit", "late.doit"}));
    EXPECT_TRUE(boxTexts().empty());
}

// The element deleted outright mid-walk leaves a hole that the walk steps over, so after still
// runs; afterwards the count is 2 and the indexes have no gap, so index 1 maps back to 1.
TEST_F(ListTest, AnElementDyingDuringAWalkLeavesAHoleThatIsSkipped) {
    List list;
    auto* victim = new Probe("victim");
    list.add(new Meddler("killer", [&] {
        if (victim) {
            delete victim;   // its owner deletes it outright
            victim = nullptr;
        }
    }));
    list.add(victim);
    list.add(new Probe("after"));
    list.doit();
    EXPECT_EQ(probeLog, (std::vector<std::string>{"killer.doit", "victim.~", "after.doit"}));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.indexOf(list.at(1)), 1);
}

// The walk stops at b, the first element that takes the event, so c never sees it; a's release of
// keeper during this walk is allowed and leaves a, b and c.
TEST_F(ListTest, OnEventStopsAtTheFirstTakerAndSurvivesReleases) {
    List list;
    auto* keeper = new Probe("keeper");
    auto* a = new Meddler("a", [&] { list.release(keeper); });
    auto* b = new Meddler("b", nullptr);
    b->taking = 1;
    auto* c = new Meddler("c", nullptr);
    list.add(a);
    list.add(keeper);
    list.add(b);
    list.add(c);
    EventRecord record;
    EXPECT_EQ(list.onEvent(&record), 1);
    EXPECT_EQ(probeLog, (std::vector<std::string>{"a.event", "b.event"}));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.indexOf(keeper), -1);
    // Release only unlinks keeper, so it has to be deleted here.
    delete keeper;
}

// Deleting the object through one list also unlinks it from every other list that holds it,
// leaving two empty.
TEST_F(ListTest, DestroyingAnElementDropsItFromEveryList) {
    List one, two;
    auto* shared = new Probe("shared");
    one.add(shared);
    two.add(shared);   // two lists may hold it; only one may own it
    two.release(shared);
    two.add(shared);
    one.del(shared);
    EXPECT_EQ(two.count(), 0);
    EXPECT_EQ(two.indexOf(shared), -1);
}

} // namespace
