/*
 * Builds the test room "RmTestBar" for the interface scenarios and two expectations that read the
 * inventory and the open inset. BarRoom's init draws the picture, seeds the inventory and creates
 * five TestFeatures whose function pointers check the verb and held item, then report what
 * happened by setting story flags. The drawer opens a DrawerInset with the room as its caller, and
 * the room's cue sets the inset-closed flag. registerInterfaceScenario registers the room and then
 * adds the "item" and "inset" expectations to the table.
 */
#include "tools/script/interface_rooms.h"

#include <sstream>

#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/rooms/room_registry.h"
#include "tools/mkdata/interface_demo.h"
#include "tools/script/scenario_table.h"

namespace {

// A feature of the test room that runs a function on the normal verb.
class TestFeature : public Feature {
public:
    // The action is a plain function pointer, so the lambdas passed in below must capture nothing
    // to convert to it.
    TestFeature(const char* featureName, TestRect r, int (*act)(int verb)) : action(act) {
        name = featureName;
        setRect(r.x, r.y, r.width, r.height);
        addVerb(VERB_NORMAL);
    }
    int actOnVerb(int verb) override { return action(verb); }
    int (*action)(int verb);
};

class DrawerInset : public Inset {
public:
    explicit DrawerInset(Object* room) {
        name = "InsetTestDrawer";
        initWithCaller(quorvane::mkdata::DEMO_INTERFACE_INSET_VIEW, 0, 16, 512, 384, room);
    }
};

class BarRoom : public Room {
public:
    BarRoom() { name = "RmTestBar"; }
    void init() override {
        Room::init();
        drawPic(quorvane::mkdata::DEMO_INTERFACE_ROOM_PICTURE);
        if (interfaceBar) interfaceBar->roomEntered();
        // Two items to page through besides the one the desk gives.
        if (invent) {
            invent->add(ITEM_LINT);
            invent->add(ITEM_VIDEOCAMERA);
        }
        new TestFeature("Desk", TEST_BAR_DESK, [](int verb) {
            // Gives the lock pick only on the plain verb with an empty hand; returning 0 leaves
            // every other verb unhandled.
            if (verb != VERB_NORMAL || heldItemVerb != 0) return 0;
            invent->add(ITEM_LOCKPICK);
            storyFlags->set(TEST_FLAG_PICKED_UP);
            return 1;
        });
        auto* lock = new TestFeature("Lock", TEST_BAR_LOCK, [](int) {
            // Any other held item, or an empty hand, fails this comparison and returns 0.
            if (heldItemVerb != inventoryItemInfo(ITEM_LOCKPICK).verb) return 0;
            storyFlags->set(TEST_FLAG_ITEM_USED);
            invent->releaseHeld();
            return 1;
        });
        // Adds the lock pick's verb next to VERB_NORMAL so the lock also answers an offered lock
        // pick.
        lock->addVerb(inventoryItemInfo(ITEM_LOCKPICK).verb);
        new TestFeature("Plant", TEST_BAR_PLANT, [](int) {
            // With an empty hand the plant returns 0; any held item at all is refused and
            // reported.
            if (heldItemVerb == 0) return 0;
            storyFlags->set(TEST_FLAG_ITEM_REFUSED);
            return 1;
        });
        new TestFeature("Drawer", TEST_BAR_DRAWER, [](int verb) {
            if (verb != VERB_NORMAL || heldItemVerb != 0) return 0;
            new DrawerInset(currentRoom);
            return 1;
        });
        new TestFeature("Mailbox", TEST_BAR_MAILBOX, [](int verb) {
            if (verb != VERB_NORMAL || !interfaceBar) return 0;
            interfaceBar->showPDAProp();
            storyFlags->set(TEST_FLAG_ALERT);
            return 1;
        });
        gameObject->unblockInput();
    }
    void cue() override { storyFlags->set(TEST_FLAG_INSET_CLOSED); }
};

Room* makeBarRoom() { return new BarRoom; }

} // namespace

void registerInterfaceTestRooms() { registerRoom("RmTestBar", makeBarRoom, false); }

namespace {

bool expectInset(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    if (args.empty()) {
        found = "expect inset needs a name (or none)";
        return false;
    }
    wanted = "inset " + args;
    // Reads "none" when no inset is open, so "expect inset none" matches that state.
    found = std::string("inset ") + (currentInset ? currentInset->name : "none");
    return true;
}

bool expectItem(quorvane::Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    long index = -1;
    std::string state, extra;
    // Requires exactly an index and a state with no extra words, and an index from 0 to
    // MAX_INVENTORY - 1.
    if (!(in >> index >> state) || (in >> extra) || index < 0 || index >= MAX_INVENTORY ||
        (state != "held" && state != "carried" && state != "absent")) {
        found = "expect item needs an index 0-31 and held, carried or absent";
        return false;
    }
    wanted = "item " + std::to_string(index) + " " + state;
    std::string now = "absent";
    if (invent && invent->has(static_cast<int>(index)))
        now = invent->held && invent->current == index ? "held" : "carried";
    found = "item " + std::to_string(index) + " " + now;
    return true;
}

} // namespace

namespace quorvane {

void registerInterfaceScenario(ScenarioTable& table) {
    // Registers the room first, before the expectations are added to the table.
    registerInterfaceTestRooms();
    table.addExpectation("item", expectItem);
    table.addExpectation("inset", expectInset);
}

} // namespace quorvane
