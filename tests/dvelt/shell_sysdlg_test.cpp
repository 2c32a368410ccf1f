// The system dialog and the shell services the game calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/appclock.h"
#include "tests/dvelt/shell_fixture.h"

using platform::BoxAnswer;
using platform::MsgKind;

namespace {
// One row per button of the system dialog: the button pressed, the answers queued for any message
// box it raises, the value appSystemDialog must return, the file requests it must make and how
// many boxes it must show.
struct DialogCase {
    int pressed;
    std::vector<BoxAnswer> answers;
    int result;
    std::vector<std::string> fileDialogs;   // "save:EXT" or "open:EXT"
    size_t boxes;
};
} // namespace

// Runs every row against one booted game, so each row also checks that the previous row's choice
// does not leak into the next one.
TEST_F(ShellTest, SystemDialogResults) {
    DialogCase cases[] = {
        {platform::SYSDLG_SAVE, {}, 20, {"save:sgm"}, 0},
        {platform::SYSDLG_RESTORE, {}, 30, {"open:sgm"}, 0},
        {platform::SYSDLG_VOLUME, {}, 50, {}, 0},
        {platform::SYSDLG_QUIT, {BoxAnswer::Yes}, 60, {}, 1},
        {platform::SYSDLG_QUIT, {BoxAnswer::No}, -1, {}, 1},
        {platform::SYSDLG_CANCEL, {}, 2, {}, 0},
    };
    ASSERT_EQ(boot(), 0);
    for (const auto& c : cases) {
        // The file requests made so far are counted before this row runs, so only the requests
        // this row makes are compared.
        const size_t asked = hp->dialogs().fileDialogs().size();
        hp->dialogs().clear();
        hp->dialogs().queueSystemDialog(c.pressed);
        for (BoxAnswer a : c.answers) hp->dialogs().queueAnswer(a);
        EXPECT_EQ(appSystemDialog(), c.result) << c.pressed;
        std::vector<std::string> fileDialogs;
        // Each new file request is turned into the same "save:EXT" or "open:EXT" form used by the
        // table, so the two lists can be compared directly.
        for (size_t i = asked; i < hp->dialogs().fileDialogs().size(); ++i) {
            const auto& request = hp->dialogs().fileDialogs()[i];
            fileDialogs.push_back((request.save ? "save:" : "open:") + request.extension);
        }
        EXPECT_EQ(fileDialogs, c.fileDialogs) << c.pressed;
        ASSERT_EQ(hp->dialogs().boxes().size(), c.boxes) << c.pressed;
        // Only the quit rows raise a box, and it must be the Yes/No question. Answering No gives
        // -1 instead of the quit value 60.
        if (c.boxes) {
            const auto& box = hp->dialogs().boxes()[0];
            EXPECT_EQ(box.caption, "Raduz...");
            EXPECT_EQ(box.text, "Do you really want to quit?");
            EXPECT_EQ(box.buttons, platform::BoxButtons::YesNo);
        }
    }
    // Closing the dialog any other way repeats the last recorded choice.
    hp->dialogs().queueSystemDialog(platform::SYSDLG_RESTORE);
    EXPECT_EQ(appSystemDialog(), 30);
    hp->dialogs().queueSystemDialog(platform::SYSDLG_NONE);
    EXPECT_EQ(appSystemDialog(), 30);
    hp->dialogs().queueSystemDialog(77);   // not a button of the dialog
    EXPECT_EQ(appSystemDialog(), 30);
}

// With a 640x480 screen the play area runs from x 64 to 576. A pointer at (600,470) puts the
// dialog at (476,338): x is 100 left of the right edge and y is 142 above the bottom. A pointer
// already far enough inside, such as (100,50), is used as it stands.
TEST_F(ShellTest, SystemDialogSitsAtThePointerPushedInsideThePlayArea) {
    struct Case { int w, h, px, py, x, y; } cases[] = {
        {640, 480, 100, 50, 100, 50},
        {640, 480, 600, 470, 576 - 100, 480 - 142},
        {800, 600, 700, 200, 656 - 100, 200},
        {800, 600, 10, 590, 10, 540 - 142},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(boot({c.w, c.h, 16, 16, {}}), 0);
        mouse(MsgKind::MouseMove, c.px, c.py);
        passes(1);
        appSystemDialog();
        ASSERT_EQ(hp->dialogs().systemDialogs().size(), 1u);
        const auto& req = hp->dialogs().systemDialogs()[0];
        EXPECT_EQ(req.x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(req.y, c.y) << c.px << "," << c.py;
        appFinish();
    }
    // Each case has already finished its own game, so the fixture is told that no game is left to
    // finish.
    booted = false;
}

// Before any appEnableSave call, Save is offered. A zero greys it out and a nonzero value offers
// it again, while Restore is offered every time.
TEST_F(ShellTest, SaveIsGreyedUnlessTheGameAllowsItRestoreAlwaysOffered) {
    ASSERT_EQ(boot(), 0);
    appSystemDialog();
    appEnableSave(0);
    appSystemDialog();
    appEnableSave(5);
    appSystemDialog();
    const auto& reqs = hp->dialogs().systemDialogs();
    ASSERT_EQ(reqs.size(), 3u);
    EXPECT_TRUE(reqs[0].saveEnabled);
    EXPECT_FALSE(reqs[1].saveEnabled);
    EXPECT_TRUE(reqs[2].saveEnabled);
    for (const auto& r : reqs) EXPECT_TRUE(r.restoreEnabled);
}

// Two key presses are queued, but the dialog lets only one of them through to the game, and the
// other stays pending.
TEST_F(ShellTest, AfterTheDialogOneQueuedMessageIsHandled) {
    ASSERT_EQ(boot(), 0);
    key('1');
    key('2');
    appSystemDialog();
    EXPECT_EQ(world.count("onKeyDown"), 1);
    EXPECT_EQ(hp->events().pending(), 1u);
}

TEST_F(ShellTest, DialogUsesTheSystemArrowAndGivesTheSpriteCursorBack) {
    ASSERT_EQ(boot(), 0);
    showPlane();
    mouse(MsgKind::MouseMove, 300, 200);
    passes(1);
    Sprite* sprite = makeSprite();
    curState.sprite = sprite;
    ASSERT_EQ(curUseSpriteCursor(), 1);
    hp->dialogs().queueSystemDialog(platform::SYSDLG_CANCEL);
    appSystemDialog();
    // The sprite cursor is back, shown at the pointer, the system cursor hidden.
    EXPECT_EQ(curState.shown, 1);
    EXPECT_EQ(curState.systemForced, 0);
    EXPECT_EQ(sprite->flags & SPR_HIDDEN, 0u);
    EXPECT_EQ(hp->display().systemCursor(), platform::SystemCursor::Hidden);

    // Without the sprite shown the dialog leaves the system arrow up.
    curUseSystemCursor(10);
    hp->dialogs().queueSystemDialog(platform::SYSDLG_CANCEL);
    appSystemDialog();
    EXPECT_EQ(curState.shown, 0);
    EXPECT_NE(sprite->flags & SPR_HIDDEN, 0u);
    EXPECT_EQ(hp->display().systemCursor(), platform::SystemCursor::Arrow);
    // Resets the shared cursor state so that later tests do not start with this test's sprite.
    curState = CursorState{};
}

TEST_F(ShellTest, VolumeControlStartsFromItsSetting) {
    ASSERT_EQ(boot(), 0);
    activate();
    passes(1);

    // Unset or empty: the volume panel, no program. A relative path cannot
    // be started, and the player is told; leaving the window later releases
    // sound as usual.
    for (const char* value : {"", "sndvol", "bin/mixer"}) {
        hp->settings().set("QUORVANE_VOLUME_CONTROL", value);
        hp->dialogs().clear();
        hp->dialogs().queueSystemDialog(platform::SYSDLG_VOLUME);
        EXPECT_EQ(appSystemDialog(), 50);
        EXPECT_EQ(hp->dialogs().boxes().size(), *value ? 1u : 0u) << value;
        if (*value) {
            EXPECT_NE(hp->dialogs().boxes()[0].text.find(std::string("The volume control ") + value), std::string::npos)
                << hp->dialogs().boxes()[0].text;
        }
    }
    // Across the three values, only the empty one opened the panel.
    EXPECT_EQ(hp->dialogs().volumePanels().size(), 1u);
    EXPECT_TRUE(hp->processes().starts().empty());

    // An absolute path is started as a program, here with the platform reporting success.
    hp->settings().set("QUORVANE_VOLUME_CONTROL", "/usr/bin/pavucontrol");
    hp->processes().setResult(true);
    hp->dialogs().queueSystemDialog(platform::SYSDLG_VOLUME);
    EXPECT_EQ(appSystemDialog(), 50);
    ASSERT_EQ(hp->processes().starts().size(), 1u);
    EXPECT_EQ(hp->processes().starts()[0].path, "/usr/bin/pavucontrol");

    // What its taking the focus holds and gives away: shell_away_test.
}

// The panel opens at the kept levels, applies what the player sets and keeps
// it in "volume.ini"; the settings folder is made by the first change only.
// A damaged file gives the full volume for what cannot be read.
TEST_F(ShellTest, VolumePanelKeepsTheLevelsInTheSettingsFolder) {
    // The process id keeps the folder unique per process. Removing it first makes sure the check
    // that the folder does not yet exist is not fooled by an earlier run.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quorvane-volume-" + std::to_string(::getpid())) / "settings";
    std::filesystem::remove_all(folder.parent_path());
    // The folder setting is written after install and before start, so start reads it.
    auto bootWithFolder = [&] {
        install();
        hp->settings().set("QUORVANE_SETTINGS_DIR", folder.string());
        ASSERT_EQ(start(), 0);
    };
    // Queues the levels the panel will report as the player's choice, then presses the Volume
    // button.
    auto adjust = [&](platform::VolumeLevels chosen) {
        hp->dialogs().queueVolume(chosen);
        hp->dialogs().queueSystemDialog(platform::SYSDLG_VOLUME);
        EXPECT_EQ(appSystemDialog(), 50);
    };
    auto opened = [&] { return hp->dialogs().volumePanels().back(); };

    bootWithFolder();
    // The chosen levels equal the defaults, so nothing is written and the folder is not created.
    adjust({100, 100});   // nothing changed: nothing written
    EXPECT_EQ(opened(), (platform::VolumeLevels{100, 100}));
    EXPECT_FALSE(std::filesystem::exists(folder));
    adjust({30, 75});
    EXPECT_EQ(appVolume(), (platform::VolumeLevels{30, 75}));
    EXPECT_TRUE(std::filesystem::exists(folder / "volume.ini"));
    EXPECT_TRUE(hp->dialogs().boxes().empty());
    appFinish();

    bootWithFolder();   // the next run starts where the player left it
    EXPECT_EQ(appVolume(), (platform::VolumeLevels{30, 75}));
    adjust({30, 75});
    EXPECT_EQ(opened(), (platform::VolumeLevels{30, 75}));
    appFinish();

    // Each case pairs a file's text with the levels expected after a boot. A value that cannot be
    // read, such as "abc", 101, -1 or "0050", gives 100. A readable value is kept even across CRLF
    // lines, a section header or a missing final newline.
    struct Damaged {
        const char* text;
        platform::VolumeLevels read;
    } damaged[] = {
        {"sound=abc\nmusic=101\n", {100, 100}},
        {"[volume]\r\nsound=7\r\nmusic=-1\r\n", {7, 100}},
        {"music=0", {100, 0}},
        {"sound=0050\n", {100, 100}},
    };
    for (const Damaged& d : damaged) {
        std::ofstream(folder / "volume.ini", std::ios::binary | std::ios::trunc) << d.text;
        bootWithFolder();
        EXPECT_EQ(appVolume(), d.read) << d.text;
        appFinish();
    }
    booted = false;
    std::filesystem::remove_all(folder.parent_path());
}

TEST_F(ShellTest, RunProgramNeedsAnAbsolutePathAndReportsTheStart) {
    ASSERT_EQ(boot(), 0);
    // A relative path is refused without asking the platform to start it.
    EXPECT_EQ(appRunProgram("marivell", {}), 0);
    // This attempt is still recorded as a start, which is why two starts are counted below.
    EXPECT_EQ(appRunProgram("/opt/marivell/run", {"-x"}), 0);   // the platform could not start it
    hp->processes().setResult(true);
    EXPECT_EQ(appRunProgram("/opt/marivell/run", {"-x"}), 1);
    ASSERT_EQ(hp->processes().starts().size(), 2u);
    EXPECT_EQ(hp->processes().starts()[1].args, (std::vector<std::string>{"-x"}));
    // With no folder given, the start request carries an empty folder.
    EXPECT_EQ(hp->processes().starts()[1].folder, "");
    EXPECT_EQ(appRunProgram("/opt/marivell/run", {}, "/opt/marivell"), 1);
    EXPECT_EQ(hp->processes().starts()[2].folder, "/opt/marivell");
}

TEST_F(ShellTest, SystemInfoRefreshesOnlyForCode288) {
    ASSERT_EQ(boot({800, 600, 16, 16, {}}), 0);
    // Code 288 fills the record from the current screen.
    SystemInfo* info = appSystemInfo(288);
    EXPECT_EQ(info->screenWidth, 800);
    EXPECT_EQ(info->screenHeight, 600);
    EXPECT_EQ(info->slowProcessor, 0);
    // Writing into the record shows that other codes return it untouched, while 288 refreshes it
    // again.
    info->screenWidth = 1;
    EXPECT_EQ(appSystemInfo(5)->screenWidth, 1);
    EXPECT_EQ(appSystemInfo(288)->screenWidth, 800);
}
