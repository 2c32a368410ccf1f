// The room kit on the demo data through the headless harness: rooms built
// from tables, exits and their verbs, the south exit's dwell, room ambience,
// step scripts, the sound step that always goes on, and the one-step game
// over.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/mail.h"
#include "tools/harness/harness.h"
#include "tests/support/demo_data.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/sound_demo.h"
#include "tools/mkdata/wav_writer.h"

namespace {

using quorvane::mkdata::DEMO_SOUND_EFFECT;
using quorvane::mkdata::DEMO_SOUND_SONG;

// The two ambience numbers are also the names of the streamed files SetUpTestSuite adds,
// "7301.WAV" and "7302.WAV". Each holds the same one-second PCM ramp, so the music tests tell a
// replaced track from a kept one only by its number and handle.
constexpr int kAmbienceA = 7301;   // streamed WAV files the test data adds
constexpr int kAmbienceB = 7302;
constexpr int kMissingSound = 7399;   // no such resource; as a streamed file, one without samples
// kActedFlag is set by noteAct whenever a desk or letter act runs. kScriptFlag is set by the
// leaving script's call step.
constexpr int kActedFlag = 700;
constexpr int kScriptFlag = 701;

// Shared act for the desk and the letter. It ignores the feature and verb it gets and only sets
// kActedFlag, so a test must clear the flag before it can see a second act.
void noteAct(Feature&, int) { storyFlags->set(kActedFlag); }

// Both exits lead to RmKitB. The south one takes its rectangle from ExitBase::South, and the west
// one takes WEST_EXIT_RECT and the west cursor. Neither row lists verbs, and each is expected to
// carry VERB_NORMAL alone.
constexpr ExitRow kExits[] = {
    {.name = "SouthExitKit", .base = ExitBase::South, .to = "RmKitB"},
    {.name = "WestExitKit", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "RmKitB"},
};
constexpr InsetFeatureRow kDrawerFeatures[] = {{.name = "LetterKit", .rect = {200, 200, 60, 40}, .act = noteAct}};
constexpr CloseUpTable kDrawer{.name = "DrawerInsetKit", .view = 7001, .features = kDrawerFeatures};
// Rects are x, y, width, height, so the desk's {100,100,50,40} spans x 100..149 and y 100..139.
// The door adds verb 9, lights the north cursor and leads to RmKitB. The drawer is labelled, so it
// is built as a TextFeature that opens kDrawer.
constexpr FeatureRow kFeatures[] = {
    {.name = "DeskKit", .rect = {100, 100, 50, 40}, .act = noteAct},
    {.name = "DoorKit", .rect = {200, 40, 40, 100}, .verbs = {VERB_NORMAL, 9}, .cursor = KitCursor::North,
     .to = "RmKitB"},
    {.name = "DrawerKit", .rect = {300, 100, 40, 30}, .label = true, .closeUp = &kDrawer},
};
// FanKit cycles forward at speed 3, so it is built as a Prop. LampKit keeps priority 40. The cast
// keeps the order of these rows.
constexpr ViewRow kViews[] = {
    {.name = "FanKit", .view = 7002, .x = 400, .y = 100, .cycle = Cycling::Forward, .cycleSpeed = 3},
    {.name = "LampKit", .view = 7003, .x = 60, .y = 300, .priority = 40},
};
// STOP_AMBIENCE makes entering this room silence both the ambience and the song, as the last entry
// case expects.
constexpr RoomTable kRoomA{.name = "RmKitA", .picture = 7000, .ambience = STOP_AMBIENCE, .exits = kExits,
                           .features = kFeatures, .views = kViews};
// The black room every exit and switch leads to. It has no ambience field, so entering it leaves
// whatever plays running.
constexpr RoomTable kRoomB{.name = "RmKitB", .picture = PICTURE_BLACK};

// A view that leaves the room from inside its own click.
void leaveFromTheView(Feature&, int) { kitSwitchRoom("RmKitB"); }
// This view takes VERB_NORMAL and switches rooms from inside its own click.
constexpr ViewRow kLeavingViews[] = {
    {.name = "LeaverKit", .view = 7003, .x = 60, .y = 300, .verbs = {VERB_NORMAL}, .act = leaveFromTheView}};
constexpr RoomTable kRoomViewLeaves{.name = "RmKitView", .picture = 7000, .views = kLeavingViews};

// A room whose script switches away in its last step, and one that leaves
// from inside its own init.
void setScriptFlag(StepScript&) { storyFlags->set(kScriptFlag); }
// Step 0 blocks input and waits 5 ticks. Step 1 sets kScriptFlag and cues the script at once. Step
// 2 sets flag 702 and waits 2 ticks. The last step switches to RmKitB from inside the script
// itself.
constexpr Step kLeavingSteps[] = {
    step::blockAndWait(5),
    step::call(setScriptFlag, StepEnd::CueSelf),
    {.setFlag = 702, .end = StepEnd::Ticks, .count = 2},
    step::switchRoom("RmKitB"),
};
// A kit room whose entry script is the leaving step script. Its table is a static member handed to
// the base constructor.
class LeavingRoom : public KitRoom {
public:
    LeavingRoom() : KitRoom(kRoomLeaving) {}
    static constexpr RoomTable kRoomLeaving{.name = "RmKitLeaving", .picture = 7000};

protected:
    // Each entry gets a new StepScript over kLeavingSteps.
    Script* makeEntryScript() override { return new StepScript("LeaveScriptKit", kLeavingSteps); }
};

// Runs the kit's whole init first, then switches away before init returns. The test expects the
// game to end up in RmKitB.
class LeavesInInitRoom : public KitRoom {
public:
    LeavesInInitRoom() : KitRoom(kTable) {}
    static constexpr RoomTable kTable{.name = "RmKitInit", .picture = 7000};
    void init() override {
        KitRoom::init();
        kitSwitchRoom("RmKitB");
    }
};

// Rooms whose tables ask for a digital ambience, a song, or a movie range
// the room replays from its cue.
constexpr RoomTable kRoomTune{.name = "RmKitTune", .picture = 7000, .ambience = kAmbienceA,
                              .ambienceMode = ROOM_MUSIC_DIGITAL};
// The song number is played in song mode rather than as digital ambience.
constexpr RoomTable kRoomSong{.name = "RmKitSong", .picture = 7000, .ambience = DEMO_SOUND_SONG,
                              .ambienceMode = ROOM_MUSIC_SONG};
// When cued, the room replays frames 3 to 9 of 1271.avi.
constexpr RoomTable kRoomLoop{.name = "RmKitLoop", .picture = PICTURE_BLACK,
                              .loop = {.file = "1271.avi", .first = 3, .last = 9}};

// A room whose table lists its entry steps: its own lines between the
// kit's, and a scene that, while flag 703 is set, plays and ends the steps.
constexpr int kSceneFlag = 703;
// A function-local static, so the log is made on first use and outlives each test. The entry-steps
// test clears it before every entry.
std::vector<std::string>& entryLog() {
    static std::vector<std::string> log;
    return log;
}
// Counts every node in the feature list at the moment the step runs and logs the count after the
// label. For example, "before:0" means no exit has been built yet.
void noteFeatures(const std::string& when) {
    int count = 0;
    for (Node* n = features->firstNode(); n; n = n->next) ++count;
    entryLog().push_back(when + std::to_string(count));
}
void ownBefore() { noteFeatures("before:"); }
// The room-taking form of an own step; it logs under the room's name.
void ownBetween(KitRoom& room) { noteFeatures(room.name + ":"); }
void ownAfter() { noteFeatures("after:"); }
constexpr Step kSceneSteps[] = {step::wait(1000)};
constexpr ScriptTable kSceneScript{"SceneScriptKit", kSceneSteps};
// While flag 703 is set this returns the one-step waiting scene. Otherwise it returns nullptr, and
// the Scene step has nothing to play.
const ScriptTable* sceneWhileFlagged() { return storyFlags->test(kSceneFlag) ? &kSceneScript : nullptr; }
// The kit's steps with the test's own steps between them. With no scene the log reads "before:0",
// then "RmKitSteps:2" after the two exits, then "after:5" after the three features. A playing
// scene stops the run after Scene, so Features, ownAfter and ControlsOn never run.
constexpr EntryStep kStepsInOrder[] = {KitStep::RoomInit, ownBefore, KitStep::Exits,    ownBetween,
                                       KitStep::Scene,    KitStep::Features, ownAfter, KitStep::ControlsOn};
constexpr RoomTable kRoomSteps{.name = "RmKitSteps", .picture = 7000, .exits = kExits, .features = kFeatures,
                               .steps = kStepsInOrder, .scene = sceneWhileFlagged};

// A folder under the system temp directory, made distinct per process by its pid suffix.
std::string tempFolder(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("quorvane-" + name + "-" + std::to_string(::getpid())))
        .string();
}

// Every test boots a fresh harness on the suite's data, registers the kit rooms, and enters rooms
// through enter().
class RoomKitTest : public ::testing::Test {
protected:
    // Writes the demo data once for the whole suite. It adds two playable streamed WAVs and a
    // third streamed file that holds only the four bytes 'RIFF'.
    static void SetUpTestSuite() {
        folder() = tempFolder("roomkit");
        DemoDataFolder::writeWith(folder(), [](quorvane::mkdata::DataBuilder& builder) {
            quorvane::mkdata::WavSpec wav;
            wav.pcm = quorvane::mkdata::pcmRamp(wav.rate, wav.bits, wav.channels);   // a second
            builder.addStreamed(std::to_string(kAmbienceA) + ".WAV", wavBytes(wav));
            builder.addStreamed(std::to_string(kAmbienceB) + ".WAV", wavBytes(wav));
            // A file the demo's stand-in cannot cover: there, but no sound in it.
            builder.addStreamed(std::to_string(kMissingSound) + ".WAV", quorvane::mkdata::Bytes{'R', 'I', 'F', 'F'});
        });
    }
    // Removes the suite's data folder after the last test.
    static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
    static std::string& folder() {
        static std::string path;
        return path;
    }

    // Points the harness at the suite's data and fixes the seed at 1 before booting. Every kit
    // room is registered with false, so isRoomRestorable reports none of them.
    void SetUp() override {
        h.settings().set("QUORVANE_DATA", folder());
        h.settings().set("QUORVANE_SEED", "1");
        ASSERT_EQ(h.boot(), 0);
        registerRoom("RmKitA", [] { return static_cast<Room*>(new KitRoom(kRoomA)); }, false);
        registerRoom("RmKitB", [] { return static_cast<Room*>(new KitRoom(kRoomB)); }, false);
        registerRoom("RmKitView", [] { return static_cast<Room*>(new KitRoom(kRoomViewLeaves)); }, false);
        registerRoom("RmKitLeaving", [] { return static_cast<Room*>(new LeavingRoom); }, false);
        registerRoom("RmKitInit", [] { return static_cast<Room*>(new LeavesInInitRoom); }, false);
        registerRoom("RmKitTune", [] { return static_cast<Room*>(new KitRoom(kRoomTune)); }, false);
        registerRoom("RmKitSong", [] { return static_cast<Room*>(new KitRoom(kRoomSong)); }, false);
        registerRoom("RmKitLoop", [] { return static_cast<Room*>(new KitRoom(kRoomLoop)); }, false);
        registerRoom("RmKitSteps", [] { return static_cast<Room*>(new KitRoom(kRoomSteps)); }, false);
        // Two ticks let the booted game settle before a test switches rooms.
        h.ticks(2);
    }

    // Switches by name, then gives the switch two ticks to happen. The assert stops a test that
    // would otherwise check the wrong room.
    void enter(const char* room) {
        kitSwitchRoom(room);
        h.ticks(2);
        ASSERT_EQ(h.roomName(), room);
    }

    // Names in feature-list order. Nodes without an element are skipped.
    std::vector<std::string> featureNames() {
        std::vector<std::string> names;
        for (Node* n = features->firstNode(); n; n = n->next)
            if (Object* o = n->element()) names.push_back(o->name);
        return names;
    }

    // Returns the first feature with that name, or nullptr. The cast relies on the feature list
    // holding only features.
    Feature* featureNamed(const std::string& wanted) {
        for (Node* n = features->firstNode(); n; n = n->next)
            if (n->element() && n->element()->name == wanted) return static_cast<Feature*>(n->element());
        return nullptr;
    }

    quorvane::Harness h;
};

TEST_F(RoomKitTest, TableBuildsFeaturesInOrderWithInclusiveRectanglesAndVerbs) {
    enter("RmKitA");
    EXPECT_EQ(featureNames(), (std::vector<std::string>{"SouthExitKit", "WestExitKit", "DeskKit", "DoorKit",
                                                         "DrawerKit"}));
    struct Want {
        const char* name;
        int left, top, right, bottom;
        std::vector<int> verbs;
    };
    // Expected edges are inclusive, so right is left + width - 1 and bottom is top + height - 1.
    // The door's {200,40,40,100} gives 239 and 139. The south exit spans x 0..511 and y 360..409,
    // and the west exit spans x 0..31 and y 0..359.
    const Want wants[] = {
        {"SouthExitKit", 0, 360, 511, 409, {VERB_NORMAL}},
        {"WestExitKit", 0, 0, 31, 359, {VERB_NORMAL}},
        {"DeskKit", 100, 100, 149, 139, {VERB_NORMAL}},
        {"DoorKit", 200, 40, 239, 139, {VERB_NORMAL, 9}},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        Feature* f = featureNamed(w.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ((std::vector<int>{f->left, f->top, f->right, f->bottom}),
                  (std::vector<int>{w.left, w.top, w.right, w.bottom}));
        ASSERT_NE(f->record, nullptr);
        // Copies the record's count verbs out, so they can be compared with the row's list.
        std::vector<int> verbs(f->record->verbs, f->record->verbs + f->record->count);
        EXPECT_EQ(verbs, w.verbs);
    }
    // Each row kind becomes its own class: a south base a SouthExit, a rect exit an ExitFeature,
    // and a labelled row a TextFeature.
    EXPECT_NE(dynamic_cast<SouthExit*>(featureNamed("SouthExitKit")), nullptr);
    EXPECT_NE(dynamic_cast<ExitFeature*>(featureNamed("WestExitKit")), nullptr);
    EXPECT_NE(dynamic_cast<TextFeature*>(featureNamed("DrawerKit")), nullptr);

    // Views: drawn, in the cast, cycling where the row says so.
    std::vector<std::string> castNames;
    for (Node* n = cast->firstNode(); n; n = n->next)
        if (n->element()) castNames.push_back(n->element()->name);
    EXPECT_EQ(castNames, (std::vector<std::string>{"FanKit", "LampKit"}));
    // Index 1 is LampKit, because the cast keeps row order.
    auto* lamp = dynamic_cast<View*>(cast->at(1));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->priority, 40);
    EXPECT_NE(dynamic_cast<Prop*>(cast->at(0)), nullptr);
    // The standard end of init: the controls are on, the normal cursor up.
    h.move(450, 250);
    h.ticks(2);
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(gameObject->gameCursor, normalCursor);
}

TEST_F(RoomKitTest, ExitLeavesWithVerbOneAndWithAnItemInHandButNotWithTheGun) {
    struct Case {
        const char* what;
        int verb;
        int held;
        bool leaves;
    };
    const Case cases[] = {
        {"plain click", VERB_NORMAL, 0, true},
        {"item in hand", VERB_NORMAL, 9, true},
        {"gun", VERB_GUN, 0, false},
    };
    // Each case re-enters RmKitA and then sets the verb and the held item. Both are reset at the
    // end of the loop body, so the next case starts with a plain verb and an empty hand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("RmKitA");
        currentUser->verb = c.verb;
        heldItemVerb = c.held;
        // x 16 lies inside the west exit's x 0..31 and outside every other feature.
        h.click(16, 100);   // the west exit
        h.ticks(1);
        EXPECT_EQ(h.roomName(), c.leaves ? "RmKitB" : "RmKitA");
        heldItemVerb = 0;
        currentUser->verb = VERB_NORMAL;
    }
}

TEST_F(RoomKitTest, FeatureRowsActOpenCloseUpsAndLeadThroughDoors) {
    enter("RmKitA");
    // (120,120) lies on the desk, which spans x 100..149 and y 100..139.
    h.click(120, 120);
    EXPECT_TRUE(storyFlags->test(kActedFlag));
    // Cleared so the gun click below can only show its own act.
    storyFlags->clear(kActedFlag);

    // The gun does not work the desk.
    currentUser->verb = VERB_GUN;
    h.click(120, 120);
    EXPECT_FALSE(storyFlags->test(kActedFlag));
    currentUser->verb = VERB_NORMAL;

    // The drawer opens its close-up; the letter in it acts on any click.
    h.click(320, 110);
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(currentInset->name, "DrawerInsetKit");
    EXPECT_EQ(inputMode, MODE_INSET);
    h.click(230, 220);
    EXPECT_TRUE(storyFlags->test(kActedFlag));
    h.click(256, 380);   // the close-up's bottom band closes it
    // One tick lets the close-up finish closing.
    h.ticks(1);
    EXPECT_EQ(currentInset, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);

    // The door lights with its direction cursor and leads on.
    h.move(220, 80);
    // Two ticks let the cursor follow the pointer that now rests on the door.
    h.ticks(2);
    EXPECT_EQ(gameObject->gameCursor, northCursor);
    h.click(220, 80);
    h.ticks(1);
    EXPECT_EQ(h.roomName(), "RmKitB");
}

TEST_F(RoomKitTest, SouthExitArmsOnlyAfterThePointerRestsMoreThanTenTicks) {
    enter("RmKitA");
    // The pointer rests on the band only 5 ticks before the first click, and that click is
    // ignored. 12 more ticks take the rest past ten, so the second click leaves.
    h.move(256, 380);
    h.ticks(5);
    h.click(256, 380);
    h.ticks(1);
    EXPECT_EQ(h.roomName(), "RmKitA") << "crossing it does not leave";
    h.ticks(12);
    h.click(256, 380);
    h.ticks(1);
    EXPECT_EQ(h.roomName(), "RmKitB");
}

TEST_F(RoomKitTest, RoomMusicRule) {
    enter("RmKitB");
    // Each lambda gives the playing number, or -1 when nothing plays. One comparison therefore
    // checks both that something plays and which track it is.
    auto ambient = [] { return ambientSound->isPlaying() ? ambientSound->number : -1; };
    auto song = [] { return gameMusic->isPlaying() ? gameMusic->number : -1; };

    playRoomMusic(kAmbienceA, ROOM_MUSIC_DIGITAL);
    ASSERT_EQ(ambient(), kAmbienceA);
    // The handle marks the started stream. An unchanged handle after the same call shows the track
    // was not restarted.
    const int handle = ambientSound->handle;
    playRoomMusic(kAmbienceA, ROOM_MUSIC_DIGITAL);
    EXPECT_EQ(ambientSound->handle, handle) << "the same number is not restarted";
    EXPECT_EQ(ambientSound->loops, 0) << "ambience loops";

    playRoomMusic(DEMO_SOUND_SONG, ROOM_MUSIC_SONG);
    EXPECT_EQ(song(), DEMO_SOUND_SONG);
    EXPECT_EQ(ambient(), kAmbienceA) << "a song leaves the ambience playing";

    playRoomMusic(kAmbienceB, ROOM_MUSIC_DIGITAL);
    EXPECT_EQ(ambient(), kAmbienceB) << "a new number replaces the track";
    EXPECT_EQ(song(), DEMO_SOUND_SONG) << "ambience leaves the song playing";

    // Mode 2 follows the sound option.
    soundOption = 0;
    // With soundOption 0, the option mode plays the number as digital ambience. With option 1
    // below it plays a song, and the ambience stays stopped.
    playRoomMusic(kAmbienceA, ROOM_MUSIC_BY_OPTION);
    EXPECT_EQ(ambient(), kAmbienceA);
    stopRoomMusic();
    EXPECT_EQ(ambient(), -1);
    EXPECT_EQ(song(), -1);
    soundOption = 1;
    playRoomMusic(DEMO_SOUND_SONG, ROOM_MUSIC_BY_OPTION);
    EXPECT_EQ(song(), DEMO_SOUND_SONG);
    EXPECT_EQ(ambient(), -1);
    // Leaves option 0 and silence for whatever runs next.
    soundOption = 0;
    stopRoomMusic();
}

// Entering a room starts what its table asks for, in the table's mode: the
// digital track, the song, or silence; its cue replays its movie range.
TEST_F(RoomKitTest, EnteringStartsTheTablesAmbienceAndTheCueItsLoop) {
    auto ambient = [] { return ambientSound->isPlaying() ? ambientSound->number : -1; };
    auto song = [] { return gameMusic->isPlaying() ? gameMusic->number : -1; };
    struct Case {
        const char* room;
        int ambient, song;
    };
    // The cases run in order, and each one expects what the case before it left playing.
    const Case cases[] = {
        {"RmKitTune", kAmbienceA, -1},
        {"RmKitB", kAmbienceA, -1},   // no ambience in the table: what plays goes on
        {"RmKitSong", kAmbienceA, DEMO_SOUND_SONG},
        {"RmKitA", -1, -1},           // the table stops it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        enter(c.room);
        EXPECT_EQ(ambient(), c.ambient);
        EXPECT_EQ(song(), c.song);
    }

    enter("RmKitLoop");
    // Clears the movie log so the check reads only the play the cue starts.
    moviePlaysClear();
    currentRoom->cue();
    ASSERT_FALSE(moviePlays().empty());
    EXPECT_EQ(moviePlays().back().file, "1271.avi");
    EXPECT_EQ(moviePlays().back().first, 3);
    EXPECT_EQ(moviePlays().back().last, 9);
    // Stops the replayed movie so it does not outlive the test.
    if (gameMovie) gameMovie->stop();
}

TEST_F(RoomKitTest, EntryStepsRunInTheTablesOrderAndAPlayingSceneEndsThem) {
    struct Case {
        bool scene;
        std::vector<std::string> log;
        size_t features;   // exits and features built
        int controls;
        bool scripted;
    };
    const Case cases[] = {
        {false, {"before:0", "RmKitSteps:2", "after:5"}, 5, 1, false},
        {true, {"before:0", "RmKitSteps:2"}, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene ? "scene" : "plain");
        // Each case starts from RmKitB with the scene flag set or cleared. Input is blocked just
        // before entering, so controls read 1 only if the ControlsOn step ran.
        enter("RmKitB");
        if (c.scene) storyFlags->set(kSceneFlag);
        else storyFlags->clear(kSceneFlag);
        gameObject->blockInput();
        // Cleared after leaving RmKitB, so the log holds only RmKitSteps' entry.
        entryLog().clear();
        enter("RmKitSteps");
        EXPECT_EQ(entryLog(), c.log);
        EXPECT_EQ(featureNames().size(), c.features);
        EXPECT_EQ(currentUser->controls, c.controls);
        // A playing scene stays attached as the room's script.
        EXPECT_EQ(currentRoom->script != nullptr, c.scripted);
    }
}

// A waiter cued at most once per sound step.
class Waiter : public Object {
public:
    // Counts cues, so a test can tell a cue that came once, came late, or never came.
    void cue() override { ++cues; }
    int cues = 0;
};

// A room with two ways out releases on both; only its own lock goes.
TEST_F(RoomKitTest, AHeldViewCannotBePurgedAndLetsGoOnlyOnce) {
    constexpr int kView = 7001;
    KitHeldView held{kView};
    // Holding locks the view, so a purge returns 0.
    held.hold();
    EXPECT_EQ(resPurge(kView, RES_VIEW), 0);
    // A second lock that the held view does not own. Two releases must drop only the held view's
    // own lock.
    ASSERT_EQ(resLock(kView, RES_VIEW), 1);   // someone else's hold on the same view
    held.release();
    held.release();
    // The purge is still refused because the test's lock remains. After the test unlocks, the
    // purge succeeds.
    EXPECT_EQ(resPurge(kView, RES_VIEW), 0);
    resUnlock(kView, RES_VIEW);
    EXPECT_EQ(resPurge(kView, RES_VIEW), 1);
}

TEST_F(RoomKitTest, SoundStepGoesOnWhenTheSoundCannotPlay) {
    enter("RmKitB");
    auto* waiter = new Waiter;
    // One Sound object is reused through every case below.
    auto* sound = new Sound;

    // Plays: the waiter hears of it at the sound's end, not before.
    EXPECT_EQ(playSoundThenCue(sound, DEMO_SOUND_EFFECT, waiter), 1);
    h.ticks(2);
    EXPECT_EQ(waiter->cues, 0);
    h.ticks(60);
    EXPECT_EQ(waiter->cues, 1);

    // Refused: the object still plays another sound.
    auto* other = new Waiter;
    // The same Sound is now busy with the other waiter's sound. A second request on it is refused
    // with 0, and the refused waiter is cued on the next tick.
    ASSERT_EQ(playSoundThenCue(sound, DEMO_SOUND_EFFECT, other), 1);
    EXPECT_EQ(playSoundThenCue(sound, DEMO_SOUND_EFFECT, waiter), 0);
    EXPECT_EQ(waiter->cues, 1) << "never inside the call";
    h.ticks(1);
    EXPECT_EQ(waiter->cues, 2);
    h.ticks(60);
    EXPECT_EQ(other->cues, 1);

    // No number at all: "plays" nothing.
    EXPECT_EQ(playSoundThenCue(sound, -1, waiter), 0);
    h.ticks(1);
    EXPECT_EQ(waiter->cues, 3);
    h.ticks(30);
    EXPECT_EQ(waiter->cues, 3) << "cued once per step";

    // A streamed file that cannot be played, after its box.
    EXPECT_EQ(playSoundThenCue(sound, kMissingSound, waiter, SoundFrom::Stream), 0);
    // The box names the number, and the cue still follows on the next tick.
    EXPECT_EQ(h.boxTexts().back(), "Can't find sound 7399");
    h.ticks(1);
    EXPECT_EQ(waiter->cues, 4);

    // Objects are freed through objDestroy, not delete.
    objDestroy(sound);
    objDestroy(waiter);
    objDestroy(other);
}

TEST(RoomKitSoundTest, SoundStepGoesOnWhenTheDriverRefuses) {
    {
        // The harness lives in its own block, so it is torn down before the test returns.
        quorvane::Harness h;
        // Digital audio is reported absent before boot, so the driver refuses the sound. The same
        // box appears, and the cue comes on the next tick.
        h.headless().audio().script().digitalPresent = false;
        ASSERT_EQ(h.boot(), 0);
        auto* waiter = new Waiter;
        auto* sound = new Sound;
        EXPECT_EQ(playSoundThenCue(sound, kMissingSound, waiter), 0);
        EXPECT_EQ(waiter->cues, 0);
        h.ticks(1);
        EXPECT_EQ(waiter->cues, 1);
        EXPECT_EQ(h.boxTexts().back(), "Can't find sound 7399");
        objDestroy(sound);
        objDestroy(waiter);
    }
}

TEST_F(RoomKitTest, StepScriptRunsItsRowsAndDiesInsideItsOwnLastStep) {
    enter("RmKitLeaving");
    // After enter's two ticks, step 0 has already blocked input.
    EXPECT_EQ(currentUser->controls, 0) << "step 0 blocks the input";
    EXPECT_FALSE(storyFlags->test(kScriptFlag));
    // Eight more ticks cover the 5-tick wait. Step 1 then sets kScriptFlag and cues at once, and
    // step 2 sets 702 and starts its 2-tick wait.
    h.ticks(8);
    EXPECT_TRUE(storyFlags->test(kScriptFlag));
    EXPECT_TRUE(storyFlags->test(702));
    // Three more ticks end that wait, and the last step switches rooms.
    h.ticks(3);
    EXPECT_EQ(h.roomName(), "RmKitB") << "the last step switched room from inside the script";
}

// The mail step sends "Kit mail" with 4242.avi and flag 703, then waits. The next step sets 704
// and ends with StepEnd::Outside.
constexpr Step kMailSteps[] = {
    step::mail("Kit mail", "4242.avi", 703),
    step::setFlag(704, StepEnd::Outside),
};

TEST_F(RoomKitTest, MailStepWaitsUntilTheMailHasBeenRead) {
    enter("RmKitB");
    auto* script = new StepScript("MailScriptKit", kMailSteps);
    currentRoom->attachScript(script);
    h.ticks(2);
    ASSERT_NE(mailInbox->firstNode(), nullptr);
    auto* mail = dynamic_cast<VideoMail*>(mailInbox->firstNode()->element());
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->subject, "Kit mail");
    EXPECT_EQ(mail->movie, "4242.avi");
    // The mail holds the script as its cue object, which is how the script hears that the mail was
    // read.
    EXPECT_EQ(mail->cueObject.get(), script);
    EXPECT_FALSE(storyFlags->test(704)) << "the step waits for the reading";
    // Read with no host open: the mail page's reading, then the cue the
    // host's closing gives.
    mail->dispose();
    // Disposing the mail sets its flag 703.
    EXPECT_TRUE(storyFlags->test(703));
    // The test gives the cue a closing host would give. Only after it does step 1 set 704.
    script->cue();
    EXPECT_TRUE(storyFlags->test(704));
}

TEST_F(RoomKitTest, RoomThatSwitchesInsideItsOwnInitIsSafe) {
    kitSwitchRoom("RmKitInit");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "RmKitB");
}

// The old picture's plane closes under the clicked view, whose deletion
// waits for the end of its click; the sprites made meanwhile (the next
// picture's, the cursor) often take the freed sprite's memory and must not
// be taken for it.
TEST_F(RoomKitTest, AViewThatLeavesTheRoomFromItsClickLeavesTheNewSpritesAlone) {
    // Compares pointers only: a sprite freed by mistake is not read.
    auto cursorListed = [] {
        // Searches both back planes that are in use, in their shown and hidden sprite lists, for
        // the cursor's sprite pointer.
        for (int i = 0; i < 2; ++i)
            if (const Plane* p = backPlane(i); p && !p->free)
                for (const PtrList* list : {p->sprites, p->hidden})
                    for (int k = 0; k < list->count; ++k)
                        if (list->items[k] == curState.sprite) return true;
        return false;
    };
    // Two rounds, so the second leave by a view click happens after a room has already been left
    // that way once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        enter("RmKitView");
        Feature* leaver = nullptr;
        for (Node* n = cast->firstNode(); n; n = n->next)
            if (n->element() && n->element()->name == "LeaverKit") leaver = static_cast<Feature*>(n->element());
        ASSERT_NE(leaver, nullptr);
        // Clicks the view's centre: (left+right)/2 and (top+bottom)/2.
        h.click((leaver->left + leaver->right) / 2, (leaver->top + leaver->bottom) / 2);
        h.ticks(2);
        ASSERT_EQ(h.roomName(), "RmKitB");
        ASSERT_NE(curState.sprite, nullptr);
        // The cursor sprite must still be listed on a live plane and not be marked removed.
        ASSERT_TRUE(cursorListed());
        EXPECT_EQ(curState.sprite->removed, 0);
    }
}

TEST_F(RoomKitTest, UnknownAndStandInRoomsAreStandIns) {
    registerRoom("Rm4321", nullptr, false);
    kitSwitchRoom("Rm4321");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm4321");
    EXPECT_EQ(featureNames(), (std::vector<std::string>{"SouthExit"}));
    EXPECT_EQ(currentUser->controls, 1);
    // A name registered nowhere still becomes a room under that name.
    kitSwitchRoom("Rm9876");   // registered nowhere
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm9876");
    // roomNumberOf reads the digits after "Rm", so "Rm36600" gives 36600. "Room1" and "Rm12a" give
    // -1.
    EXPECT_EQ(roomNumberOf("Rm36600"), 36600);
    EXPECT_EQ(roomNumberOf("Room1"), -1);
    EXPECT_EQ(roomNumberOf("Rm12a"), -1);
}

TEST_F(RoomKitTest, GameOverClosesWhatHoldsTheInputMode) {
    enter("RmKitA");
    // The drawer's close-up is opened first, so game over has an inset mode to undo.
    h.click(320, 110);
    ASSERT_EQ(inputMode, MODE_INSET);
    // One tick later the close-up is gone, input mode is normal, and the game sits in Rm60000.
    gameOver(GAME_OVER_DEAD);
    h.ticks(1);
    EXPECT_EQ(currentInset, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_EQ(h.roomName(), "Rm60000");
}

} // namespace
