/*
 * Registers four test rooms that a script can enter to check input order, waits, timers and script
 * replacement. Each TestRoom fills itself in build(), which runs from init, and then unblocks
 * input. RmTestInput sets a flag for each layer a left press reaches: a permanent watcher, a cast
 * taker, a feature taker and the room itself. RmTestWait and RmTestTimer set flags as their waits
 * run out. RmTestLeave replaces its script from inside a step, and the new script then switches
 * rooms.
 */
#include "tools/script/test_rooms.h"

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/objects/script.h"
#include "game/framework/objects/timer.h"
#include "game/framework/views/view.h"

namespace {

// Reads the global event type rather than the record passed in.
bool leftDown() { return eventType == EVENT_LEFT_DOWN; }

class TestRoom : public Room {
public:
    explicit TestRoom(const char* roomName) { name = roomName; }
    void init() override {
        // build runs after Room::init and before input is unblocked.
        Room::init();
        build();
        gameObject->unblockInput();
    }
    virtual void build() {}
};

// Takes a left-button press when the test says so and sets its flag.
class ClickTaker : public Object {
public:
    ClickTaker(int flagNumber, bool (*wants)(EventRecord*)) : flag(flagNumber), test(wants) {}
    int onEvent(EventRecord* event) override {
        // A press at (100, 300) fails the cast taker's x >= 256 test and returns 0 there, while
        // the feature taker's y >= 240 test accepts it.
        if (!leftDown() || !test(event)) return 0;
        storyFlags->set(flag);
        return 1;
    }
    int flag;
    bool (*test)(EventRecord*);
};

class EventWatcher : public PermListObject {
public:
    int onEvent(EventRecord*) override {
        // Any event except EVENT_NONE sets the flag, not only a left press.
        if (eventType != EVENT_NONE) storyFlags->set(TEST_FLAG_PERMANENT);
        return 1;   // ignored: permanent objects never end the walk
    }
};

class InputRoom : public TestRoom {
public:
    InputRoom() : TestRoom("RmTestInput") {}
    // The watcher is the only object the room destroys itself; the two takers go into cast and
    // features.
    ~InputRoom() override { objDestroy(watcher); }
    void build() override {
        watcher = new EventWatcher;
        cast->add(new ClickTaker(TEST_FLAG_CAST, [](EventRecord* e) { return e->x >= 256; }));
        features->add(new ClickTaker(TEST_FLAG_FEATURE, [](EventRecord* e) { return e->y >= 240; }));
    }
    int onEvent(EventRecord*) override {
        // Any left press that reaches the room sets its flag, with no position test.
        if (!leftDown()) return 0;
        storyFlags->set(TEST_FLAG_ROOM);
        return 1;
    }
    EventWatcher* watcher = nullptr;
};

// Waits 3 cycles, then 30 ticks, then 2 seconds, setting a flag after each.
class WaitScript : public Script {
public:
    void enterState(int) override {
        // Each case arms the wait that ends that state, so the flag for a wait is set on entry to
        // the next state, after the wait has run out.
        switch (state) {
        case 0: cycles = 3; break;
        case 1:
            storyFlags->set(TEST_FLAG_CYCLES);
            ticks = 30;
            break;
        case 2:
            storyFlags->set(TEST_FLAG_TICKS);
            seconds = 2;
            break;
        case 3:
            storyFlags->set(TEST_FLAG_SECONDS);
            // After the last flag the script disposes of itself and arms no further wait.
            dispose();
            break;
        default: break;
        }
    }
};

class WaitRoom : public TestRoom {
public:
    WaitRoom() : TestRoom("RmTestWait") {}
    void build() override { attachScript(new WaitScript); }
};

class TimerClient : public Object {
public:
    void cue() override { storyFlags->set(TEST_FLAG_TIMER); }
};

class TimerRoom : public TestRoom {
public:
    TimerRoom() : TestRoom("RmTestTimer") {}
    void build() override {
        auto* client = new TimerClient;
        // The timer takes the client and cues it after 20 ticks, which sets TEST_FLAG_TIMER.
        cast->add(client);
        (new Timer)->setTicks(20, client);
    }
};

// Its script replaces itself with another from its own step; that one
// switches the game to the input room from its own step.
class LeaveScript : public Script {
public:
    void enterState(int) override {
        if (state == 0) cycles = 1;
        // switchRoom is called from inside this script's own step.
        if (state == 1) gameObject->switchRoom(buildRoomNamed("RmTestInput"));
    }
};

class ReplaceScript : public Script {
public:
    void enterState(int) override {
        if (state == 0) cycles = 2;
        if (state == 1) {
            Object* room = client.get();
            // client is the room this script was attached to; the new script is attached to it
            // while this script's step is still running.
            room->attachScript(new LeaveScript);
            storyFlags->set(TEST_FLAG_REPLACED);   // this script is still alive here
            cycles = 1;
        }
    }
};

class LeaveRoom : public TestRoom {
public:
    LeaveRoom() : TestRoom("RmTestLeave") {}
    void build() override { attachScript(new ReplaceScript); }
};

} // namespace

void registerScenarioTestRooms() {
    // Each factory builds a new room object of its class whenever it is called.
    registerRoom("RmTestInput", [] () -> Room* { return new InputRoom; }, false);
    registerRoom("RmTestWait", [] () -> Room* { return new WaitRoom; }, false);
    registerRoom("RmTestTimer", [] () -> Room* { return new TimerRoom; }, false);
    registerRoom("RmTestLeave", [] () -> Room* { return new LeaveRoom; }, false);
}
