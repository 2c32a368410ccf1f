#pragma once
// A booted object core on the headless platform (boxes are recorded), with
// probe objects that write what happens to them into one shared log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dvelt/shell/engine.h"
#include "game/boot/game_boot.h"
#include "game/framework/game/boot.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "platform/headless/headless_platform.h"

// What the probes did, in order: "name.doit", "name.cue", "name.event", "name.~".
extern std::vector<std::string> probeLog;

class Probe : public Object {
public:
    explicit Probe(std::string label) { name = std::move(label); }
    ~Probe() override { probeLog.push_back(name + ".~"); }
    void doit() override {
        probeLog.push_back(name + ".doit");
        Object::doit();
    }
    void cue() override { probeLog.push_back(name + ".cue"); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        probeLog.clear();
        engSetPlatform(&hp.platform());
        gameBootPlainGame(true);   // the object core alone, without the MainGame's own input rules
        gameBootObjects();
    }
    void TearDown() override {
        // The core runs without game data: a view it draws has no picture
        // and says so in its box.
        hp.dialogs().expectBoxes("Couldn't create sprite in View::draw()");
        gameShutdownObjects();
        gameBootPlainGame(false);
        engSetPlatform(nullptr);
        EXPECT_EQ(objDeferredCount(), 0);
    }

    // Box texts recorded so far.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const auto& b : hp.dialogs().boxes()) texts.push_back(b.text);
        return texts;
    }

    platform::HeadlessPlatform hp;
};
