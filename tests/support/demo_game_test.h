#pragma once
// A test suite on the whole game over a demo data folder of its own: the
// builder writes the folder once for the suite (one per test process, so
// parallel runs never share it), and each test boots the game on it with
// the generator seeded with 1.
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
        if (content) h.setBootAreas(true);
        return h.boot() == 0;
    }

    quorvane::Harness h;
};
