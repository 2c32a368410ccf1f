#pragma once
// Small rooms the scenario scripts switch to ("room NAME") to show the
// framework at work before the real rooms exist. Each reports what happened
// through story flags 790-799, which scenarios test with "expect flag".
constexpr int TEST_FLAG_PERMANENT = 790;   // a permanent object saw an event
constexpr int TEST_FLAG_CAST = 791;        // the cast took a click (right half)
constexpr int TEST_FLAG_FEATURE = 792;     // a feature took a click (bottom half)
constexpr int TEST_FLAG_ROOM = 793;        // the room took a click (what is left)
constexpr int TEST_FLAG_CYCLES = 794;      // the waiting script's cycles ran out
constexpr int TEST_FLAG_TICKS = 795;       // ... its ticks
constexpr int TEST_FLAG_SECONDS = 796;     // ... its seconds
constexpr int TEST_FLAG_TIMER = 797;       // the timer cued its client
constexpr int TEST_FLAG_REPLACED = 798;    // a script replaced itself from its own step

// "RmTestInput", "RmTestWait", "RmTestTimer", "RmTestLeave".
void registerScenarioTestRooms();
