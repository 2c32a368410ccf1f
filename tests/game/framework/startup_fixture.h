#pragma once
// A booted game (the real MainGame with its stand-in rooms and services) on
// the headless platform, with helpers to run ticks and send input through
// the engine entries, and probes that log what reaches them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dvelt/shell/engine.h"
#include "dvelt/shell/gameentry.h"
#include "game/boot/game_boot.h"
#include "game/framework/game/boot.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "platform/headless/headless_platform.h"

// What the probes saw, in order: "label.event", "label.cue", "label.~".
extern std::vector<std::string> startupLog;

class EventProbe : public Object {
public:
    EventProbe(std::string label, int takes) : taking(takes) { name = std::move(label); }
    ~EventProbe() override { startupLog.push_back(name + ".~"); }
    int onEvent(EventRecord*) override {
        startupLog.push_back(name + ".event");
        return taking;
    }
    void cue() override { startupLog.push_back(name + ".cue"); }
    int taking;
};

// A room that logs the events it is offered and whether it was deleted.
class ProbeRoom : public Room {
public:
    explicit ProbeRoom(std::string roomName, int takes = 0) : taking(takes) { name = std::move(roomName); }
    ~ProbeRoom() override { startupLog.push_back(name + ".~"); }
    void init() override {
        Room::init();
        if (gameObject) gameObject->unblockInput();
    }
    int onEvent(EventRecord*) override {
        startupLog.push_back(name + ".event");
        return taking;
    }
    int taking;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One pass of the game's tick with the clock moved on by ms.
    void tick(uint32_t ms = 16);
    void send(void (*entry)(EventRecord*), uint32_t keyCode = 0, int x = 0, int y = 0);
    void writeDataFile(const std::string& name, const std::string& bytes);

    platform::HeadlessPlatform hp;
    EventRecord record;
    std::filesystem::path dataFolder;
};
