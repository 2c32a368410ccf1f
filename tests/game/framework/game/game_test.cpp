// The game object's tick, room changes and the engine entries.
#include <algorithm>
#include <functional>

#include "game/framework/input/cursor.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/views/print.h"
#include "game/framework/sound/sound.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "tests/game/framework/core_fixture.h"

namespace {

// Logs each doit and its own deletion under its label, and still calls Script::doit so the base
// script keeps stepping. A test acts at a chosen state by passing a step callback.
class ProbeScript : public Script {
public:
    explicit ProbeScript(std::string label, std::function<void(ProbeScript&)> step = nullptr)
        : label_(std::move(label)), step_(std::move(step)) {}
    // The "label.~" entry shows when the script is deleted relative to other steps. In
    // RoomSwitchedFromItsOwnScript, for example, it comes last of all.
    ~ProbeScript() override { probeLog.push_back(label_ + ".~"); }
    void doit() override {
        probeLog.push_back(label_ + ".doit");
        Script::doit();
    }
    // The state argument is ignored. A step reads s.state itself, as the "leave" step does by
    // returning unless the state is 1.
    void enterState(int) override {
        if (step_) step_(*this);
    }

private:
    std::string label_;
    std::function<void(ProbeScript&)> step_;
};

class ProbeRoom : public Room {
public:
    // name is a member of Room, so it is assigned in the body rather than passed to the base
    // constructor.
    explicit ProbeRoom(std::string roomName, std::function<void()> onInit = nullptr) : onInit_(std::move(onInit)) {
        name = std::move(roomName);
    }
    ~ProbeRoom() override { probeLog.push_back(name + ".~"); }
    // Calls Room::init before logging, then unblocks input, since switchRoom leaves input blocked
    // until the room hands it back. onInit_ runs last, so its code already sees this room as
    // currentRoom with the controls on.
    void init() override {
        Room::init();
        probeLog.push_back(name + ".init");
        if (gameObject) gameObject->unblockInput();
        if (onInit_) onInit_();
    }
    void doit() override {
        probeLog.push_back(name + ".doit");
        Room::doit();
    }
    // Logs the global eventType, not a field of the record, so the entry shows the code set by
    // whoever delivered the event. For example, "Rm100.event0@0,0" is the null event seen in
    // tool-screen mode.
    int onEvent(EventRecord* event) override {
        probeLog.push_back(name + ".event" + std::to_string(eventType) + "@" + std::to_string(event->x) + "," +
                           std::to_string(event->y));
        return 1;
    }

private:
    std::function<void()> onInit_;
};

// Both methods only log, so no base cursor behaviour runs. "cursor.apply" shows that setGameCursor
// applied the cursor.
class ProbeCursor : public Cursor {
public:
    void doit() override { probeLog.push_back("cursor.doit"); }
    void apply() override { probeLog.push_back("cursor.apply"); }
};

// doit only logs. showPDAProp logs and still runs the base, so its effects on the bar still
// happen.
class ProbeBar : public Interface {
public:
    void doit() override { probeLog.push_back("bar.doit"); }
    void showPDAProp() override {
        probeLog.push_back("bar.showPDAProp");
        Interface::showPDAProp();
    }
};

// A feature whose hotspot record marks the hotspot list's turn: the list asks
// the owner of each record whether the pointer is on it.
class ProbeHotspot : public Feature {
public:
    // Answering 0 keeps the pointer off the hotspot. The tests only count whether the hotspot list
    // asked.
    int containsPoint(int, int) override {
        probeLog.push_back("hotspot.containsPoint");
        return 0;
    }
};

// A host whose doit only logs, marking the tool host's turn in the tick.
class ProbeHost : public IntrPuzz {
public:
    void doit() override { probeLog.push_back("host.doit"); }
};

// A probe that goes to deathList when it runs, and one that queues itself on cueList.
class Disposer : public Probe {
public:
    // dispose() inside doit does not delete at once: the tick test expects "dying.~" only after
    // "host.doit", and cast drops from 2 members to 1.
    Disposer() : Probe("dying") {}
    void doit() override {
        Probe::doit();
        dispose();
    }
};
// Re-queues itself on every doit. The tick test expects "queued.cue" as the very last entry, after
// the deferred deletion, and cueList empty afterwards.
class Queuer : public Probe {
public:
    Queuer() : Probe("queued") {}
    void doit() override {
        Probe::doit();
        cueList->add(this);
    }
};

class GameTest : public CoreTest {
protected:
    // currentPuzzle and the hotspot are freed here, before the base teardown runs.
    void TearDown() override {
        delete currentPuzzle;
        hotspot.reset();
        CoreTest::TearDown();
    }
    // Everything the tick can run, each a probe.
    void populate() {
        // One probe per stage of the tick, so the expected log in TickRunsEverythingInItsOrder
        // reads as the tick's own order.
        gameObject->attachScript(new ProbeScript("gameScript"));
        cursor = std::make_unique<ProbeCursor>();
        gameObject->setGameCursor(cursor.get());
        permanentList->add(new Probe("permanent"));
        hotspot = std::make_unique<ProbeHotspot>();   // its record joins `hotspots`
        hotspot->addVerb(VERB_NORMAL);
        timers->add(new Probe("timer"));
        cast->add(new Queuer);
        cast->add(new Disposer);
        // switchRoom runs ProbeRoom::init, which logs "Rm100.init". Clearing probeLog at the end
        // leaves only what later ticks write.
        gameObject->switchRoom(new ProbeRoom("Rm100"));
        interfaceBar = new ProbeBar;
        currentPuzzle = new ProbeHost;
        inputMode = MODE_NORMAL;   // a host takes mode 10 when built; these ticks run normal play
        probeLog.clear();
    }
    // Feeds one pass of the game tick: time is in milliseconds, and x and y become the pointer
    // position. ClockAdvancesByTicksAndStopsWhileRestoring shows how milliseconds turn into clock
    // ticks.
    void tick(uint32_t ms, int16_t x = 0, int16_t y = 0) {
        EventRecord record;
        record.time = ms;
        record.x = x;
        record.y = y;
        gameEntries().gameTick(&record);
    }
    // The fixture owns the cursor, so each test that installs it clears it with
    // setGameCursor(nullptr) before the fixture destroys it.
    std::unique_ptr<ProbeCursor> cursor;
    std::unique_ptr<ProbeHotspot> hotspot;
};

// Cast members run in insertion order (Queuer, then Disposer), followed by the room, the bar and
// the host. The disposed member's deletion and the queued cue come after all of them.
TEST_F(GameTest, TickRunsEverythingInItsOrder) {
    populate();
    tick(16);
    std::vector<std::string> expected{"gameScript.doit", "cursor.doit", "permanent.doit", "hotspot.containsPoint",
                                      "timer.doit",      "queued.doit", "dying.doit",     "Rm100.doit",
                                      "bar.doit",        "host.doit",   "dying.~",        "queued.cue"};
    EXPECT_EQ(probeLog, expected);
    EXPECT_EQ(cueList->count(), 0);
    EXPECT_EQ(cast->count(), 1);
    gameObject->setGameCursor(nullptr);
}

// With controls off, only the hotspot check is skipped and the room still runs once. In
// tool-screen mode the timers, cast and room are all skipped, and the room hears the null event
// (code 0) before anything else runs.
TEST_F(GameTest, OtherModesAndBlockedControlsPauseTheRoom) {
    populate();
    currentUser->setControls(0);
    tick(16);
    EXPECT_EQ(std::count(probeLog.begin(), probeLog.end(), "hotspot.containsPoint"), 0);
    EXPECT_EQ(std::count(probeLog.begin(), probeLog.end(), "Rm100.doit"), 1);

    probeLog.clear();
    currentUser->setControls(1);
    inputMode = MODE_TOOL_SCREEN;
    tick(32);
    // The user hears a null event first; the room is not run.
    std::vector<std::string> expected{"Rm100.event0@0,0", "gameScript.doit", "cursor.doit", "permanent.doit",
                                      "bar.doit", "host.doit"};
    EXPECT_EQ(probeLog, expected);
    inputMode = MODE_NORMAL;
    gameObject->setGameCursor(nullptr);
}

// Trace: 160 ms at 16 ms per tick gives 10. While restoring, the pass at 800 ms adds nothing. The
// pass at 832 then counts only (832 - 800) / 16 = 2, giving 12. The negative pointer y is kept as
// given.
TEST_F(GameTest, ClockAdvancesByTicksAndStopsWhileRestoring) {
    tick(160, 5, -7);
    EXPECT_EQ(gameClock, 10u);
    EXPECT_EQ(mouseX, 5);
    EXPECT_EQ(mouseY, -7);
    restoring = 1;
    tick(800);
    EXPECT_EQ(gameClock, 10u);
    restoring = 0;
    tick(832);                // only the ticks since the previous pass count
    EXPECT_EQ(gameClock, 12u);
}

TEST_F(GameTest, SwitchRoomReplacesTheRoomAndItsLists) {
    // The first room's init puts one feature and one cast member in place, so the switch can be
    // seen clearing both lists.
    gameObject->switchRoom(new ProbeRoom("Rm100", [] {
        features->add(new Probe("feature"));
        cast->add(new Probe("view"));
    }));
    // Any non-null value will do; the test only checks that switchRoom resets it to null.
    currentHotspot = reinterpret_cast<HotspotRecord*>(&probeLog);   // any non-null record
    gameObject->blockInput();
    probeLog.clear();
    // Expected order: the old room's features, then its cast, then the old room, all deleted
    // before the new room's init. Controls read 1 afterwards because ProbeRoom::init unblocks the
    // input that was blocked just before.
    gameObject->switchRoom(new ProbeRoom("Rm200"));
    std::vector<std::string> expected{"feature.~", "view.~", "Rm100.~", "Rm200.init"};
    EXPECT_EQ(probeLog, expected);
    EXPECT_EQ(currentRoom->name, "Rm200");
    EXPECT_EQ(currentHotspot, nullptr);
    EXPECT_EQ(gameObject->previousRoomName, "Rm100");
    EXPECT_EQ(currentUser->controls, 1);

    quitRequested = 1;   // a change after Quit keeps the name of the room before it
    gameObject->switchRoom(new ProbeRoom("Rm300"));
    EXPECT_EQ(gameObject->previousRoomName, "Rm100");
}

// Switching rooms takes the alert down and allows it again, and hides the bar. With
// FLAG_SHOW_ROOM_NAME set, it also marks the name as shown and puts the new room's name into
// roomNamePrint at x 0.
TEST_F(GameTest, SwitchRoomTakesTheAlertDownAndShowsTheRoomName) {
    gameObject->switchRoom(new ProbeRoom("Rm100"));
    interfaceBar = new ProbeBar;
    interfaceBar->alertShown = 1;
    interfaceBar->barShown = 1;
    storyFlags->set(FLAG_SHOW_ROOM_NAME);
    gameObject->switchRoom(new ProbeRoom("Rm200"));
    EXPECT_EQ(interfaceBar->alertShown, 0);
    EXPECT_EQ(interfaceBar->alertAllowed, 1);
    EXPECT_EQ(storyFlags->test(FLAG_ROOM_NAME_SHOWN), 1);
    EXPECT_EQ(interfaceBar->barShown, 0);
    EXPECT_EQ(roomNamePrint->text, "Rm200");
    EXPECT_EQ(roomNamePrint->x, 0);
}

// A dispose called during init inside switchRoom is deferred. p survives the switch and is deleted
// only at the end of the next tick.
TEST_F(GameTest, ObjectDisposedByTheNewRoomsInitGoesAtTheEndOfThatTick) {
    auto* p = new Probe("p");
    gameObject->switchRoom(new ProbeRoom("Rm100", [p] { p->dispose(); }));
    EXPECT_EQ(std::count(probeLog.begin(), probeLog.end(), "p.~"), 0);
    tick(16);
    EXPECT_EQ(std::count(probeLog.begin(), probeLog.end(), "p.~"), 1);
}

// The room's own script switches room: the old room and the script are
// unhooked at once and deleted when the tick is over (ASan checks the rest).
TEST_F(GameTest, RoomSwitchedFromItsOwnScript) {
    // Rm100's init attaches the script and sets its cycles to 1. The expected log shows the step
    // for state 1 running inside the first tick's leave.doit.
    gameObject->switchRoom(new ProbeRoom("Rm100", [] {
        currentRoom->attachScript(new ProbeScript("leave", [](ProbeScript& s) {
            if (s.state != 1) return;
            cast->add(new Probe("oldView"));
            // The new room is set up within this call. oldView, added to the old room's cast, is
            // deleted and Rm200 is initialised before the step returns, while the script and its
            // client are deleted only after the tick.
            gameObject->switchRoom(new ProbeRoom("Rm200"));
            s.cycles = 3;              // the script and its room are still there
            probeLog.push_back("leave.returns from " + s.client->name);
        }));
        currentRoom->script->cycles = 1;
    }));
    probeLog.clear();
    tick(16);
    // Rm100 and its script are deleted last, after the step has read s.client->name.
    // objDeferredCount then reads 0, so nothing is left waiting for a later tick.
    std::vector<std::string> expected{"Rm100.doit", "leave.doit", "oldView.~", "Rm200.init", "leave.returns from Rm100",
                                      "Rm100.~",    "leave.~"};
    EXPECT_EQ(probeLog, expected);
    EXPECT_EQ(currentRoom->name, "Rm200");
    EXPECT_EQ(objDeferredCount(), 0);
}

TEST_F(GameTest, NewMailAlertFollowsTheBarAndControls) {
    // sendLater must succeed so that a mail is waiting. The cases below then decide only whether
    // the alert is shown.
    ASSERT_TRUE(VideoMail::sendLater("Due at once", "1.avi", 0, 0));
    interfaceBar = new ProbeBar;
    gameObject->switchRoom(new ProbeRoom("Rm100"));
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool shown;
    };
    const Case cases[] = {
        {"plain", [] {}, true},
        {"controls off", [] { currentUser->setControls(0); }, false},
        {"bar shown", [] { interfaceBar->barShown = 1; }, false},
        {"bar disabled", [] { interfaceBar->enabled = 0; }, false},
        {"disabled with override", [] { interfaceBar->enabled = 0; gameObject->barOverride = 1; }, true},
        {"conversation", [] { inputMode = MODE_CONVERSATION; }, false},
        {"inset", [] { inputMode = MODE_INSET; }, true},
        {"not allowed", [] { interfaceBar->alertAllowed = 0; }, false},
    };
    // Every field any case changes is reset first, so each case differs from "plain" by its own
    // setUp alone. gameObject->doit is called directly, without the rest of the tick.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        interfaceBar->alertShown = 0;
        interfaceBar->alertAllowed = 1;
        interfaceBar->barShown = 0;
        interfaceBar->enabled = 1;
        gameObject->barOverride = 0;
        inputMode = MODE_NORMAL;
        currentUser->setControls(1);
        c.setUp();
        probeLog.clear();
        gameObject->doit();
        // The alert shows only with controls on, the bar hidden, the bar enabled or barOverride
        // set, the alert allowed and the mode not conversation. Inset mode still shows it.
        EXPECT_EQ(std::count(probeLog.begin(), probeLog.end(), "bar.showPDAProp"), c.shown ? 1 : 0);
    }
    inputMode = MODE_NORMAL;
}

// Each input entry sets its event code and walks the event to the room.
TEST_F(GameTest, InputEntriesCarryTheirEventCodes) {
    gameObject->switchRoom(new ProbeRoom("Rm100"));
    // The entry table is fetched once, and each entry is called with the same record at 10,20.
    GameEntries entries = gameEntries();
    struct Case {
        void (*entry)(EventRecord*);
        int code;
    };
    const Case cases[] = {
        {entries.onRightButtonUp, EVENT_RIGHT_UP},   {entries.onRightButtonDown, EVENT_RIGHT_DOWN},
        {entries.onLeftButtonUp, EVENT_LEFT_UP},     {entries.onLeftButtonDown, EVENT_LEFT_DOWN},
        {entries.onMiddleButtonUp, EVENT_MIDDLE_UP}, {entries.onKeyDown, EVENT_KEY_DOWN},
    };
    EventRecord record;
    record.x = 10;
    record.y = 20;
    for (const Case& c : cases) {
        probeLog.clear();
        c.entry(&record);
        EXPECT_EQ(probeLog, std::vector<std::string>{"Rm100.event" + std::to_string(c.code) + "@10,20"});
        EXPECT_EQ(eventType, EVENT_NONE);   // cleared after the walk
    }
    probeLog.clear();
    currentUser->setControls(0);          // controls off: the room does not hear it
    entries.onLeftButtonUp(&record);
    EXPECT_TRUE(probeLog.empty());
    // Unlike the cases above, eventType is not cleared when the room is skipped.
    EXPECT_EQ(eventType, EVENT_LEFT_UP);
}

// Setting background to 1 after the switch makes the room and the game disagree on the plane.
// drawPic then ends the process with code 1, which EXPECT_EXIT checks in a child process.
TEST_F(GameTest, RoomAndGameDisagreeingOnThePlaneIsFatal) {
    auto* room = new ProbeRoom("Rm100");
    gameObject->switchRoom(room);
    room->background = 1;
    EXPECT_EXIT(room->drawPic(100), ::testing::ExitedWithCode(1), "");
}

// promptForDisc returns 1 after showing one box with the disc number in its text. setGameCursor
// copies the cursor's type into currentUser->verb and calls its apply.
TEST_F(GameTest, DiscPromptAndSetGameCursor) {
    EXPECT_EQ(gameEntries().promptForDisc(2), 1);
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"Please insert disc 2, allow\na few seconds to verify\nand click OK or press enter."});
    EXPECT_EQ(hp.dialogs().boxes().at(0).caption, "Quorvane...");

    ProbeCursor gun;
    gun.type = 2;
    gameObject->setGameCursor(&gun);
    EXPECT_EQ(currentUser->verb, 2);
    EXPECT_EQ(probeLog, std::vector<std::string>{"cursor.apply"});
    gameObject->setGameCursor(nullptr);
}

} // namespace
