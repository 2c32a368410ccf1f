#pragma once
// A test suite on the whole game over the demo data (see demo_data.h: read
// only, shared by the run) with a saved-game folder of the process's own;
// each test boots the game on it with the generator seeded with 1.
//
//   class MyTest : public DemoGameTest {
//       void SetUp() override { ASSERT_TRUE(bootDemo()); ... }
//   };
#include <gtest/gtest.h>

#include "tests/support/demo_data.h"
#include "tools/harness/harness.h"

class DemoGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo().write("game"); }
    static void TearDownTestSuite() { demo().remove(); }
    static DemoDataFolder& demo() {
        static DemoDataFolder folder;
        return folder;
    }

    // Boots the game on the demo folder; with content (or h.setBootAreas
    // called before), the rooms, tools and sequences boot too. Settings a
    // test needs go into h.settings() first.
    bool bootDemo(bool content = false) {
        h.settings().set("QUORVANE_DATA", demo().path().string());
        h.settings().set("QUORVANE_SEED", "1");
        if (!h.settings().get("QUORVANE_SAVE_DIR")) h.settings().set("QUORVANE_SAVE_DIR", demo().saves().string());
        if (content) h.setBootAreas(true);
        return h.boot() == 0;
    }

    quorvane::Harness h;
};
