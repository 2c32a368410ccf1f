/*
 * Checks the start of the main game on the startup fixture. It covers which room opens, and how
 * the two settings files set story flags and the sound option; they are read from the data folder,
 * or from the install folder when one is configured. It also checks the command sequence
 * ovelinkCalls records when the game goes online or calls out. Table cases cover installFolderOf's
 * trimming of a settings value. Others cover the room registry, the game-over service, input
 * blocking across a room switch, and dropping input messages from the event queue.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dvelt/shell/dirvelt.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/game/ovelink.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "tests/game/framework/startup_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using MainGameTest = StartupTest;

// startGame opens Rm60500 with "None!" as the previous room name, and the start menu leaves the
// controls on.
TEST_F(MainGameTest, StartsInTheStartMenu) {
    ASSERT_NE(mainGame(), nullptr);
    EXPECT_EQ(gameObject->name, "Verlow");
    startGame();
    ASSERT_NE(currentRoom, nullptr);
    EXPECT_EQ(currentRoom->name, "Rm60500");
    EXPECT_EQ(gameObject->previousRoomName, "None!");
    EXPECT_NE(storyFlags->test(FLAG_GAME_STARTED), 0);
    EXPECT_NE(interfaceBar, nullptr);
    EXPECT_EQ(currentUser->controls, 1);   // the start menu handed them back
    // No settings files: neither flag, digital ambience.
    EXPECT_EQ(storyFlags->test(FLAG_INI_FIRST_LINE), 0);
    EXPECT_EQ(storyFlags->test(FLAG_ONLINE), 0);
    EXPECT_EQ(soundOption, 0);
    EXPECT_TRUE(ovelinkCalls().empty());
    EXPECT_TRUE(hp.dialogs().boxes().empty());
}

// "1\r\n" sets only the first-line flag, and option=1 in the sound profile sets soundOption to 1.
TEST_F(MainGameTest, SettingsFilesInTheDataFolder) {
    writeDataFile("quorvane.ini", "1\r\n");
    writeDataFile("kivsound", "[soundOption]\r\noption=1\r\n");
    startGame();
    EXPECT_NE(storyFlags->test(FLAG_INI_FIRST_LINE), 0);
    EXPECT_EQ(storyFlags->test(FLAG_ONLINE), 0);
    EXPECT_EQ(soundOption, 1);
    // A second read (after a restore) reads the same files.
    storyFlags->clear(FLAG_INI_FIRST_LINE);
    mainGame()->readSettings();
    EXPECT_NE(storyFlags->test(FLAG_INI_FIRST_LINE), 0);
    EXPECT_EQ(soundOption, 1);
}

// The install folder's file is "0\n1": the first line is off and the second is on, so the online
// start runs. installDir gains a trailing slash. setLogin carries a fixed name, never the
// configured login value.
TEST_F(MainGameTest, InstallFolderSettingAndTheOnlineStart) {
    std::filesystem::create_directories(dataFolder / "install");
    writeDataFile("install/quorvane.ini", "0\n1");
    writeDataFile("quorvane.ini", "1\r\n1");   // not read: the install folder wins
    hp.settings().set("QUORVANE_INSTALL_DIR", (dataFolder / "install").string());
    hp.settings().set("QUORVANE_ONLINE_HOST", "games.example.org");
    hp.settings().set("QUORVANE_ONLINE_LOGIN", "hushword9");
    ovelinkCallsClear();
    startGame();
    EXPECT_EQ(installDir, (dataFolder / "install").string() + "/");
    EXPECT_EQ(storyFlags->test(FLAG_INI_FIRST_LINE), 0);
    EXPECT_NE(storyFlags->test(FLAG_ONLINE), 0);
    EXPECT_EQ(ovelinkCalls(), (Strings{"setWindow", "setMode 1", "setLimits 75000 75000", "begin",
                                       "setLogin quorvane",
                                       "setSite games.example.org \\home\\quorvane\\ resource\\ 1 1 1",
                                       "end"}));

    ovelinkCallsClear();
    // A call-out repeats the same prelude and sends openPage with the address in place of setSite.
    EXPECT_EQ(mainGame()->onlineCallOut("games.example.org/forward.cgi?site=x&cd=D:"), 1);
    EXPECT_EQ(ovelinkCalls(), (Strings{"setWindow", "setMode 1", "setLimits 75000 75000", "begin",
                                       "setLogin quorvane",
                                       "openPage games.example.org/forward.cgi?site=x&cd=D: 1", "end"}));
    // The login word is never written anywhere.
    for (const auto& call : ovelinkCalls()) EXPECT_EQ(call.find("hushword9"), std::string::npos);
    for (const auto& line : hp.log().lines()) EXPECT_EQ(line.text.find("hushword9"), std::string::npos);
}

// Without a host, ovelinkIsAvailable is 0, yet onlineCallOut still returns 1 and records no calls.
TEST_F(MainGameTest, WithoutAHostTheGameCannotGoOnline) {
    startGame();
    ovelinkCallsClear();
    EXPECT_EQ(ovelinkIsAvailable(), 0);
    EXPECT_EQ(mainGame()->onlineCallOut("anything"), 1);
    EXPECT_TRUE(ovelinkCalls().empty());
}

// A folder value gets exactly one trailing separator. A file path is cut after its last separator,
// '/' or '\\'. A bare file name gives "".
TEST(InstallFolder, OfASettingsValue) {
    struct Case {
        const char* value;
        const char* folder;
    } cases[] = {
        {"", ""},
        {"/opt/quorvane", "/opt/quorvane/"},
        {"/opt/quorvane/", "/opt/quorvane/"},
        {"/opt/quorvane/QUORVANE.EXE", "/opt/quorvane/"},
        {"quorvane.exe", ""},   // an executable with no folder: no underflow
        {"C:\\Games\\Quorvane\\quorvane.exe", "C:\\Games\\Quorvane\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(installFolderOf(c.value), c.folder) << c.value;
}

// Boot registers both rooms before startGame. makeGameOverRoom(4) builds Rm60000 carrying reason
// 4, and after the switch there is no current gun.
TEST_F(MainGameTest, BootRegistersTheStandIns) {
    EXPECT_TRUE(isRoomRegistered("Rm60500"));
    EXPECT_TRUE(isRoomRegistered("Rm60000"));
    startGame();
    // The game-over service builds the room with its reason.
    Room* over = gameServices.makeGameOverRoom(4);
    gameObject->switchRoom(over);
    EXPECT_EQ(currentRoom->name, "Rm60000");
    EXPECT_EQ(gameOverStandInReason(currentRoom), 4);
    EXPECT_EQ(currentGun, nullptr);
}

// A room that never unblocks input leaves controls at 0. The next room's init hands them back, and
// the silent room becomes the previous room.
TEST_F(MainGameTest, SwitchRoomBlocksInputUntilTheRoomHandsItBack) {
    startGame();
    struct Silent : Room {
        Silent() { name = "RmSilent"; }
    };
    gameObject->switchRoom(new Silent);
    EXPECT_EQ(currentUser->controls, 0);
    gameObject->switchRoom(new ProbeRoom("RmProbe"));
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(gameObject->previousRoomName, "RmSilent");
}

} // namespace

namespace {

// Of the six messages only Paint remains; both key presses and the three mouse messages are
// dropped.
TEST_F(MainGameTest, FlushInputMessagesDropsKeysAndMouseOnly) {
    using platform::MsgKind;
    for (MsgKind kind : {MsgKind::KeyDown, MsgKind::MouseMove, MsgKind::Paint, MsgKind::LButtonDown,
                         MsgKind::MButtonUp, MsgKind::KeyDown}) {
        platform::Message m;
        m.kind = kind;
        hp.events().push(m);
    }
    flushInputMessages();
    ASSERT_EQ(hp.events().pending(), 1u);
    EXPECT_EQ(hp.events().queue().front().kind, MsgKind::Paint);
}

} // namespace
