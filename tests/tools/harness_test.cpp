// The harness boots the real engine and game headlessly, runs ticks,
// delivers input in play-area coordinates and shuts everything down.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "game/boot/game_boot.h"
#include "game/framework/game/boot.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/script.h"
#include "tests/support/test_output.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"

namespace {

namespace mk = quorvane::mkdata;

std::vector<std::string> heard;
int roomTicks = 0;

class CountingRoom : public Room {
public:
    CountingRoom() { name = "Rm42"; }
    void init() override {
        Room::init();
        gameObject->unblockInput();
        if (announce) errInfo("room %d is up", 42);
    }
    static inline bool announce = false;   // a box the harness must record
    void doit() override {
        ++roomTicks;
        Room::doit();
    }
    int onEvent(EventRecord* event) override {
        heard.push_back(std::to_string(eventType) + "@" + std::to_string(event->x) + "," + std::to_string(event->y));
        return 1;
    }
};

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        roomTicks = 0;
        gameSetFirstRoom([]() -> Room* { return new CountingRoom; });
    }
    void TearDown() override {
        gameSetFirstRoom(nullptr);
        CountingRoom::announce = false;
    }
};

TEST_F(HarnessTest, BootsRunsTicksAndQuits) {
    CountingRoom::announce = true;
    quorvane::Harness h;
    ASSERT_EQ(h.boot(), 0);
    EXPECT_EQ(h.roomName(), "Rm42");
    EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"room 42 is up"});
    int before = roomTicks;
    EXPECT_EQ(h.ticks(300), 300);
    EXPECT_EQ(roomTicks - before, 576) << "120 passes a second";
    EXPECT_EQ(h.gameTime(), 300u);
    EXPECT_EQ(h.inputMode(), 0);
    EXPECT_EQ(h.quit(), 0);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(h.ticks(5), 0);
    EXPECT_EQ(h.roomName(), "");   // the game objects are gone
}

// The ticks hold the passes the program's loop makes in them at the pass
// rate, spread evenly over each tick, the clock moved on to each pass's
// time and the tick ended by its last pass.
TEST_F(HarnessTest, TicksRunPassesAtTheProgramsRate) {
    struct Case {
        const char* rate;   // QUORVANE_PASS_RATE, nullptr: unset
        int ticks;
        int passes;
        std::vector<uint32_t> firstTickMs;   // the clock each pass of the first tick saw
    };
    const Case cases[] = {
        {nullptr, 25, 48, {8, 16}},   {"120", 8, 15, {8, 16}},  {"120", 1, 2, {8, 16}},
        {"60", 25, 24, {16}},         {"30", 10, 5, {}},        {"250", 4, 16, {4, 8, 12, 16}},
        {"1000", 3, 48, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"0", 25, 48, {8, 16}},       {"1001", 25, 48, {8, 16}}, {"fast", 25, 48, {8, 16}},
    };
    static std::vector<uint32_t> seen;
    class ClockRoom : public Room {
    public:
        void init() override {
            Room::init();
            gameObject->unblockInput();
        }
        void doit() override {
            seen.push_back(appClock());
            Room::doit();
        }
    };
    gameSetFirstRoom([]() -> Room* { return new ClockRoom; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate ? c.rate : "unset") + " x " + std::to_string(c.ticks));
        quorvane::Harness h;
        if (c.rate) h.settings().set("QUORVANE_PASS_RATE", c.rate);
        ASSERT_EQ(h.boot(), 0);
        const uint32_t start = appClock();
        const uint32_t gameStart = h.gameTime();
        seen.clear();
        EXPECT_EQ(h.ticks(1), 1);
        std::vector<uint32_t> firstTick;
        for (uint32_t ms : seen) firstTick.push_back(ms - start);
        EXPECT_EQ(firstTick, c.firstTickMs);
        EXPECT_EQ(h.ticks(c.ticks - 1), c.ticks - 1);
        EXPECT_EQ(static_cast<int>(seen.size()), c.passes);
        EXPECT_EQ(appClock() - start, 16u * c.ticks);
        if (!seen.empty()) {
            EXPECT_EQ(seen.back(), appClock()) << "the last pass ends the tick";
        }
        EXPECT_EQ(h.gameTime() - gameStart, static_cast<uint32_t>(c.ticks));
    }
}

TEST_F(HarnessTest, InputArrivesInPlayAreaCoordinates) {
    for (auto [w, hgt] : {std::pair{640, 480}, std::pair{800, 600}}) {
        SCOPED_TRACE(w);
        heard.clear();
        platform::HeadlessOptions options;
        options.screenWidth = w;
        options.screenHeight = hgt;
        quorvane::Harness h(options);
        ASSERT_EQ(h.boot(), 0);
        h.click(10, 20);
        // (a right-button release opens the system dialog in normal play,
        // so only the press is sent here; above the play area, since a
        // pointer below it slides the interface bar in)
        h.mouse(platform::MsgKind::RButtonDown, -3, -5);
        h.middleClick(1, 2);
        h.key(0x41);
        std::vector<std::string> expected{"8@10,20", "4@10,20", "2@-3,-5", "16@1,2", "128@1,2"};
        EXPECT_EQ(heard, expected);
    }
}

// A box the test neither answered, named nor looked at is reported when the
// harness goes (the test binaries fail the test there); the others are not.
TEST_F(HarnessTest, ABoxNobodyExpectedIsReported) {
    static std::vector<std::string> reported;
    reported.clear();
    const platform::UnexpectedBoxesReport failing = platform::unexpectedBoxesReport;
    platform::unexpectedBoxesReport = [](const std::vector<platform::RecordedBox>& boxes) {
        for (const auto& box : boxes) reported.push_back(box.text);
    };
    CountingRoom::announce = true;
    const std::vector<std::function<void(quorvane::Harness&)>> expecting = {
        [](quorvane::Harness& h) { h.boxes(); },
        [](quorvane::Harness& h) { h.headless().dialogs().expectBoxes("room 42"); },
        [](quorvane::Harness&) {},   // nobody expected it
    };
    for (const auto& expect : expecting) {
        quorvane::Harness h;
        ASSERT_EQ(h.boot(), 0);
        expect(h);
    }
    {
        quorvane::Harness h;
        h.answerBox(platform::BoxAnswer::Ok);
        ASSERT_EQ(h.boot(), 0);
    }
    platform::unexpectedBoxesReport = failing;
    EXPECT_EQ(reported, std::vector<std::string>{"room 42 is up"});
}

TEST_F(HarnessTest, DestructorShutsARunningGameDown) {
    {
        quorvane::Harness h;
        ASSERT_EQ(h.boot(), 0);
        h.ticks(3);
    }
    EXPECT_EQ(gameObject, nullptr);
    quorvane::Harness again;   // and a second run boots cleanly
    ASSERT_EQ(again.boot(), 0);
    EXPECT_EQ(again.roomName(), "Rm42");
}

// A room draws its picture into an engine plane; the next room's picture
// replaces it in the plane the old one freed. The first picture is coloured,
// so the black one must really have been drawn over it.
TEST_F(HarnessTest, RoomPicturesGoThroughTheEnginePlanes) {
    constexpr int kColouredPicture = 7;
    constexpr uint16_t kColour = 0x03E0;   // green
    static int picture;
    class PictureRoom : public Room {
    public:
        void init() override {
            Room::init();
            drawPic(picture);
        }
    };
    std::filesystem::path data = testOutputFolder("harness-coloured-picture");
    std::filesystem::remove_all(data);
    mk::TgaSpec coloured;
    coloured.pixels.assign(size_t(coloured.width) * size_t(coloured.height), kColour);
    mk::DataBuilder builder;
    builder.add(mk::TYPE_PIC, kColouredPicture, mk::tgaBytes(coloured));
    builder.writeLoose(data.string());

    picture = kColouredPicture;
    gameSetFirstRoom([]() -> Room* { return new PictureRoom; });
    {
        quorvane::Harness h;
        h.settings().set("QUORVANE_DATA", data.string());
        ASSERT_EQ(h.boot(), 0);
        int first = currentRoom->background;
        EXPECT_GE(first, 0);
        EXPECT_EQ(gameObject->background, first);
        EXPECT_EQ(backCurrentPlane, first);
        h.ticks(2);
        EXPECT_EQ(h.pixel(100, 100), kColour);
        picture = -1;   // a black scene
        gameObject->switchRoom(new PictureRoom);
        EXPECT_EQ(currentRoom->background, first);
        EXPECT_EQ(backCurrentPlane, first);
        h.ticks(2);
        EXPECT_EQ(h.pixel(100, 100), 0);
        EXPECT_TRUE(h.boxTexts().empty());
    }
    std::filesystem::remove_all(data);
}

// The whole program run: QUORVANE_QUIT_AFTER ends it after that many ticks.
TEST_F(HarnessTest, QuitAfterSettingEndsTheRun) {
    platform::HeadlessPlatform hp;
    hp.settings().set("QUORVANE_QUIT_AFTER", "120");
    platform::Message activate;
    activate.kind = platform::MsgKind::Activate;
    activate.active = true;
    hp.events().push(activate);
    EXPECT_EQ(quorvaneRun(hp.platform()), 0);
    EXPECT_EQ(gameTicksRun(), 120);
    EXPECT_EQ(roomTicks, 120);
    EXPECT_EQ(gameObject, nullptr);
}

// The program's own headless run keeps the window's pace: five seconds of
// its virtual clock hold five seconds' worth of passes at the pass rate, as
// they do in the window and the harness. The quit takes a few passes more.
TEST_F(HarnessTest, TheHeadlessProgramMakesThePassRatesPassesASecond) {
    const struct {
        const char* setting;   // null: the default
        long rate;
    } cases[] = {{nullptr, 120}, {"60", 60}, {"75", 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        platform::HeadlessPlatform hp;
        if (c.setting) hp.settings().set("QUORVANE_PASS_RATE", c.setting);
        hp.settings().set("QUORVANE_QUIT_AFTER", std::to_string(5 * c.rate));
        hp.runAsProgram();
        EXPECT_EQ(quorvaneRun(hp.platform()), 0);
        EXPECT_EQ(gameTicksRun(), 5 * c.rate);
        EXPECT_NEAR(hp.clock().milliseconds(), 5000.0, 3 * 1000.0 / static_cast<double>(c.rate));
    }
}

} // namespace
