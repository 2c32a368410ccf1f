#pragma once
// The game booted on the demo data through the headless harness, standing in
// the tool-host test room, for the tests of the tool-screen host, its screens
// and their objects: the host draws in a real engine plane and input takes
// the game's own path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/object.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/game/services.h"
#include "game/framework/toolhost/tool_screen.h"
#include "tests/support/demo_game_test.h"
#include "tools/harness/harness.h"
#include "tools/script/toolhost_rooms.h"

inline int centreX(ToolRect r) { return r.x + r.width / 2; }
inline int centreY(ToolRect r) { return r.y + r.height / 2; }

// A screen that only registers its tool number (or page name).
class NumberedScreen : public ToolScreen {
public:
    explicit NumberedScreen(int toolNumber) { init(toolNumber); }
    explicit NumberedScreen(const std::string& page) { initPage(page); }
};

class ToolHostTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
        registerToolHostTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestTools"));
        h.ticks(2);
        standInServiceCallsClear();
        h.clearBoxes();
    }

    void openHost() {
        openTestToolHost();
        ASSERT_NE(currentPuzzle, nullptr);
    }

    // Moves the current screen on: saveState, clear, the next screen.
    static ToolScreen* nextScreen(int toolNumber) {
        currentPuzzle->currentScreen->saveState();
        currentPuzzle->dispose();
        return new NumberedScreen(toolNumber);
    }

    void press(int x, int y) { h.mouse(platform::MsgKind::LButtonDown, x, y); }
    void release(int x, int y) { h.mouse(platform::MsgKind::LButtonUp, x, y); }

    // An event handed straight to one object, as the host's walk hands it.
    static int offer(Object& target, int type, int x, int y) {
        EventRecord event{};
        event.x = x;
        event.y = y;
        eventType = type;
        ObjectRun run(&target);
        return target.onEvent(&event);
    }

    static std::vector<int> historyNumbers() {
        std::vector<int> numbers;
        for (Node* n = screenHistory->firstNode(); n; n = n->next)
            if (auto* e = static_cast<HistoryEntry*>(n->element())) numbers.push_back(e->toolNumber);
        return numbers;
    }
    static int currentNumber() {
        HistoryEntry* e = screenHistory->current();
        return e ? e->toolNumber : -1;
    }
};
