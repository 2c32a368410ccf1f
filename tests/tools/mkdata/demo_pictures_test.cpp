// The demo's placeholder buttons and views as a person reads them: every
// button the world map, the map tool and the other tools show from the
// demo, every exit arrow, box of the panel, gunman and backdrop of the
// shooting cells, the bar's, the mail page's and the office computer's
// buttons carry their title; every close-up a room opens shows its name in
// the demo; the scenes' icons and the helicopter's views say what they are
// and name no other room; the target watch's plan shows its toggles.
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/ats.h"
#include "dvelt/res/bitmap.h"
#include "dvelt/shell/playarea.h"
#include "game/action/grid_cell.h"
#include "game/action/shoot_panel.h"
#include "game/action/shoot_state.h"
#include "game/action/watch_data.h"
#include "game/framework/hypertext/mail_page.h"
#include "game/framework/interface/invent.h"
#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/dacha_logic.h"
#include "game/rooms/field/heli_rooms.h"
#include "game/rooms/home/world_map_data.h"
#include "game/tools/image_puzzles.h"
#include "tests/tools/mkdata/demo_pictures_support.h"
#include "tools/mkdata/browser_demo.h"
#include "tools/mkdata/cipher_demo.h"
#include "tools/mkdata/field_demo.h"
#include "tools/mkdata/heli_demo.h"
#include "tools/mkdata/image_demo.h"
#include "tools/mkdata/interface_demo.h"
#include "tools/mkdata/kat_demo.h"
#include "tools/mkdata/mail_page_demo.h"
#include "tools/mkdata/map_demo.h"
#include "tools/mkdata/match_demo.h"
#include "tools/mkdata/phone_demo.h"
#include "tools/mkdata/photo_demo.h"
#include "tools/mkdata/shoot_demo.h"
#include "tools/mkdata/sound_tool_demo.h"
#include "tools/mkdata/training_demo.h"
#include "tools/mkdata/watch_demo.h"
#include "tools/mkdata/world_map_demo.h"

namespace {

using demo_pictures::demoBuiltFrom;
using demo_pictures::everyCloseUp;
using demo_pictures::named;
using demo_pictures::overlap;
using quorvane::mkdata::LabelBox;

struct AtsFree {
    void operator()(AnimationSet* set) const { atsFree(set); }
};
using ParsedView = std::unique_ptr<AnimationSet, AtsFree>;

// The builder's view of that number (the first, should there be two),
// parsed; null when it has none or it does not parse.
ParsedView parsedView(const quorvane::mkdata::DataBuilder& builder, int number) {
    for (const quorvane::mkdata::ArchiveEntry& e : builder.entries())
        if (e.type == quorvane::mkdata::TYPE_VIEW && e.number == number)
            return ParsedView(atsParse(e.bytes.data(), e.bytes.size()));
    return nullptr;
}

uint16_t pixelAt(const Bitmap& cel, int x, int y) {
    const uint8_t* p = cel.pixels + static_cast<size_t>(y) * cel.bytesPerRow + static_cast<size_t>(x) * 2;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A button's cel, as the game shows it: cel -1 for every cel of the loop.
struct ButtonCel {
    const char* what;
    int view, loop, cel = -1;
};

std::vector<ButtonCel> toolButtons() {
    std::vector<ButtonCel> rows;
    auto loops = [&](const char* what, int view, std::initializer_list<int> list) {
        for (int loop : list) rows.push_back({what, view, loop});
    };
    loops("map tool zoom out and clue toggles", 625, {0, 1, 2, 3, 4, 5});
    loops("cipher type button and menus", 100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22});
    loops("kat zoom, identify, position, dock and undock", 200, {0, 1, 3, 4, 5, 6, 7});
    loops("sound tool identify, map and player", 651, {0, 2, 5, 6, 7, 8});
    loops("sound tool marks", 652, {2, 3, 4});
    loops("image tool zoom out, overlay, match, scan, combine, close", 150, {3, 4, 5, 6, 8, 9});
    loops("image tool photograph buttons", 177, {0, 1});
    for (int view : {178, 179, 180, 185, 199}) rows.push_back({"image tool photograph button", view, 0});
    loops("footage viewer", 676, {0, 1, 2});
    loops("face tool tabs, search, arrows, pages, dock", 800, {0, 1, 2, 3, 4, 5, 6, 8, 9, 13, 14, 15, 16, 17});
    loops("photo tool delete, clear, print", 700, {2, 3, 5});
    loops("shooting cell exit arrows", 615, {0, 1, 2, 3, 4, 5});
    loops("street run alert light: a fight, the player sighted", 615, {7, 8});
    loops("street run panel", 619, {0, 1, 2});
    loops("gun", 902, {0, 1, 2, 3, 4, 5, 6});
    loops("clip", 622, {0});
    loops("spare magazines", 621, {0});
    loops("life gauges", 623, {0, 1});
    loops("panel switch", 95299, {0, 1, 2});
    loops("gunman", quorvane::mkdata::SHOOT_GUNMAN_FOUR_LOOPS, {0, 1, 2, 3});
    loops("gunman", quorvane::mkdata::SHOOT_GUNMAN_THREE_LOOPS, {0, 1, 2});
    for (const action::GridTable* grid : {&action::grid95000, &action::grid95100, &action::grid95200, &action::grid95300})
        for (const action::CellRow& row : grid->cells) rows.push_back({"a cell's backdrop", row.backdrop, 0});
    loops("bar briefcase and PDA", 904, {0, 1, 2});
    loops("mail page inbox, archive, close, up, down, video close, operations", 400, {2, 3, 6, 7, 8, 9, 12});
    for (int view : {92051, 92052, 92053, 92054, 92055, 92056, 92057, 92058, 92059, 92040})
        rows.push_back({"office computer program button", view, 0});
    loops("network globe", 604, {0});
    for (int item = 0; item < MAX_INVENTORY; ++item)
        rows.push_back({"item picture", inventoryItemInfo(item).view, inventoryItemInfo(item).loop});
    // The world map: each location's title where it shows, the city panel.
    for (int b = 1; b < MAP_BUTTON_COUNT; ++b) {
        const MapButtonRow& row = mapButtonRow(static_cast<MapButton>(b));
        rows.push_back({row.title, MAP_TITLE_VIEW, row.loop, row.cel});
    }
    rows.push_back({"city panel title", CITY_PANEL_VIEW, 0, 0});
    rows.push_back({"city panel back button", CITY_WING_VIEW, 1, 0});
    for (int city : {2, 3, 4, 5, 6, 8}) {
        rows.push_back({"city name", CITY_PANEL_VIEW, 1, cityNameCel(city)});
        rows.push_back({"city button", CITY_BUTTON_VIEW, cityButtonLoop(city), 0});
    }
    return rows;
}

// A title shows as more than one colour inside the button's frame: some
// pixel there differs from the first.
bool titled(const Bitmap& cel) {
    if (cel.width <= 4 || cel.height <= 4) return false;
    const uint16_t first = pixelAt(cel, 2, 2);
    for (int y = 2; y + 2 < cel.height; ++y)
        for (int x = 2; x + 2 < cel.width; ++x)
            if (pixelAt(cel, x, y) != first) return true;
    return false;
}

TEST(DemoPictures, EveryButtonCarriesItsTitle) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    for (auto part : {mk::addWorldMapDemo, mk::addMapDemo, mk::addCipherDemo, mk::addKatDemo, mk::addSoundToolDemo,
                      mk::addImageDemo, mk::addMatchDemo, mk::addPhotoDemo, mk::addShootDemo, mk::addInterfaceDemo,
                      mk::addMailPageDemo, mk::addPhoneDemo, mk::addBrowserDemo})
        part(builder);
    std::vector<std::string> faults;
    for (const ButtonCel& row : toolButtons()) {
        const std::string where = std::string(row.what) + ": view " + std::to_string(row.view) + " loop " +
                                  std::to_string(row.loop);
        const ParsedView set = parsedView(builder, row.view);
        if (!set || row.loop >= set->animationCount) {
            faults.push_back(where + " is not in the demo");
            continue;
        }
        const Animation& loop = set->animations[row.loop];
        for (int cel = 0; cel < loop.frameCount; ++cel)
            if ((row.cel < 0 || cel == row.cel) && !titled(*loop.frames[cel]))
                faults.push_back(where + " cel " + std::to_string(cel) + " has no title");
    }
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " untitled buttons:\n" << report;
}

// A map button's title reads as a place: a capital first, no word run into
// the next ("VilniusCenter"), not the program's name for the button ("IAMap",
// "tunisia"); the buttons a region shows together read apart.
TEST(DemoPictures, MapButtonsReadAsPlaces) {
    auto readable = [](const std::string& caption) {
        if (caption.empty() || !std::isupper(static_cast<unsigned char>(caption[0]))) return false;
        if (caption.starts_with("Map") || caption.ends_with("Map")) return false;
        for (size_t i = 1; i < caption.size(); ++i)
            if (std::islower(static_cast<unsigned char>(caption[i - 1])) && std::isupper(static_cast<unsigned char>(caption[i])))
                return false;
        return true;
    };
    std::vector<std::string> faults;
    for (int b = 1; b < MAP_BUTTON_COUNT; ++b) {
        const std::string caption = quorvane::mkdata::mapButtonCaption(static_cast<MapButton>(b));
        if (!readable(caption)) faults.push_back(std::string(mapButtonRow(static_cast<MapButton>(b)).className) +
                                                 " reads \"" + caption + "\"");
    }
    std::set<const RegionLayout*> layouts;   // a region without variants gives its one for any
    for (int region = 0; region < 20; ++region)
        for (int variant = -1; variant < 8; ++variant) {
            const RegionLayout* layout = findRegionLayout(region, variant);
            if (!layout || !layouts.insert(layout).second) continue;
            std::set<std::string> captions;
            for (const ButtonPlace& place : layout->places)
                if (place.button != MapButton::None &&
                    !captions.insert(quorvane::mkdata::mapButtonCaption(place.button)).second)
                    faults.push_back("region " + std::to_string(region) + " variant " + std::to_string(variant) +
                                     " shows \"" + quorvane::mkdata::mapButtonCaption(place.button) + "\" twice");
        }
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " map buttons a person cannot read:\n" << report;
}

// The bar draws the current item on the open briefcase (the briefcase at
// 10, 400, the item at 30, 422): the briefcase's title stands clear of it, and
// the item names itself. The opening's lock pick was a bare square over the
// word "Briefcase".
TEST(DemoPictures, TheOpenBriefcaseTitleClearsTheItemOnIt) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addInterfaceDemo(builder);
    const ParsedView bar = parsedView(builder, 904), items = parsedView(builder, VIEW_INVENTORY_ITEMS);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(items, nullptr);
    ASSERT_GE(bar->animationCount, 2);
    const InventoryItemInfo& pick = inventoryItemInfo(ITEM_LOCKPICK);
    ASSERT_LT(pick.loop, items->animationCount);
    const Bitmap& open = *bar->animations[1].frames[0];
    const Bitmap& item = *items->animations[pick.loop].frames[0];
    constexpr int kItemLeft = 30 - 10, kItemTop = 422 - 400;
    ASSERT_LE(kItemLeft + item.width, open.width);
    ASSERT_LE(kItemTop + item.height, open.height);
    const uint16_t fill = pixelAt(open, 2, open.height - 3);
    int title = 0, underItem = 0;
    for (int y = 2; y + 2 < open.height; ++y)
        for (int x = 2; x + 2 < open.width; ++x) {
            if (pixelAt(open, x, y) == fill) continue;
            ++title;
            underItem += x >= kItemLeft && x < kItemLeft + item.width && y >= kItemTop && y < kItemTop + item.height;
        }
    EXPECT_GT(title, 0) << "the open briefcase names nothing";
    EXPECT_EQ(underItem, 0) << "pixels of the title under the item";
    EXPECT_TRUE(titled(item)) << "the lock pick is a bare square";
}

// The city panel's title and names stand at row 5, the map movie from row 16
// on: a cel taller than 11 rows has its foot painted over by every zoom and
// not drawn again when the map settles.
TEST(DemoPictures, TheCityPanelStripClearsTheMapMovie) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addWorldMapDemo(builder);
    const ParsedView set = parsedView(builder, CITY_PANEL_VIEW);
    ASSERT_NE(set, nullptr);
    ASSERT_GE(set->animationCount, 2);
    constexpr int kStripTop = 5, kMovieTop = 16;
    for (int loop = 0; loop < 2; ++loop)
        for (int cel = 0; cel < set->animations[loop].frameCount; ++cel)
            EXPECT_LE(kStripTop + set->animations[loop].frames[cel]->height, kMovieTop) << "loop " << loop << " cel " << cel;
}

// The mail page's window slides in from the right, a cel a step, each cel
// at its place in the slide table: every cel stays inside the play area and
// is the same window, so no dark panel runs off the right edge mid-slide.
TEST(DemoPictures, TheMailWindowSlidesInsideThePlayAreaInItsOwnColour) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addMailPageDemo(builder);
    for (int view : {403, 404, 405}) {
        const ParsedView set = parsedView(builder, view);
        ASSERT_NE(set, nullptr) << view;
        ASSERT_GE(set->animationCount, 1);
        ASSERT_EQ(set->animations[0].frameCount, 10) << view;
        const Bitmap& open = *set->animations[0].frames[9];
        const uint16_t fill = pixelAt(open, open.width / 2, open.height / 2);
        for (int cel = 0; cel < 10; ++cel) {
            const Bitmap& b = *set->animations[0].frames[cel];
            const int left = comWindowX[(view - 403) * 10 + cel] - b.hotX;
            EXPECT_LE(left + b.width, APP_PLAY_WIDTH) << "view " << view << " cel " << cel << " at x " << left;
            EXPECT_EQ(pixelAt(b, b.width / 2, b.height / 2), fill) << "view " << view << " cel " << cel;
        }
    }
}

// The target watch's plan reaches down over the overlay toggles and draws
// each lit in the cels whose overlay it shows (cel 1 both, 2 frequency, 3
// figures), and its caption stands below the rows the browser's buttons
// cover.
TEST(DemoPictures, TheWatchPlanShowsItsToggles) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addWatchDemo(builder);
    const ParsedView set = parsedView(builder, action::WATCH_PLAN_VIEW);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->animations[0].frameCount, 4);
    // The pixels of a toggle's box in a cel, screen rows to picture rows.
    auto box = [&](int cel, const action::WatchToggleBox& t) {
        const Bitmap& b = *set->animations[0].frames[cel];
        std::vector<uint16_t> pixels;
        for (int y = t.y - action::WATCH_PLAN_AT.y; y < t.y + t.height - action::WATCH_PLAN_AT.y && y < b.height; ++y)
            for (int x = t.x; x < t.x + t.width && x < b.width; ++x) pixels.push_back(pixelAt(b, x, y));
        return pixels;
    };
    struct Toggle {
        const char* name;
        action::WatchToggleBox box;
        int offCel, onCel;
    };
    for (const Toggle& t : {Toggle{"frequency", action::WATCH_FREQUENCY_TOGGLE, 3, 2},
                            Toggle{"figures", action::WATCH_FIGURES_TOGGLE, 2, 3}}) {
        const std::vector<uint16_t> off = box(t.offCel, t.box), on = box(t.onCel, t.box);
        ASSERT_EQ(off.size(), static_cast<size_t>(t.box.width * t.box.height)) << t.name << " is not on the plan";
        EXPECT_GT(std::set<uint16_t>(off.begin(), off.end()).size(), 1u) << t.name << " off is a plain strip";
        EXPECT_NE(off, on) << t.name << " looks the same on and off";
        EXPECT_EQ(on, box(1, t.box)) << t.name;
        EXPECT_EQ(off, box(0, t.box)) << t.name;
    }
    // The caption's rows: nothing but the plan's colour above the target.
    const Bitmap& cel = *set->animations[0].frames[0];
    const uint16_t fill = pixelAt(cel, 0, 0);
    for (int y = 0; y < action::WATCH_TARGET.top - action::WATCH_PLAN_AT.y; ++y)
        for (int x = 0; x < cel.width; ++x)
            ASSERT_EQ(pixelAt(cel, x, y), fill) << "something drawn under the browser's buttons at " << x << "," << y;
}

// The licence plate's details (the first lesson's answer) are found only by
// zooming to where they lie: each is marked on its part of the photograph,
// 3 pixels in from its corner (where the scanned art covers the mark), and
// the cells around the mark are left as they were.
TEST(DemoPictures, TheLicencePlateDetailsAreMarkedWhereTheyLie) {
    namespace mk = quorvane::mkdata;
    const mk::DataBuilder& builder = demoBuiltFrom({mk::addImageDemo});
    auto pixelOf = [&](int view, int x, int y) -> int {
        const ParsedView set = parsedView(builder, view);
        return set ? pixelAt(*set->animations[0].frames[0], x, y) : -1;
    };
    int marked = 0;
    for (const int* clue : plateClues())
        for (int first : {151, 351}) {
            const int part = first + clue[0], x = clue[1], y = clue[2];
            EXPECT_EQ(pixelOf(part, x + 3, y + 3), mk::IMAGE_CLUE_MARK) << "detail at " << x << "," << y << " of " << part;
            EXPECT_EQ(pixelOf(part, x + 2, y + 2), mk::imagePhotoPixel(part, x + 2, y + 2)) << part;
            ++marked;
        }
    EXPECT_EQ(marked, 16);
}

// The second lesson's answer is what the tank photographs show combined:
// the combined picture's overview carries it in the marks' colour, and no
// single photograph does.
TEST(DemoPictures, TheCombinedTankPictureSaysWhatItShows) {
    namespace mk = quorvane::mkdata;
    const mk::DataBuilder& builder = demoBuiltFrom({mk::addImageDemo});
    auto markPixels = [&](int view) {
        const ParsedView set = parsedView(builder, view);
        if (!set) return -1;
        const Bitmap& cel = *set->animations[0].frames[0];
        int count = 0;
        for (int y = 0; y < cel.height; ++y)
            for (int x = 0; x < cel.width; ++x) count += pixelAt(cel, x, y) == mk::IMAGE_CLUE_MARK;
        return count;
    };
    for (int combined : {171, 371}) EXPECT_GT(markPixels(combined), 50) << combined;
    for (int photograph : {158, 164, 358, 364}) EXPECT_EQ(markPixels(photograph), 0) << photograph;
}

// The lessons' pages say what to find, where, and what to report, in the
// words the tool and its report use: the first names the part of the
// photograph where the plate's detail lies and the report's entry its scan
// offers; the second the buttons that lay the tank photographs over each
// other (the combined picture names its finding, above).
TEST(DemoPictures, EachLessonPageSaysWhatToFindWhereAndWhatToReport) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addTrainingDemo(builder);
    mk::addImageDemo(builder);
    auto page = [&](int number) {
        for (const mk::ArchiveEntry& e : builder.entries())
            if (e.type == mk::TYPE_HTM && e.number == number) return std::string(e.bytes.begin(), e.bytes.end());
        return std::string();
    };
    // The plate form's first list, whose entry 0 the plate's detail sets.
    const std::string form = page(200), list = form.substr(form.find("IFCHOICES=\"") + 11);
    const std::string plateEntry = list.substr(0, list.find('*'));
    static const char* const kPart[] = {"", "upper left", "upper right", "lower left", "lower right", "centre"};
    const std::string plate = page(99169);
    EXPECT_NE(plate.find(kPart[plateClues()[0][0]]), std::string::npos) << plate;
    EXPECT_NE(plate.find(plateEntry), std::string::npos) << plateEntry << " in " << plate;
    const std::string tanks = page(99170);
    for (const char* button : {"Over", "Combine", "Report"}) EXPECT_NE(tanks.find(button), std::string::npos) << button;
    // What follows Send: the computer closes by itself (the last lesson goes
    // on to the map), and its lower band closes it without a report.
    for (const std::string& lesson : {plate, tanks}) EXPECT_NE(lesson.find("lower band"), std::string::npos) << lesson;
    EXPECT_NE(tanks.find("map"), std::string::npos) << tanks;
}

// The demo as written: each close-up's view names it (more than its frame and
// fill), whatever area drew it.
TEST(DemoPictures, EveryCloseUpShowsItsName) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    for (mk::DemoPart part : mk::demoParts()) part(builder);
    std::vector<std::string> faults;
    std::set<int> seen;
    for (const CloseUpTable* closeUp : everyCloseUp()) {
        if (closeUp->view <= 0 || !seen.insert(closeUp->view).second) continue;
        const std::string where = std::string(closeUp->name) + " (view " + std::to_string(closeUp->view) + ")";
        const ParsedView set = parsedView(builder, closeUp->view);
        if (!set || set->animationCount < 1 || set->animations[0].frameCount < 1) faults.push_back(where + " is not in the demo");
        else if (!titled(*set->animations[0].frames[0])) faults.push_back(where + " is a plain box");
    }
    EXPECT_GE(seen.size(), 30u);
    // The items' close-ups, opened from the held item.
    for (int index = 0; index < MAX_INVENTORY; ++index) {
        const int view = inventoryItemInfo(index).action;
        if (view <= ITEM_ACTION_NONE || view == ITEM_ACTION_PRINTED_PHOTO || view >= ITEM_ACTION_FIRST_PAGE) continue;
        const std::string where = std::string(inventoryItemInfo(index).name) + "'s close-up (view " + std::to_string(view) + ")";
        const ParsedView set = parsedView(builder, view);
        if (!set || set->animationCount < 1 || set->animations[0].frameCount < 1) faults.push_back(where + " is not in the demo");
        else if (!titled(*set->animations[0].frames[0])) faults.push_back(where + " is a plain box");
    }
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " close-ups without their name:\n" << report;
}

// The scenes' icons (the stand-off's, Grendal's, Lange's, the suite's, the
// dacha's, the watch's kill) and the helicopter's views say what they are,
// and the stand-off's four read apart: they were bare boxes of one size in
// one place.
TEST(DemoPictures, TheScenesIconsAndTheHelicoptersViewsSayWhatTheyAre) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addFieldDemo(builder);
    mk::addHeliDemo(builder);
    std::vector<std::string> faults;
    auto check = [&](int view, int loop) {
        const std::string where = "view " + std::to_string(view) + " loop " + std::to_string(loop);
        const ParsedView set = parsedView(builder, view);
        if (!set || loop >= set->animationCount || set->animations[loop].frameCount < 1) {
            faults.push_back(where + " is not in the demo");
            return;
        }
        for (int cel = 0; cel < set->animations[loop].frameCount; ++cel)
            if (!titled(*set->animations[loop].frames[cel])) faults.push_back(where + " cel " + std::to_string(cel) + " is bare");
    };
    for (int loop = 0; loop <= 7; ++loop) check(911, loop);
    for (const ViewRow& row : heliViewRows())
        if (row.view != 604 && row.view != 90020) check(row.view, 0);
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " bare boxes:\n" << report;

    // The stand-off's and Grendal's icons: where each draws its title.
    const ParsedView icons = parsedView(builder, 911);
    ASSERT_NE(icons, nullptr);
    std::set<std::vector<bool>> titles;
    for (int loop : {0, 2, 5, 7}) {
        ASSERT_LT(loop, icons->animationCount);
        const Bitmap& cel = *icons->animations[loop].frames[0];
        const uint16_t fill = pixelAt(cel, 2, cel.height - 3);
        std::vector<bool> ink;
        for (int y = 2; y + 2 < cel.height; ++y)
            for (int x = 2; x + 2 < cel.width; ++x) ink.push_back(pixelAt(cel, x, y) != fill);
        EXPECT_TRUE(titles.insert(ink).second) << "loop " << loop << " reads as another icon";
    }
}

// Rooms share the scenes' icon loops, so a title reads right in each room
// that shows its loop: none names another room. The stand-off's drop and
// pick-up read "(dacha: talk)" and "(dacha: walk out)", in a scene with no
// dacha.
TEST(DemoPictures, AnIconsTitleNamesNoOtherRoom) {
    namespace mk = quorvane::mkdata;
    struct Scene { const char* name; std::vector<const char*> words; std::set<int> loops; };
    std::set<int> dacha = {DACHA_TWO_CLICK_LOOP};
    for (int n = 1; n <= DACHA_SCREENS; ++n)
        for (const DachaChoice& c : dachaScreen(n).choices)
            if (c.kind == DachaChoiceKind::Icon || c.kind == DachaChoiceKind::Later ||
                c.kind == DachaChoiceKind::TwoClick)
                dacha.insert(c.loop);
    const Scene scenes[] = {
        {"the stand-off", {"stand-off", "standoff", "confront"}, {0, 2, 5, 7}},
        {"the dacha", {"dacha"}, dacha},
        {"Lange's apartment", {"Lange", "apartment"}, {1}},
        {"the suite", {"suite"}, {1}},
        {"the target watch", {"watch"}, {1}},
    };
    const std::span<const char* const> titles = mk::sceneIconTitles();
    auto names = [](std::string title, std::string word) {
        for (std::string* s : {&title, &word})
            std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
        return title.find(word) != std::string::npos;
    };
    for (const Scene& shown : scenes)
        for (int loop : shown.loops) {
            ASSERT_LT(static_cast<size_t>(loop), titles.size()) << shown.name;
            for (const Scene& other : scenes)
                for (const char* word : other.words) {
                    if (&other == &shown) continue;
                    EXPECT_FALSE(names(titles[static_cast<size_t>(loop)], word))
                        << "loop " << loop << " \"" << titles[static_cast<size_t>(loop)] << "\", seen in "
                        << shown.name << ", names " << other.name;
                }
        }
}

// The street runs' panel animation stands over the mini-map's top row and
// the panel switch, above both: its demo box is drawn clear of every
// marker's place (the player's at each side of a cell's point, the gunmen's,
// the goals') and of the switch. It hid the player's marker in 95301.
TEST(DemoPictures, ThePanelAnimationLeavesTheMiniMapAndTheSwitchInSight) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addShootDemo(builder);
    const ParsedView panel = parsedView(builder, 619), markers = parsedView(builder, 615),
                     goals = parsedView(builder, 95199), panelSwitch = parsedView(builder, 95299);
    ASSERT_TRUE(panel && markers && goals && panelSwitch);
    ASSERT_GE(markers->animationCount, 12);
    ASSERT_GE(goals->animationCount, 2);
    std::vector<LabelBox> shown;   // what must stay in sight, where the game draws it
    auto place = [&](const std::string& what, int x, int y, const Bitmap& cel) {
        shown.push_back({what, x - cel.hotX, y - cel.hotY, cel.width, cel.height});
    };
    for (size_t c = 0; c < action::cellMapXY.size(); ++c) {
        const action::MapPoint p = action::cellMapXY[c];
        for (int loop : {10, 11}) place("gunmen at cell " + std::to_string(c), p.x, p.y, *markers->animations[loop].frames[0]);
        for (int dx : {-2, 0, 2}) place("the player at cell " + std::to_string(c), p.x + dx, p.y - 2, *markers->animations[9].frames[0]);
        place("a goal at cell " + std::to_string(c), p.x, p.y, *goals->animations[1].frames[0]);
    }
    for (int loop = 0; loop < panelSwitch->animationCount; ++loop)
        for (int cel = 0; cel < panelSwitch->animations[loop].frameCount; ++cel)
            place("the switch", action::PANEL_SWITCH_AT.x, action::PANEL_SWITCH_AT.y, *panelSwitch->animations[loop].frames[cel]);
    for (int loop = 0; loop < panel->animationCount; ++loop)
        for (int cel = 0; cel < panel->animations[loop].frameCount; ++cel) {
            const Bitmap& b = *panel->animations[loop].frames[cel];
            const LabelBox box{"panel", action::PANEL_ANIMATION_AT.x - b.hotX, action::PANEL_ANIMATION_AT.y - b.hotY, b.width,
                               b.height};
            EXPECT_TRUE(box.x >= 0 && box.y >= 375 && box.x + box.w <= 512 && box.y + box.h <= 480)
                << "loop " << loop << " cel " << cel << " off the strip: " << named(box);
            for (const LabelBox& s : shown)
                EXPECT_FALSE(overlap(box, s)) << "loop " << loop << " cel " << cel << " hides " << s.text;
        }
}

} // namespace
