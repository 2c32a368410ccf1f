#pragma once
// The whole engine over a headless platform with a small fake game, so the
// shell's start-up, message loop and shutdown are seen through what the
// engine modules really do: the window, the sound card, the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dvelt/shell/dirvelt.h"
#include "platform/headless/headless_platform.h"

struct Bitmap;
struct Sprite;

struct FakeWorld {
    std::vector<std::string> calls;      // game entries and what the test notes, in order
    std::vector<EventRecord> events;     // the event record as each input entry saw it
    int ticks = 0;
    std::function<void()> onStart;       // runs inside startGame
    std::function<void()> onTick;        // runs inside gameTick
    std::function<void()> onKey;         // runs inside onKeyDown

    int count(const std::string& name) const;
};

extern FakeWorld world;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the platform and installs the fake game.
    void install(const platform::HeadlessOptions& options = {});
    // install, then appBoot.
    int boot(const platform::HeadlessOptions& options = {});
    // appBoot on the platform install built.
    int start();
    void push(platform::Message msg) { hp->events().push(msg); }
    void activate(bool active = true);
    // The window away for `ms` of the platform clock, a pass as the focus
    // goes, after each of `steps` equal parts of the time, and as it comes back.
    void awayFor(uint32_t ms, int steps = 1);
    void key(uint32_t vkey, bool shift = false, bool control = false);
    void mouse(platform::MsgKind kind, int x, int y);
    // Runs passes until appPass answers false or the limit is reached; the count run.
    int passes(int limit);

    // A sound-queue entry whose delivery notes "sound end" in world.calls:
    // it shows whether, and when, a pass serviced sound.
    void queueSoundEnd();
    // A black plane over the play area, shown and drawn once; its index.
    int showPlane();
    // The window presents since the last clear: a pass composed something.
    int presents() const { return hp->display().presentCalls(); }
    // A small opaque sprite on the current plane, hidden.
    Sprite* makeSprite();
    // A made-up movie, opened and playing; every frame it decodes notes the
    // tick count in decodedAtTick.
    void playMovie(int frames = 400);

    std::unique_ptr<platform::HeadlessPlatform> hp;
    std::vector<int> decodedAtTick;
    std::vector<Bitmap*> images_;   // the sprites' images, freed after the engine
    bool booted = false;
    bool finished = false;
};
