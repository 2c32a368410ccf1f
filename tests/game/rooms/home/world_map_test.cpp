// The world map on the demo data through the headless harness: the map
// movies are small real files, so every frame range the map plays is seen
// at the moment it starts.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/movie/sfx.h"
#include "dvelt/shell/dirvelt_state.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/objects/random.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/world_map.h"
#include "game/rooms/home/world_map_data.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/sgm_writer.h"
#include "tests/support/demo_data.h"
#include "dvelt/res/advres.h"
#include "platform/fake_movies.h"
#include "tests/game/rooms/home/world_map_fixture.h"

namespace {

using world_map_test::Played;
using world_map_test::WorldMapTest;

// Builds a Played entry from a movie file and its first and last frame, so each case's expected
// list of ranges fits on one line.
Played r(const char* file, int first, int last) { return {file, first, last}; }

// The songs the engine plays (slot numbers are reused, so count them).
std::vector<int> songsPlaying() {
    std::vector<int> songs;
    // Each of the MUS_SONGS slots is asked for its resource, and -1 marks an empty slot, so the
    // vector holds one entry per song playing, in slot order; a fading song that still holds its
    // slot is counted too.
    for (int slot = 0; slot < MUS_SONGS; ++slot)
        if (musSongResource(slot) != -1) songs.push_back(musSongResource(slot));
    return songs;
}
int songPicks() {
    int picks = 0;
    // Sums the play count of every entry of every song list; a test compares the total before and
    // after a step to tell whether that step picked a song at all.
    for (int list = 0; list < MAP_SONG_LISTS; ++list)
        for (int entry = 0; entry < 4; ++entry) picks += songPlayCount(list, entry);
    return picks;
}

// ---------------------------------------------------------------- regions

struct RegionCase {
    const char* label;
    // The code given to enterMap, and the value MapRegion must still hold once the map has
    // settled.
    int region;
    // Story flags set on entering, on top of the cleared flags, which choose the region's variant.
    std::vector<int> flags;
    // Written to MapVariant before entering, so the map uses the movie file this region expects.
    int mapVariant;
    std::vector<std::tuple<std::string, int, int>> shown;   // name, x, y
    std::vector<std::tuple<int, std::string, int, int>> titles;   // position, name, loop, cel
    // The movie ranges the whole settle must play, in order; usually a single settle range.
    std::vector<Played> ranges;
};

TEST_F(WorldMapTest, EachRegionShowsItsButtonsTitlesAndSettleRange) {
    const RegionCase cases[] = {
        {"home 0", 2, {}, 0, {{"Langley", 32, 148}}, {{1, "LangleyTitle", 1, 0}}, {r("1000.avi", 0, 14)}},
        {"home 1", 2, {134}, 0, {{"Farm", 320, 148}}, {{2, "FarmTitle", 1, 1}}, {r("1000.avi", 75, 89)}},
        {"home 2", 2, {144}, 0, {{"Verlow", 320, 148}, {"Langley", 32, 148}},
         {{2, "VerlowHouseTitle", 1, 2}, {1, "LangleyTitle", 1, 0}}, {r("1000.avi", 210, 224)}},
        {"London", 3, {}, 0, {{"London", 52, 38}}, {{7, "LondonTitle", 0, 0}}, {r("1000.avi", 1050, 1064)}},
        {"London after Blake", 3, {155}, 0, {}, {}, {r("1000.avi", 1140, 1154)}},
        {"Moscow 1", 4, {560, 559}, 1, {{"Birdsong", 176, 38}, {"Embassy", 32, 227}, {"Lubyanka", 320, 227}},
         {{3, "BirdsongMapTitle", 2, 1}, {4, "EmbassyMapTitle", 2, 4}, {5, "LubyankaMapTitle", 2, 6}},
         {r("1001.avi", 210, 224)}},
        {"Moscow 5", 4, {}, 1, {{"Embassy", 32, 148}}, {{1, "EmbassyMapTitle", 2, 4}}, {r("1001.avi", 0, 14)}},
        {"Tunisia", 5, {}, 2, {{"tunisia", 320, 227}}, {{11, "tunisiaMapTitle", 0, 1}}, {r("1002.avi", 1320, 1334)}},
        {"Heidelberg talk", 6, {44, 40}, 2, {{"Heidelberg", 320, 227}}, {{11, "heidelbergMapTitle", 0, 4}},
         {r("1002.avi", 1125, 1139)}},
        {"Heidelberg after plot", 6, {44, 176}, 2, {}, {}, {r("1002.avi", 1335, 1349)}},
        {"refinery", 7, {}, 2, {{"Refinery", 320, 148}, {"Refinery", 32, 148}},
         {{2, "RefineryMapTitle", 3, 1}, {1, "RefineryMapTitle", 3, 0}}, {r("1002.avi", 1170, 1184)}},
        {"Dacha", 8, {}, 2, {{"Dacha", 32, 227}}, {{9, "DachaMapTitle", 0, 2}}, {r("1002.avi", 1230, 1244)}},
        {"Farm 1", 9, {241}, 0, {{"IAMap", 320, 227}}, {{5, "IAMapTitle", 5, 0}}, {r("1000.avi", 810, 824)}},
        {"Langley 3", 10, {226}, 0, {{"RezeMap", 32, 227}, {"RurovaMap", 320, 227}, {"WashPlayerMap", 176, 38}},
         {{4, "RezeMapTitle", 4, 1}, {5, "RurovaMapTitle", 4, 2}, {3, "WashPlayerMapTitle", 4, 0}},
         {r("1000.avi", 570, 584)}},
        {"embassy", 12, {}, 1,
         {{"Raduz's Office", 300, 38}, {"Max's Office", 52, 38}, {"Bullpen", 32, 227}, {"Interrogation Room", 320, 227}},
         {{8, "theRaduzOfficeMapTitle", 6, 6}, {6, "theMaxOfficeMapTitle", 6, 2}, {9, "theBullpenMapTitle", 6, 1},
          {10, "theInterrogationMapTitle", 6, 4}},
         {r("1001.avi", 895, 909)}},
        {"quarter 1", 13, {348}, 1, {{"Alley", 32, 148}, {"Max's Office", 320, 148}},
         {{1, "AlleyMapTitle", 6, 0}, {2, "MaxOfficeMapTitle", 6, 2}}, {r("1001.avi", 655, 669)}},
        {"quarter 2", 13, {319}, 1, {{"Procat Van", 32, 148}, {"EmbassyIntMap", 320, 148}},
         {{1, "ProcatVanMapTitle", 6, 5}, {2, "theEmbassyIntTitle", 6, 3}}, {r("1001.avi", 805, 819)}},
        {"suite", 14, {}, 2, {{"Assassination Suite", 320, 227}}, {{10, "theAssSuiteMapTitle", 2, 0}},
         {r("1002.avi", 880, 888)}},
    };
    // Each case starts from cleared flags and an empty play log, so neither a flag nor a range
    // from an earlier case can leak into this one.
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.label);
        storyFlags->reset();
        MapVariant = static_cast<int16_t>(c.mapVariant);
        plays.clear();
        enterMap(c.region, c.flags);
        Rm1000* map = currentMap();
        ASSERT_NE(map, nullptr);
        // Right after entering, the map is busy and the controls are off; both change only once
        // the settle range has played.
        EXPECT_EQ(mapBusy, 1);
        EXPECT_FALSE(controls());
        std::vector<Shown> want;
        // The last two fields are the same 160 and 150 for every button, so a case lists only the
        // name and position.
        for (const auto& [name, x, y] : c.shown) want.push_back({name, x, y, 160, 150});
        EXPECT_EQ(buttons(), want);
        // The map has four title slots; slots beyond the case's list must hold position 0 and are
        // not checked further.
        for (size_t i = 0; i < 4; ++i) {
            if (i >= c.titles.size()) {
                EXPECT_EQ(map->titles[i].position, 0);
                continue;
            }
            const auto& [position, name, loop, cel] = c.titles[i];
            EXPECT_EQ(map->titles[i].position, position);
            ASSERT_NE(map->titles[i].title, nullptr);
            EXPECT_EQ(map->titles[i].title->name, name);
            EXPECT_EQ(map->titles[i].title->loop, loop);
            EXPECT_EQ(map->titles[i].title->cel, cel);
        }
        // Only after the settle does the play log hold the case's ranges, with the busy flag and
        // mapPlayNow back at zero and the controls returned.
        settle();
        EXPECT_EQ(plays, c.ranges);
        EXPECT_EQ(mapBusy, 0);
        EXPECT_TRUE(controls());
        EXPECT_EQ(mapPlayNow, 0);
        EXPECT_EQ(MapRegion, c.region);
    }
}

TEST_F(WorldMapTest, VariantRulesTakeTheFirstMatch) {
    struct Case {
        int (*rule)();
        std::vector<int> flags;
        int variant;
    };
    const Case cases[] = {
        {computeHomeVariant, {134}, 1}, {computeHomeVariant, {134, 135}, 0},
        {computeHomeVariant, {144}, 2}, {computeHomeVariant, {144, 145}, 0},
        {computeMoscowVariant, {174}, 6}, {computeMoscowVariant, {174, 519, 596}, 0},
        {computeMoscowVariant, {159, 338, 560}, 3}, {computeMoscowVariant, {159, 338, 163, 560, 559}, 1},
        {computeMoscowVariant, {560}, 7}, {computeMoscowVariant, {}, 5}, {computeMoscowVariant, {559, 319}, 5},
        {computeMoscowVariant, {559}, 2}, {computeMoscowVariant, {174, 319, 559}, 5},
        {computeFarmVariant, {}, 0}, {computeFarmVariant, {247}, 0}, {computeFarmVariant, {241, 247}, 2},
        {computeFarmVariant, {241}, 1},
        {computeLangleyVariant, {225, 136}, 2}, {computeLangleyVariant, {225}, 1},
        {computeLangleyVariant, {226}, 3}, {computeLangleyVariant, {136}, 0},
        {computeQuarterVariant, {348}, 1}, {computeQuarterVariant, {348, 483}, 0},
        {computeQuarterVariant, {319}, 2}, {computeQuarterVariant, {319, 325}, 0},
        {computeWorldVariant, {319}, 1}, {computeWorldVariant, {222, 319, 640}, 0},
        {computeWorldVariant, {222, 640, 224}, 4}, {computeWorldVariant, {222, 224, 187}, 2},
        {computeWorldVariant, {222, 187, 44}, 6}, {computeWorldVariant, {222, 44}, 5},
        {computeWorldVariant, {222}, 3},
    };
    int i = 0;
    // Each case clears every flag and sets only its own, so the rule sees exactly those flags; the
    // index names the failing case. The first match decides: computeHomeVariant gives 1 for {134}
    // but 0 for {134, 135}, so the check that 135 answers comes before 134's.
    for (const Case& c : cases) {
        storyFlags->reset();
        for (int f : c.flags) storyFlags->set(f);
        EXPECT_EQ(c.rule(), c.variant) << "case " << i;
        ++i;
    }
}

// A location button that opens a sub-region: the zoom first, the settle
// range after it, the controls off until then.
TEST_F(WorldMapTest, ARegionButtonZoomsThenSettles) {
    storyFlags->set(134);   // home variant 1: the Farm
    enterMap(2);
    settle();
    // The home region's own settle range is dropped, so the log holds only what the click plays.
    plays.clear();
    clickButton("Farm");
    // The click swaps the buttons at once, before the zoom ends; only the region's single button
    // is left.
    EXPECT_EQ(buttonNames(), std::vector<std::string>{"MapFrank"});
    EXPECT_FALSE(controls());
    // After 300 frames the zoom is still running, so the controls must still be off and the map
    // still busy.
    run(300);   // still zooming
    EXPECT_FALSE(controls());
    EXPECT_EQ(mapBusy, 1);
    settle();
    // The zoom range comes first, then region 9's settle range, and nothing in between.
    EXPECT_EQ(plays, (std::vector<Played>{r("1000.avi", 90, 201), r("1000.avi", 765, 779)}));
    EXPECT_TRUE(controls());
    EXPECT_EQ(MapRegion, 9);
}

TEST_F(WorldMapTest, BackButtonGoesUpALevel) {
    struct Case {
        int from;
        std::vector<int> flags;
        int to;
    };
    // Each case is a region and where Back leads; region 5 leads back to itself, yet the click
    // still takes the controls until the map settles again.
    const Case cases[] = {{7, {}, 6}, {9, {}, 2}, {10, {}, 2}, {12, {}, 13}, {13, {}, 4}, {5, {}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        storyFlags->reset();
        enterMap(c.from);
        settle();
        clickView(castView("BackBt1000"));
        EXPECT_EQ(MapRegion, c.to);
        // The Back click changes MapRegion at once but gives the controls back only after the new
        // region's settle range.
        EXPECT_FALSE(controls());
        settle();
        EXPECT_TRUE(controls());
    }
    // Out of the quarter with 569 set, the suite's flags go.
    storyFlags->reset();
    storyFlags->set(319);
    storyFlags->set(500);
    enterMap(13);   // quarter variant 2 sets 569
    settle();
    EXPECT_TRUE(storyFlags->test(569));
    clickView(castView("BackBt1000"));
    // Leaving the quarter this way clears both flags that were set before entering, and lands in
    // region 4 as the plain case from 13 does.
    EXPECT_FALSE(storyFlags->test(319));
    EXPECT_FALSE(storyFlags->test(500));
    EXPECT_EQ(MapRegion, 4);
}

TEST_F(WorldMapTest, CityButtonsByRegionAndWorldVariant) {
    struct Case {
        int region;
        std::vector<int> flags;
        std::vector<int> loops;   // the buttons' loops (target regions 2:6 3:5 4:4 5:0 6:1 8:2)
        int nameCel;
    };
    const Case cases[] = {
        {2, {}, {}, 5},                        // flag 222 clear: none
        {2, {222}, {4}, 5},                    // world 3: Moscow
        {2, {222, 640}, {4, 5}, 5},            // world 4: Moscow, London
        {2, {222, 224}, {2}, 5},               // world 2: the Dacha
        {4, {222, 44}, {6, 1}, 3},             // world 5: home, Heidelberg
        {3, {}, {6, 4}, 4},
        {5, {}, {6, 4}, 0},
        {8, {222}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        storyFlags->reset();
        enterMap(c.region, c.flags);
        settle();
        std::vector<int> loops;
        // castView with an index returns that CityBt1000 view or null past the last one, so the
        // loop collects every city button's loop in cast order.
        for (int i = 0; View* v = castView("CityBt1000", i); ++i) loops.push_back(v->loop);
        EXPECT_EQ(loops, c.loops);
        ASSERT_NE(castView("City name"), nullptr);
        // The city name sprite shows one cel per region, checked here against the case's cel.
        EXPECT_EQ(castView("City name")->cel, c.nameCel);
        // Every region, whatever its city buttons, shows exactly one Back button.
        EXPECT_EQ(castCount("BackBt1000"), 1);
    }
}

TEST_F(WorldMapTest, CityButtonKeepsARunningMovieAndSong) {
    storyFlags->set(222);   // world 3: home offers Moscow
    enterMap(2);
    settle();
    EXPECT_EQ(songsPlaying(), std::vector<int>{mapSong.track});
    // Home to Moscow: another movie, another song.
    clickView(castView("CityBt1000"));
    EXPECT_EQ(MapVariant, 1);
    EXPECT_EQ(MapRegion, 4);
    // Moscow's list offers either of two tracks, so only the set of possible picks is checked.
    EXPECT_TRUE(mapSong.track == 1500 || mapSong.track == 1501) << mapSong.track;
    EXPECT_EQ(songsPlaying(), std::vector<int>{mapSong.track});
    settle();
    // From London's panel back to Moscow, whose movie is already in use:
    // neither the movie nor the song starts again.
    const int picks = songPicks();
    // Picks and handle are taken before the click, so the check below shows the song is neither
    // picked again nor restarted.
    const int handle = mapSong.handle;
    // MapRegion is written directly and the panel refreshed instead of travelling, so London's
    // buttons appear while Moscow's movie and song stay in use.
    MapRegion = 3;   // London's panel offers home and Moscow
    currentMap()->cityPanel->refresh();
    plays.clear();
    // Index 1 is Moscow: the region 3 case in CityButtonsByRegionAndWorldVariant lists London's
    // loops as 6 (home) then 4 (Moscow).
    clickView(castView("CityBt1000", 1));
    EXPECT_EQ(MapRegion, 4);
    EXPECT_EQ(songPicks(), picks);
    EXPECT_EQ(mapSong.handle, handle);
    EXPECT_EQ(songsPlaying(), std::vector<int>{mapSong.track});
    settle();
    ASSERT_FALSE(plays.empty());
    // The first range after settling still comes from 1001.avi, the file every Moscow case plays.
    EXPECT_EQ(plays.front().file, "1001.avi");
}

TEST_F(WorldMapTest, InventoryRefreshReplaysTheSettleRangeWithEachButtonOnce) {
    storyFlags->set(144);   // home variant 2: two buttons
    enterMap(2);
    settle();
    plays.clear();
    // Rebuilds the region it is already in, as an inventory refresh does; the buttons must not be
    // added a second time.
    gameServices.mapBuildRegion(currentRoom, MapRegion);
    EXPECT_EQ(buttonNames(), (std::vector<std::string>{"Verlow", "Langley"}));
    settle();
    // The rebuild replays the settle range exactly once.
    EXPECT_EQ(plays, (std::vector<Played>{r("1000.avi", 210, 224)}));
    EXPECT_EQ(buttonNames(), (std::vector<std::string>{"Verlow", "Langley"}));
}

TEST_F(WorldMapTest, SaveOnlyOnTheMapAndNoBlankAfterTheOpening) {
    // Cleared first so the check below shows this very entry set it.
    mapEnterBlank = 0;
    enterMap(2);
    EXPECT_EQ(mapEnterBlank, 1);
    EXPECT_TRUE(appShell.saveAllowed);
    settle();
    kitSwitchRoom("Rm60500");
    run(2);
    // Two frames after switching to another room, saving is no longer allowed.
    EXPECT_FALSE(appShell.saveAllowed);
}

// A restore from the start menu, the run's first map entry: the menu's
// picture does not stay around the map movie.
TEST_F(WorldMapTest, TheRunsFirstMapEntryBlanksTheScreen) {
    kitSwitchRoom("Rm60500");
    run(2);
    ASSERT_EQ(h.roomName(), "Rm60500");
    const std::vector<uint16_t> menu = h.playArea();
    // Counts the pixels that are not zero, which is how the test tells a picture from a blank
    // screen.
    const auto lit = [](const std::vector<uint16_t>& area) {
        return std::count_if(area.begin(), area.end(), [](uint16_t p) { return p != 0; });
    };
    // More than 100000 lit pixels proves the menu picture is up before the restore, so a low count
    // later shows it was cleared.
    ASSERT_GT(lit(menu), 100000) << "the menu's picture is on screen";

    // A new-game save whose room is the map, written to a file in the demo's saves folder and
    // restored from there.
    quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
    spec.room = "Rm1000";
    const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
    const std::filesystem::path file = demo().saves() / "first-map-entry.sgm";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(restoreGameFrom(file.string()));
    // Removed at once after the restore, so no save is left behind for other tests.
    std::filesystem::remove(file);
    run(1);
    // The limit below is 512 × 80 = 40960 lit pixels, well under the 100000 the menu lit.
    ASSERT_EQ(h.roomName(), "Rm1000");
    // Only the small map movie and the bar may be lit.
    EXPECT_LT(lit(h.playArea()), 512 * 80);
}

// ---------------------------------------------------------------- buttons

struct ButtonCase {
    const char* label;
    int region;
    std::vector<int> flags;
    const char* button;
    const char* room;          // the room entered, or null: the map again
    // MapRegion once the button's travel is done; for a room it is what the map leaves behind.
    int regionAfter;
    // MapVariant afterwards; e.g. tunisia leaves from region 5 with variant 2.
    int variantAfter;
    // Flags that must be set, and flags that must be clear, afterwards.
    std::vector<int> setAfter, clearAfter;
    std::vector<Played> exitRange;   // the zoom before leaving, if any
};

TEST_F(WorldMapTest, LocationButtonsTravel) {
    const ButtonCase cases[] = {
        {"Verlow", 2, {144}, "Verlow", "Rm10200", 2, 0, {}, {}, {r("1000.avi", 225, 264)}},
        {"tunisia", 5, {}, "tunisia", "Rm1070", 19, 2, {}, {}, {}},
        {"Refinery shoot-out", 7, {}, "Refinery", "95218", 7, 2, {410}, {}, {r("1002.avi", 1090, 1119)}},
        {"Assassination Suite", 14, {}, "Assassination Suite", "Rm96000", 14, 2, {319}, {}, {}},
        {"Procat Van", 13, {319}, "Procat Van", "Rm38000", 13, 1, {}, {569}, {r("1001.avi", 850, 879)}},
        {"embassy first", 13, {150}, "EmbassyIntMap", "Rm36000", 12, 1, {520}, {}, {}},
        {"embassy later", 13, {150, 520, 326}, "EmbassyIntMap", nullptr, 12, 1, {}, {}, {}},
        {"embassy otherwise", 13, {150, 520}, "EmbassyIntMap", "Rm36000", 12, 1, {}, {}, {}},
        {"embassy with 569", 13, {319, 500}, "EmbassyIntMap", "Rm36000", 12, 1, {}, {319, 500}, {}},
        {"Lubyanka", 4, {560}, "Lubyanka", "Rm48000", 4, 1, {}, {}, {r("1001.avi", 500, 529)}},
        {"Stake-out", 4, {596}, "StakeOut", "Rm50000", 4, 1, {}, {}, {}},
        {"Dacha", 8, {}, "Dacha", "Rm79000", 8, 2, {}, {}, {r("1002.avi", 1245, 1274)}},
        {"Heidelberg to the refinery", 6, {44, 40}, "Heidelberg", nullptr, 7, 2, {}, {}, {}},
        {"WashPlayer", 10, {225}, "WashPlayerMap", "Rm24000", 10, 0, {}, {}, {r("1000.avi", 540, 569)}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.label);
        storyFlags->reset();
        // The movie variant is taken from the region before entering, so the map plays the file
        // the exit range expects.
        MapVariant = static_cast<int16_t>(regionMovieVariant(c.region));
        enterMap(c.region, c.flags);
        settle();
        plays.clear();
        clickButton(c.button);
        run(3);
        if (c.room) {
            // Waits up to 600 frames for the target room, because the exit zoom has to finish
            // first.
            for (int i = 0; i < 600 && h.roomName() != c.room; ++i) run(1);
            EXPECT_EQ(h.roomName(), c.room);
            // The play log was cleared after the settle, so it holds just the exit zoom; cases
            // with an empty range leave with no movie played.
            EXPECT_EQ(plays, c.exitRange);
        } else {
            // A null room means the button keeps the player on the map, e.g. Heidelberg with flags
            // 44 and 40 moves the map to region 7.
            EXPECT_EQ(h.roomName(), "Rm1000");
            settle();
        }
        EXPECT_EQ(MapRegion, c.regionAfter);
        EXPECT_EQ(MapVariant, c.variantAfter);
        for (int f : c.setAfter) EXPECT_TRUE(storyFlags->test(f)) << f;
        for (int f : c.clearAfter) EXPECT_FALSE(storyFlags->test(f)) << f;
    }
}

TEST_F(WorldMapTest, GunHeldItemAndRangelessVariantsDoNothing) {
    storyFlags->set(159);
    storyFlags->set(338);   // Moscow variant 3: Vilnius
    enterMap(4);
    settle();
    // With the gun verb a click on the button must do nothing.
    currentUser->verb = VERB_GUN;
    clickButton("VilniusCenter");
    currentUser->verb = VERB_NORMAL;
    // A nonzero held item verb is also ignored, even with the normal verb.
    heldItemVerb = 9;
    clickButton("VilniusCenter");
    heldItemVerb = 0;
    run(200);
    EXPECT_EQ(h.roomName(), "Rm1000");
    // After both ignored clicks the map has started nothing: still the map room and not busy.
    EXPECT_EQ(mapBusy, 0);
    // Vilnius in a variant without a range stays put.
    moscowVariant = 0;
    clickButton("VilniusCenter");
    run(200);
    EXPECT_EQ(h.roomName(), "Rm1000");
}

// ---------------------------------------------------------------- travel rules

struct RuleCase {
    const char* label;
    int region;
    std::vector<int> flags;
    std::vector<std::string> mails;
    std::vector<int> setAfter;
};

TEST_F(WorldMapTest, TravelRulesSendTheirMailsOnce) {
    const RuleCase cases[] = {
        {"home", 2, {593, 145}, {"Ying got away: Vavurode, Dodazi J."}, {582}},
        {"Moscow, idle", 4, {5, 115}, {"Tommy's in town: Reze, Zuduz M."}, {279}},
        {"Moscow, bagged", 4, {234}, {"Ying is bagged: Rezoza, Vavezi M."}, {150, 270}},
        {"Langley, lead", 10, {141},
         {"Find the PEG thief: Ziduzu, Rurova A.", "Not your usual suspects: Reze, Zuduz M.",
          "Possible lead: Rezoza, Vavezi M."},
         {254, 2}},
        {"Langley, bagged", 10, {234}, {"Ying is bagged: Rezoza, Vavezi M."}, {150, 566, 270}},
        {"interior, Beale", 12, {155}, {"Beale blues: Reze, Zuduz M."}, {536, 9}},
        {"interior, notes", 12, {5, 137, 505, 496}, {"Harmonica notes: Rezoza, Vavezi M."}, {509, 565}},
        {"quarter, ringing", 13, {384, 594}, {"Ringing in my ears: Rezoza, Vavezi M."}, {517, 643}},
        {"quarter, nukes", 13, {159, 157, 163}, {"Nukes for sale: Reze, Zuduz M."}, {522}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.label);
        storyFlags->reset();
        for (int f : c.flags) storyFlags->set(f);
        // Mails the plot clock sends for these flags are not the map's.
        while (mailInbox && mailInbox->count()) objDestroy(mailInbox->at(0));
        MapVariant = static_cast<int16_t>(regionMovieVariant(c.region));
        enterMap(c.region);
        settle();
        // Some mails come with a delay, so 200 frames pass before the inbox is read.
        run(200);   // delayed mails come due
        std::vector<std::string> got = inbox();
        // Both lists are sorted, so the order the mails were sent in does not matter.
        std::sort(got.begin(), got.end());
        std::vector<std::string> want = c.mails;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        for (int f : c.setAfter) EXPECT_TRUE(storyFlags->test(f)) << f;
        // Again: nothing new.
        gameServices.mapBuildRegion(currentRoom, MapRegion);
        settle();
        EXPECT_EQ(inbox().size(), c.mails.size());
    }
}

TEST_F(WorldMapTest, IdleRulesWaitForTheSettledMap) {
    storyFlags->set(5);
    storyFlags->set(115);
    enterMap(4);
    run(20);   // the settle range runs
    EXPECT_EQ(mapBusy, 1);
    // While the settle range runs the idle rule has not fired; flag 279 is set only once the map
    // has settled.
    EXPECT_FALSE(storyFlags->test(279));
    settle();
    EXPECT_TRUE(storyFlags->test(279));
}

TEST_F(WorldMapTest, AssassinationImageryComesThreeToSevenSecondsLater) {
    std::vector<int> delays;
    // Eight seeds, each giving one assassination mail, so eight delays must be collected.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        storyFlags->reset();
        storyFlags->set(136);
        while (mailInbox && mailInbox->count()) objDestroy(mailInbox->at(0));
        // Seeded before entering, so the random delay depends only on the seed.
        gameSeedRandom(seed);
        enterMap(10);
        settle();
        for (Node* n = mailInbox->firstNode(); n; n = n->next)
            if (auto* m = dynamic_cast<MailItem*>(n->element()); m && m->subject.starts_with("Assassination"))
                delays.push_back(m->delay / 60);
    }
    ASSERT_EQ(delays.size(), 8u);
    for (int d : delays) {
        EXPECT_GE(d, 3);
        EXPECT_LE(d, 7);
    }
    // The smallest and largest delays differ, so the delay follows the seed and is not a fixed
    // value.
    EXPECT_NE(*std::min_element(delays.begin(), delays.end()), *std::max_element(delays.begin(), delays.end()));
}

TEST_F(WorldMapTest, LenaCallsOverTheMap) {
    storyFlags->set(595);
    storyFlags->set(348);   // quarter variant 1: one song, 1040
    enterMap(13);
    // Waits up to 3000 frames for the map to stop being busy, which is when the call begins.
    for (int i = 0; i < 3000 && mapBusy; ++i) run(1);
    EXPECT_TRUE(storyFlags->test(474));
    EXPECT_FALSE(controls());
    EXPECT_EQ(mapSong.handle, -1);   // the song stopped for the call
    EXPECT_TRUE(songsPlaying().empty());
    // Waits up to 3000 more frames for the call to end and the controls to return.
    for (int i = 0; i < 3000 && !controls(); ++i) run(1);
    EXPECT_TRUE(controls());
    // After the call the same track, 1040, plays again under a handle whose resource is 1040.
    EXPECT_EQ(mapSong.track, 1040);
    EXPECT_EQ(songsPlaying(), std::vector<int>{1040});
    EXPECT_EQ(musSongResource(mapSong.handle), 1040);
}

TEST_F(WorldMapTest, MoscowPlateOffersTheDachaOnceFlag224IsSet) {
    MapVariant = 2;
    // Region 19 is entered directly, with movie variant 2; it starts with no city button.
    enterMap(19);
    settle();
    EXPECT_EQ(castCount("CityBt1000"), 0);
    run(200);
    // The flag is set after the map has settled, and 70 frames later the button, its flag 567 and
    // two mails are there.
    storyFlags->set(224);
    run(70);
    ASSERT_EQ(castCount("CityBt1000"), 1);
    EXPECT_EQ(castView("CityBt1000")->loop, 2);
    EXPECT_EQ(castView("CityBt1000")->x, 120);
    EXPECT_TRUE(storyFlags->test(567));
    EXPECT_EQ(inbox().size(), 2u);
    // A rebuild of region 19 must neither send the two mails again nor lose the button.
    gameServices.mapBuildRegion(currentRoom, MapRegion);   // region 19 again
    settle();
    run(70);
    EXPECT_EQ(inbox().size(), 2u);
    ASSERT_EQ(castCount("CityBt1000"), 1);
    clickView(castView("CityBt1000"));
    // The new button leads to region 8, whose only location button is the Dacha.
    EXPECT_EQ(MapRegion, 8);
    settle();
    EXPECT_EQ(buttonNames(), std::vector<std::string>{"Dacha"});
}

// Every way region 19 is built again once 224 is set: the map settles with
// the Dacha button, and it leads to region 8.
TEST_F(WorldMapTest, TheDachaButtonOutlivesEveryRebuildOfRegion19) {
    enum class Way { Back, Enter, Restore, CloseUp };
    const std::pair<const char*, Way> ways[] = {
        {"the Back button", Way::Back},
        {"entering the map", Way::Enter},
        {"a restore", Way::Restore},
        {"an inventory close-up closed", Way::CloseUp},
    };
    const std::string saveName = "region19.sgm";
    for (const auto& [label, way] : ways) {
        SCOPED_TRACE(label);
        storyFlags->reset();
        // With 567 already set, no mail goes out, so each way below tests only the button.
        storyFlags->set(567);   // the mails went out before
        MapVariant = 2;
        enterMap(19);
        settle();
        storyFlags->set(224);
        run(70);
        ASSERT_EQ(castCount("CityBt1000"), 1);
        switch (way) {
        case Way::Back: clickView(castView("BackBt1000")); break;
        case Way::Enter:
            kitSwitchRoom("Rm60500");
            run(2);
            enterMap(19);
            break;
        case Way::Restore:
            // save returns 1 when it wrote the file.
            ASSERT_EQ(SaveGame::save(saveName), 1);
            kitSwitchRoom("Rm60500");
            run(2);
            ASSERT_TRUE(restoreGameFrom(saveName));
            run(2);
            ASSERT_EQ(h.roomName(), "Rm1000");
            break;
        case Way::CloseUp:
            // Opens an inventory close-up over the map, to be closed by a click on its edge below.
            invInset->show(963, 0, 16, 512, 384);
            run(1);
            h.click(250, 380);   // its south edge closes it
            run(1);
            ASSERT_FALSE(invInset->isOpen());
            break;
        }
        EXPECT_EQ(MapRegion, 19);
        settle();
        // Waits the same 70 frames the button took to appear the first time.
        run(70);
        ASSERT_EQ(castCount("CityBt1000"), 1);
        EXPECT_EQ(castView("CityBt1000")->loop, 2);
        run(300);   // and it stays
        ASSERT_EQ(castCount("CityBt1000"), 1);
        clickView(castView("CityBt1000"));
        EXPECT_EQ(MapRegion, 8);
        settle();
        EXPECT_EQ(buttonNames(), std::vector<std::string>{"Dacha"});
        // Each way ends by leaving the map, so the next starts from another room.
        kitSwitchRoom("Rm60500");
        run(2);
    }
}

// ---------------------------------------------------------------- songs

TEST_F(WorldMapTest, SongPicksFollowThePlayCounts) {
    // A one-track list always gives its track.
    enterMap(14);
    EXPECT_EQ(mapSong.track, 1081);
    // Equal counts: the first draw wins.
    Rm1000* map = currentMap();
    MapRegion = 2;
    // Seed 7 gives a first draw; the seed is set again so pickMusic sees the very same draw.
    gameSeedRandom(7);
    const int first = gameRandom() % 4;
    gameSeedRandom(7);
    musStop(mapSong.handle);
    map->pickMusic();
    EXPECT_EQ(mapSong.track, songList(0).tracks[static_cast<size_t>(first)]);
    // That entry of list 0 now has a play count of 1 while the other three stay at 0.
    EXPECT_EQ(songPlayCount(0, first), 1);
    // A second draw played fewer times wins over a first played more.
    for (int seed = 1; seed < 200; ++seed) {
        gameSeedRandom(static_cast<uint32_t>(seed));
        const int a = gameRandom() % 4, b = gameRandom() % 4;
        if (a != first || b == first) continue;
        gameSeedRandom(static_cast<uint32_t>(seed));
        musStop(mapSong.handle);
        map->pickMusic();
        EXPECT_EQ(mapSong.track, songList(0).tracks[static_cast<size_t>(b)]);
        // One such seed is enough.
        return;
    }
    // Reached only if none of seeds 1 to 199 draws the played entry first and another second.
    ADD_FAILURE() << "no seed drew the played track first";
}

TEST_F(WorldMapTest, TheSongFadesAfterTheMapIsLeftOrStopsOnReturn) {
    enterMap(2);
    settle();
    const int song = mapSong.handle;
    kitSwitchRoom("Rm60500");
    // 60 frames after leaving, the song still holds its slot, because it is fading out.
    run(60);
    EXPECT_NE(musSongResource(song), -1);   // fading
    // By 140 frames the song is gone and no fade is left running.
    run(80);
    EXPECT_EQ(musSongResource(song), -1);
    EXPECT_EQ(runningFade, nullptr);

    enterMap(2);
    settle();
    const int second = mapSong.handle;
    kitSwitchRoom("Rm60500");
    // 30 frames after leaving, the second song is still fading, the only one playing.
    run(30);
    ASSERT_NE(runningFade, nullptr);
    EXPECT_EQ(songsPlaying().size(), 1u);
    (void)second;
    // Entering again while the fade runs stops the old song at once and ends the fade.
    enterMap(2);   // back within two seconds: the old song stops at once
    EXPECT_EQ(songsPlaying(), std::vector<int>{mapSong.track});
    EXPECT_EQ(runningFade, nullptr);
}

// A map left while its exit zoom runs (a restore picks another room): the
// exit's room is never built, nothing is left behind.
TEST_F(WorldMapTest, MapLeftDuringTheExitZoom) {
    storyFlags->set(144);
    enterMap(2);
    settle();
    // Verlow's exit zoom leads to Rm10200, as LocationButtonsTravel shows.
    clickButton("Verlow");
    run(5);
    kitSwitchRoom("Rm60500");
    // 300 frames pass after switching away, long enough for the zoom to have ended, and still the
    // exit room is never built.
    run(300);
    EXPECT_EQ(h.roomName(), "Rm60500");
}

} // namespace
