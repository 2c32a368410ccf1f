// Raduz's Langley office on the demo data: what the computer does with each
// held item, which of Ying's things lie on the desk, taking one, and the
// other game's start with the sound devices handed over and taken back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/sound/ambient.h"
#include "game/rooms/shared/desk_computer.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/rooms/home/office_rooms.h"
#include "tests/support/room_test.h"
#include "tools/harness/harness.h"

namespace {

// computerAction is checked on a table of held item, verb and busy. Every busy case answers Taken.
// With nothing held, verb 1 opens the screen and verb 2 passes. Item 35 is Taken even when the
// room is free. Item 34 with verb 1 acts as if nothing were held, and with verb 3 it passes.
TEST(OfficeLogic, TheComputerDecidesByTheHeldItemFirst) {
    struct Case {
        int held, verb;
        bool busy;
        ComputerAct act;
    };
    const Case cases[] = {
        {0, 1, false, ComputerAct::Screen},        {0, 1, true, ComputerAct::Taken},
        {0, 2, false, ComputerAct::Pass},          {32, 1, false, ComputerAct::Launch},
        {32, 1, true, ComputerAct::Taken},         {35, 1, false, ComputerAct::Taken},
        {35, 1, true, ComputerAct::Taken},         {36, 1, false, ComputerAct::Catalogue},
        {36, 1, true, ComputerAct::Taken},         {30, 1, false, ComputerAct::Note},
        {30, 1, true, ComputerAct::Taken},         {34, 1, false, ComputerAct::Screen},
        {34, 3, false, ComputerAct::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(computerAction(c.held, c.verb, c.busy), c.act) << c.held << " " << c.verb << " " << c.busy;
}

// deskItems takes the room, whether the things were delivered and the owned mask, and returns the
// item numbers in display order. Nothing is shown before delivery, only Rm24100 shows item 25, and
// owned items drop out: Rm24000 owning 20 and 22 leaves {23, 24}.
TEST(OfficeLogic, YingsThingsLieOnTheDeskUntilTaken) {
    struct Case {
        int room;
        bool delivered;
        // Bit n set means item n is owned; item 25 still fits in the 32 bits.
        uint32_t owned;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {24000, false, 0, {}},
        {24100, false, 0, {}},
        {24000, true, 0, {20, 23, 24, 22}},               // the disk is never seen from the room
        {24100, true, 0, {20, 23, 24, 22, 25}},
        {24000, true, (1u << 20) | (1u << 22), {23, 24}},
        {24100, true, (1u << 25) | (1u << 23), {20, 24, 22}},
    };
    for (const Case& c : cases) EXPECT_EQ(deskItems(c.room, c.delivered, c.owned), c.shown) << c.room;
}

// Each test calls boot itself, so settings made before it, as in the launch tests, are in place
// when the game starts.
class OfficeTest : public RoomGameTest {
protected:
    void boot() {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    std::vector<std::string> featureNames() {
        std::vector<std::string> names;
        // Names come in list order, and nodes without an element are skipped.
        for (Node* n = features->firstNode(); n; n = n->next)
            if (n->element()) names.push_back(n->element()->name);
        return names;
    }
    std::vector<std::string> castNames() {
        std::vector<std::string> names;
        for (Node* n = cast->firstNode(); n; n = n->next)
            if (n->element()) names.push_back(n->element()->name);
        return names;
    }
    // A feature, or a view that takes clicks (hides the features-only one).
    Feature* feature(const std::string& name) {
        // features is searched before cast, and the first match wins. dynamic_cast gives null when
        // the element found is not a Feature.
        for (List* list : {static_cast<List*>(features), static_cast<List*>(cast)})
            for (Node* n = list->firstNode(); n; n = n->next)
                if (n->element() && n->element()->name == name) return dynamic_cast<Feature*>(n->element());
        return nullptr;
    }
    void clickOn(const std::string& name) {
        Feature* f = feature(name);
        ASSERT_NE(f, nullptr) << name;
        // Clicks the middle of the rectangle, using integer division.
        h.click((f->left + f->right) / 2, (f->top + f->bottom) / 2);
    }
};

// With flag 229 and the photo and catalogue held, entering Rm24000 sets flag 261 and shows only
// the exit and the desk, with two cast entries named YingPhotoView24100. Rm24100 shows the note,
// Beowulf and Marivell views, and flag 136 adds the wall box once the room is entered again.
TEST_F(OfficeTest, TheRoomsShowWhatTheFlagsAndTheInventorySay) {
    boot();
    flagSet(229);
    invent->add(ITEM_YINGPHOTO);
    invent->add(ITEM_YINGEBMCATALOG);
    enter("Rm24000");
    EXPECT_TRUE(flagTest(261));
    EXPECT_EQ(featureNames(), (std::vector<std::string>{"SouthExit24000", "Desk"}));
    int onDesk = 0;
    // Each comparison adds 1 when the name matches and 0 otherwise.
    for (const std::string& name : castNames()) onDesk += name == "YingPhotoView24100";
    EXPECT_EQ(onDesk, 2) << "the note and the book";

    enter("Rm24100");
    EXPECT_EQ(featureNames(),
              (std::vector<std::string>{"SouthExit24100", "Computer24100", "WallChart24100", "Phone24100"}));
    std::vector<std::string> views;
    for (const std::string& name : castNames())
        if (name.find("View24100") != std::string::npos) views.push_back(name);
    EXPECT_EQ(views, (std::vector<std::string>{"YingStickyNoteView24100", "BeowulfView24100", "MarivellView24100"}));
    flagSet(136);
    // Leaving and coming back builds Rm24100 again, so flag 136 is read on entry.
    enter("Rm24000");
    enter("Rm24100");
    EXPECT_NE(feature("WallBox24100"), nullptr);
}

// Clicking Beowulf puts the item in the inventory and the hand, with the held item's verb, removes
// its view and opens its close-up. Disposing the close-up keeps the item held, and leaving by the
// south exit clears heldItemVerb.
TEST_F(OfficeTest, TakingAThingFromTheDeskPutsItInTheHandAndTheExitPutsItBack) {
    boot();
    flagSet(229);
    enter("Rm24100");
    clickOn("BeowulfView24100");
    h.ticks(2);
    EXPECT_TRUE(invent->has(ITEM_YINGBEOWULF));
    EXPECT_EQ(invent->held, 1);
    EXPECT_EQ(heldItemVerb, invent->item(ITEM_YINGBEOWULF)->verb);
    EXPECT_EQ(feature("BeowulfView24100"), nullptr);
    EXPECT_NE(h.inputMode(), 0) << "its close-up is open";

    ASSERT_NE(currentInset, nullptr);
    currentInset->dispose();
    h.ticks(2);
    ASSERT_NE(heldItemVerb, 0);
    // Three moves of six ticks leave the pointer at (250, 397) for 18 ticks.
    for (int i = 0; i < 3; ++i) {   // the south exit answers once the pointer has rested in it
        h.move(250, 397);   // above the bar
        h.ticks(6);
    }
    EXPECT_EQ(h.inputMode(), 0);
    h.click(250, 397);
    h.ticks(30);
    EXPECT_EQ(h.roomName(), "Rm24000");
    EXPECT_EQ(heldItemVerb, 0);
}

// The home-page entry is zeroed first, so the 1 read after the click can only come from the
// computer's click.
TEST_F(OfficeTest, APlainClickOpensTheComputerOnItsHomePage) {
    boot();
    enter("Rm24100");
    pcTools[PC_HOME_PAGE] = 0;
    clickOn("Computer24100");
    h.ticks(2);
    EXPECT_EQ(pcTools[PC_HOME_PAGE], 1);
    EXPECT_NE(h.inputMode(), 0);
}

struct LaunchCase {
    const char* name;
    // Whether a process start is expected.
    const char* setting;   // nullptr: unset
    bool started;
};

class OfficeLaunchTest : public OfficeTest, public ::testing::WithParamInterface<LaunchCase> {};

// An absolute path starts the game in that path's folder; an unset or relative setting starts
// nothing. Each test is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(Settings, OfficeLaunchTest,
                         ::testing::Values(LaunchCase{"set", "/opt/games/marivell/MARIVELL", true},
                                           LaunchCase{"unset", nullptr, false},
                                           LaunchCase{"relative", "marivell/MARIVELL", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Whether or not the start happens, the click returns the disk, turns the controls off, keeps the
// playing ambient track in launchResumeTrack (-1 when none plays) and releases the audio devices.
// After 25 ticks the controls are back, the devices taken again, the track reset to -1 and the
// room script gone.
TEST_P(OfficeLaunchTest, TheOtherGameStartsInItsFolderWithTheDevicesHandedOver) {
    const LaunchCase& c = GetParam();
    {
        if (c.setting) h.settings().set("QUORVANE_MARIVELL", c.setting);
        // Starts report success, so which cases start is decided by the setting alone.
        h.headless().processes().setResult(true);
        boot();
        enter("Rm24100");
        ASSERT_NE(ambientSound, nullptr);
        const int track = ambientSound->isPlaying() ? ambientSound->number : -1;
        // The counters are read before the click, so any rise below comes from the launch.
        const int released = h.headless().audio().releaseTries();
        const int acquired = h.headless().audio().acquireTries();
        holdItem(ITEM_MARIVELLDISK);
        clickOn("Computer24100");
        h.ticks(1);
        EXPECT_EQ(heldItemVerb, 0) << "the disk goes back first";
        EXPECT_EQ(currentUser->controls, 0);
        EXPECT_EQ(launchResumeTrack, track);
        EXPECT_GT(h.headless().audio().releaseTries(), released);
        const auto& starts = h.headless().processes().starts();
        if (c.started) {
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0].path, c.setting);
            EXPECT_TRUE(starts[0].args.empty());
            // The folder expected is the setting's path up to and including its last slash.
            EXPECT_EQ(starts[0].folder, "/opt/games/marivell/");
        } else {
            EXPECT_TRUE(starts.empty());
        }
        // The controls are still off after 15 ticks and back on after 25, which pins when the
        // launch ends.
        h.ticks(15);
        EXPECT_EQ(currentUser->controls, 0);
        h.ticks(10);
        EXPECT_EQ(currentUser->controls, 1);
        EXPECT_GT(h.headless().audio().acquireTries(), acquired);
        EXPECT_EQ(launchResumeTrack, -1);
        EXPECT_EQ(currentRoom->script, nullptr);
        if (track != -1) {
            ASSERT_NE(ambientSound, nullptr);
            // The sound may resume as the ambient track or as the game music.
            EXPECT_TRUE(ambientSound->isPlaying() || (gameMusic && gameMusic->isPlaying()));
        }
    }
}

// Switching rooms while the launch script still runs must still take the devices back and reset
// launchResumeTrack.
TEST_F(OfficeTest, ALaunchCutShortStillTakesTheDevicesBack) {
    h.settings().set("QUORVANE_MARIVELL", "/opt/marivell/MARIVELL");
    boot();
    enter("Rm24100");
    holdItem(ITEM_MARIVELLDISK);
    clickOn("Computer24100");
    h.ticks(2);
    ASSERT_NE(currentRoom->script, nullptr);
    const int acquired = h.headless().audio().acquireTries();
    kitSwitchRoom("Rm1000");   // as a restore leaves the room
    h.ticks(3);
    EXPECT_GT(h.headless().audio().acquireTries(), acquired);
    EXPECT_EQ(launchResumeTrack, -1);
}

// With flag 9, holding the catalogue starts EBMCatScript24100. A second click holding the disk
// neither replaces that script nor starts a process, and after 200 ticks the browser is up with
// the controls on.
TEST_F(OfficeTest, TheComputerTakesOneScriptAtATime) {
    boot();
    flagSet(9);
    enter("Rm24100");
    holdItem(ITEM_YINGEBMCATALOG);
    clickOn("Computer24100");
    h.ticks(1);
    ASSERT_NE(currentRoom->script, nullptr);
    EXPECT_EQ(currentRoom->script->name, "EBMCatScript24100");
    holdItem(ITEM_MARIVELLDISK);
    clickOn("Computer24100");   // the controls are off: and were it not so, the room is busy
    h.ticks(1);
    EXPECT_EQ(currentRoom->script->name, "EBMCatScript24100");
    EXPECT_TRUE(h.headless().processes().starts().empty());
    h.ticks(200);
    EXPECT_NE(h.inputMode(), 0) << "the browser is up on the catalogue";
    EXPECT_EQ(currentUser->controls, 1);
}

} // namespace
