#pragma once
// The game on the headless backend with movies made up in memory and a data
// folder holding a few sounds, for the movie object and conversations.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/objects/object.h"
#include "platform/fake_movies.h"
#include "tools/harness/harness.h"

class MovieGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a made-up movie under the path the engine gives number.AVI.
    void addMovie(int number, const platform::FakeMovieSpec& spec);
    // Ticks until gameMovie stops playing (at most `limit`); the ticks run.
    int ticksUntilMovieEnds(int limit = 2000);

    quorvane::Harness h;
    std::string dataFolder;
};

// An object that counts its cues.
struct CueCounter : public Object {
    int cues = 0;
    void cue() override { ++cues; }
};

// Resources in the fixture's data.
constexpr int kShortSound = 1;        // 0.1 s
constexpr int kLongSound = 2;         // 20 s
constexpr int kRoomPicture = 500;     // solid kRoomColour
constexpr uint16_t kRoomColour = 0x0421;
constexpr int kChoiceView = 700;      // loop 0: cels 40x30 in 0x7C00 and 0x03E0
constexpr int kChoiceTexts = 800;     // message lines "Ask about the embassy", ...

// The room the fixture switches to: it shows kRoomPicture.
constexpr const char* kMovieRoom = "RmMovieTest";
