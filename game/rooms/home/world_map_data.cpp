/*
 * Holds the world map's constant tables and the lookups the map room reads them through: buttons
 * by MapButton, region layouts by region and variant, title places by position code, the city
 * panel's choices, and the song lists. Every lookup guards its index and falls back to row 0, a
 * null layout, or a default cel or loop, so a bad code never reads past a table. Only the song
 * play counts change; they last for the program and go back to zero through resetSongPlayCounts.
 */
#include "game/rooms/home/world_map_data.h"

namespace {

using B = MapButton;
namespace act = map_action;

// The thirty buttons, in MapButton order.
constexpr MapButtonRow kButtons[] = {
    {B::None, "", "", "", 0, 0, nullptr},
    {B::Langley, "Langley", "Langley", "LangleyTitle", 1, 0, act::langley},
    {B::Farm, "Farm", "Farm", "FarmTitle", 1, 1, act::farm},
    {B::Verlow, "Verlow", "Verlow", "VerlowHouseTitle", 1, 2, act::verlow},
    {B::London, "London", "London", "LondonTitle", 0, 0, act::london},
    {B::Embassy, "Embassy", "Embassy", "EmbassyMapTitle", 2, 4, act::embassy},
    {B::StakeOut, "StakeOut", "StakeOut", "theStakeOutTitle", 2, 3, act::stakeOut},
    {B::Birdsong, "Birdsong", "Birdsong", "BirdsongMapTitle", 2, 1, act::birdsong},
    {B::Lubyanka, "Lubyanka", "Lubyanka", "LubyankaMapTitle", 2, 6, act::lubyanka},
    {B::VilniusCenter, "VilniusCenter", "VilniusCenter", "theVilniusCenterTitle", 2, 5, act::vilniusCenter},
    {B::Kneecap, "Kneecap", "Kneecap", "KneecapsMapTitle", 2, 2, act::kneecap},
    {B::Tunisia, "tunisia", "tunisia", "tunisiaMapTitle", 0, 1, act::tunisia},
    {B::Heidelberg, "Heidelberg", "Heidelberg", "heidelbergMapTitle", 0, 3, act::heidelberg},
    {B::RefineryShootout, "RefineryShootout", "Refinery", "RefineryMapTitle", 3, 1, act::refineryShootout},
    {B::Refinery, "Refinery", "Refinery", "RefineryMapTitle", 3, 0, act::refinery},
    {B::Dacha, "Dacha", "Dacha", "DachaMapTitle", 0, 2, act::dacha},
    {B::MapFrank, "MapFrank", "MapFrank", "MapFrankTitle", 5, 2, act::mapFrank},
    {B::IAMap, "IAMap", "IAMap", "IAMapTitle", 5, 0, act::iaMap},
    {B::ZoneMap, "ZoneMap", "ZoneMap", "ZoneMapTitle", 5, 1, act::zoneMap},
    {B::WashPlayerMap, "WashPlayerMap", "WashPlayerMap", "WashPlayerMapTitle", 4, 0, act::washPlayerMap},
    {B::DCIMap, "DCIMap", "DCIMap", "DCIMapTitle", 4, 3, act::dciMap},
    {B::RezeMap, "RezeMap", "RezeMap", "RezeMapTitle", 4, 1, act::rezeMap},
    {B::RurovaMap, "RurovaMap", "RurovaMap", "RurovaMapTitle", 4, 2, act::rurovaMap},
    {B::RaduzsOffice, "RaduzsOffice", "Raduz's Office", "theRaduzOfficeMapTitle", 6, 6, act::raduzsOffice},
    {B::MaxsOffice, "MaxsOffice", "Max's Office", "theMaxOfficeMapTitle", 6, 2, act::maxsOffice},
    {B::Bullpen, "Bullpen", "Bullpen", "theBullpenMapTitle", 6, 1, act::bullpen},
    {B::InterrogationRoom, "InterrogationRoom", "Interrogation Room", "theInterrogationMapTitle", 6, 4,
     act::interrogationRoom},
    {B::Alley, "Alley", "Alley", "theAlleyMapTitle", 6, 0, act::alley},
    {B::EmbassyIntMap, "EmbassyIntMap", "EmbassyIntMap", "theEmbassyIntTitle", 6, 3, act::embassyIntMap},
    {B::ProcatVan, "ProcatVan", "Procat Van", "ProcatVanMapTitle", 6, 5, act::procatVan},
    {B::AssassinationSuite, "AssassinationSuite", "Assassination Suite", "theAssSuiteMapTitle", 2, 0,
     act::assassinationSuite},
};
// mapButtonRow indexes this table by the enum value, so row order must follow MapButton exactly;
// the assert catches a row added or dropped without the enum (31 rows: None plus thirty).
static_assert(sizeof kButtons / sizeof kButtons[0] == MAP_BUTTON_COUNT);

// Regions 3, 6 and 8 show their button by flags; their "variant" here is
// that choice (Rm1000::buildRegion): 3 London 0 / none 1; 6 Heidelberg
// without flag 40 0, with it 1, none 2; 8 Dacha 0 / none 1.
constexpr RegionLayout kRegions[] = {
    {2, 0, {{{B::Langley, 32, 148, 1}}}, 0, 14},
    {2, 1, {{{B::Farm, 320, 148, 2}}}, 75, 89},
    {2, 2, {{{B::Verlow, 320, 148, 2}, {B::Langley, 32, 148, 1}}}, 210, 224},
    {3, 0, {{{B::London, 52, 38, 7}}}},
    {4, 0, {{{B::Embassy, 32, 148, 1}, {B::StakeOut, 320, 148, 2}}}, 330, 344},
    {4, 1, {{{B::Birdsong, 176, 38, 3}, {B::Embassy, 32, 227, 4}, {B::Lubyanka, 320, 227, 5}}}, 210, 224},
    {4, 2, {{{B::Embassy, 32, 148, 1}, {B::Birdsong, 320, 148, 2}}}, 120, 134},
    {4, 3, {{{B::Embassy, 32, 148, 1}, {B::VilniusCenter, 320, 148, 2}}}, 45, 59},
    {4, 5, {{{B::Embassy, 32, 148, 1}}}, 0, 14},
    {4, 6, {{{B::Embassy, 32, 148, 1}, {B::Kneecap, 320, 148, 2}}}, 375, 389},
    {4, 7, {{{B::Embassy, 32, 148, 1}, {B::Lubyanka, 320, 148, 2}}}, 455, 469},
    {5, -1, {{{B::Tunisia, 320, 227, 11}}}},
    {6, 0, {{{B::Heidelberg, 320, 227, 11}}}},
    {6, 1, {{{B::Heidelberg, 320, 227, 11, nullptr, 4}}}},
    {7, -1, {{{B::RefineryShootout, 320, 148, 2}, {B::Refinery, 32, 148, 1}}}},
    {8, 0, {{{B::Dacha, 32, 227, 9}}}},
    {9, 0, {{{B::MapFrank, 176, 38, 3}}}, 765, 779},
    {9, 1, {{{B::IAMap, 320, 227, 5}}}, 810, 824},
    {9, 2, {{{B::ZoneMap, 32, 227, 4}}}, 855, 869},
    {10, 0, {{{B::WashPlayerMap, 52, 38, 6}}}, 675, 689},
    {10, 1, {{{B::WashPlayerMap, 52, 38, 6}, {B::DCIMap, 320, 227, 10}}}, 525, 539},
    {10, 2, {{{B::WashPlayerMap, 52, 38, 6}, {B::DCIMap, 320, 227, 10}}}, 720, 734},
    {10, 3, {{{B::RezeMap, 32, 227, 4}, {B::RurovaMap, 320, 227, 5}, {B::WashPlayerMap, 176, 38, 3}}}, 570, 584},
    {12, -1,
     {{{B::RaduzsOffice, 300, 38, 8},
       {B::MaxsOffice, 52, 38, 6, "theMaxOfficeMapTitle"},
       {B::Bullpen, 32, 227, 9},
       {B::InterrogationRoom, 320, 227, 10}}}},
    {13, 0, {{{B::Alley, 32, 148, 1, "theAlleyMapTitle"}, {B::EmbassyIntMap, 320, 148, 2}}}, 700, 714},
    {13, 1, {{{B::Alley, 32, 148, 1, "AlleyMapTitle"}, {B::MaxsOffice, 320, 148, 2, "MaxOfficeMapTitle"}}}, 655, 669},
    {13, 2, {{{B::ProcatVan, 32, 148, 1}, {B::EmbassyIntMap, 320, 148, 2}}}, 805, 819},
    {14, -1, {{{B::AssassinationSuite, 320, 227, 10}}}},
};

// Indexed directly by position code, so the table needs twelve rows; row 0 is the fallback
// titlePosition gives for codes outside 1-11. Codes 4 and 9 share (32, 347), as do 5 and 10 at
// (320, 347).
constexpr TitlePosition kTitlePositions[] = {
    {0, 0},     {32, 268}, {320, 268}, {176, 158}, {32, 347}, {320, 347},
    {52, 158},  {32, 158}, {300, 158}, {32, 347},  {320, 347}, {332, 347},
};

// Each list holds up to four tracks and how many of them count; entries past the length stay zero.
// A list may repeat a track (list 1). List 10 repeats list 7's track but keeps its own play
// counts, because counts go by list and entry, not by track.
constexpr SongList kSongs[MAP_SONG_LISTS] = {
    {{1001, 1002, 1003, 1004}, 4},   // home, the Farm, Langley
    {{1500, 1500, 1501, 1501}, 4},   // Moscow, Tunisia, the plate scene
    {{1021, 1022, 1023, 1024}, 4},   // embassy, quarter variant 0
    {{1040}, 1},                     // embassy, quarter variant 1
    {{1080}, 1},                     // embassy, quarter variant 2
    {{1031, 1032, 1033, 1034}, 4},   // region 16
    {{1050}, 1},                     // London
    {{1060}, 1},                     // Heidelberg before the talk, or after the plot
    {{1070}, 1},                     // Heidelberg during the talk; the refinery
    {{1081}, 1},                     // the Assassination Suite
    {{1060}, 1},                     // the Dacha (counts apart from list 7)
};

// One count per list entry, in the same shape as kSongs; only resetSongPlayCounts zeroes them.
int playCounts[MAP_SONG_LISTS][4] = {};

// City buttons of the home and Moscow panels by worldVariant 0-6.
constexpr int kHomeFirst[7] = {0, 0, 8, 4, 4, 4, 4};
// Variants 0 and 1 give neither panel a first button. From variant 3 on, the Moscow panel's first
// button targets region 2 where the home panel's targets region 4.
constexpr int kMoscowFirst[7] = {0, 0, 8, 2, 2, 2, 2};
// The second button's target, shared by the home and Moscow panels; 0 means no button, so variants
// 0 to 3 show at most one city button.
constexpr int kSecond[7] = {0, 0, 0, 0, 3, 6, 5};

// Any worldVariant outside 0-6, -1 included, reads as 0, which means no button.
int byWorld(const int (&table)[7], int variant) { return variant >= 0 && variant < 7 ? table[variant] : 0; }

} // namespace

// An out-of-range button falls back to the None row, whose names are empty and whose action is
// null.
const MapButtonRow& mapButtonRow(MapButton button) {
    const int index = static_cast<int>(button);
    return kButtons[index >= 0 && index < MAP_BUTTON_COUNT ? index : 0];
}

// Returns the first row in table order whose region matches and whose variant is -1 or equal. For
// example, (4, 1) gives the Birdsong, Embassy and Lubyanka row settling on 210-224, and (5,
// anything) gives the lone Tunisia row. A pair with no row, such as (3, 1), (6, 2), (8, 1) or (4,
// 4), gives null. Rows that list no settle range keep NO_RANGE from the struct defaults.
const RegionLayout* findRegionLayout(int region, int variant) {
    for (const RegionLayout& row : kRegions)
        if (row.region == region && (row.variant == -1 || row.variant == variant)) return &row;
    return nullptr;
}

// Regions 2, 3, 9 and 10 give 0; regions 4, 12 and 13 give 1; every other region, unknown ones
// included, gives 2.
int regionMovieVariant(int region) {
    switch (region) {
    case 2: case 3: case 9: case 10: return 0;
    case 4: case 12: case 13: return 1;
    default: return 2;
    }
}

TitlePosition titlePosition(int code) {
    return code >= 1 && code <= 11 ? kTitlePositions[code] : kTitlePositions[0];
}

// Several regions share one city code: 2 for regions 2, 9, 10 and 11, and 4 for regions 4 and 12
// to 18. For example, region 9 with worldVariant 4 gives city 2, first kHomeFirst[4] = 4 and
// second kSecond[4] = 3. Regions 3, 5, 6 and 7 ignore worldVariant and always target regions 2 and
// 4.
CityChoice cityChoice(int region, int world) {
    switch (region) {
    case 2: case 9: case 10: case 11: return {2, byWorld(kHomeFirst, world), byWorld(kSecond, world)};
    case 3: return {3, 2, 4};
    case 4: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
        return {4, byWorld(kMoscowFirst, world), byWorld(kSecond, world)};
    case 5: return {5, 2, 4};
    case 6: case 7: return {6, 2, 4};
    default: return {region, 0, 0};   // 8, 19: no city buttons
    }
}

// Code 4, like any code not listed, takes cel 3.
int cityNameCel(int cityCode) {
    switch (cityCode) {
    case 2: return 5;
    case 3: return 4;
    case 5: return 0;
    case 6: return 1;
    case 8: return 2;
    default: return 3;
    }
}

// Target region 4, like any region not listed, takes loop 4.
int cityButtonLoop(int targetRegion) {
    switch (targetRegion) {
    case 2: return 6;
    case 3: return 5;
    case 5: return 0;
    case 6: return 1;
    case 8: return 2;
    default: return 4;
    }
}

// A list outside 0-10 reads list 0.
const SongList& songList(int list) { return kSongs[list >= 0 && list < MAP_SONG_LISTS ? list : 0]; }

// Returns a reference so the caller can read and raise the count in place. A bad list and a bad
// entry are each replaced by 0 on their own, so (3, 7) reaches list 3's first count and (12, 2)
// reaches list 0's third.
int& songPlayCount(int list, int entry) {
    if (list < 0 || list >= MAP_SONG_LISTS) list = 0;
    if (entry < 0 || entry >= 4) entry = 0;
    return playCounts[list][entry];
}

// Zeroes all 44 counts (11 lists of 4).
void resetSongPlayCounts() {
    for (auto& list : playCounts)
        for (int& count : list) count = 0;
}
