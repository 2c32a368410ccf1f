#pragma once
// A headless platform, a small fake game and recording engine modules, so
// the shell's order of calls can be checked pass by pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dvelt/shell/appmodules.h"
#include "dvelt/shell/dirvelt.h"
#include "platform/headless/headless_platform.h"

struct FakeWorld {
    std::vector<std::string> calls;      // engine module calls and game entries, in order
    std::vector<EventRecord> events;     // the event record as each input entry saw it
    int ticks = 0;
    std::vector<int> movieServiceAtTick; // tick count when sfxService ran
    std::vector<std::string> fileDialogs;
    std::function<void()> onTick;        // runs inside gameTick
    std::function<void()> onKey;         // runs inside onKeyDown
    int sndInitResult = 1, musInitResult = 1;
    int planeCurrent = 1, movieOpen = 0, moviePlaying = 0;

    int count(const std::string& name) const;
};

extern FakeWorld world;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the platform and installs the fake game and recording modules.
    void install(const platform::HeadlessOptions& options = {});
    // install, then appBoot.
    int boot(const platform::HeadlessOptions& options = {});
    void push(platform::Message msg) { hp->events().push(msg); }
    void activate(bool active = true);
    void key(uint32_t vkey, bool shift = false, bool control = false);
    void mouse(platform::MsgKind kind, int x, int y);
    // Runs passes until appPass answers false or the limit is reached; the count run.
    int passes(int limit);

    std::unique_ptr<platform::HeadlessPlatform> hp;
    bool booted = false;
    bool finished = false;
};
