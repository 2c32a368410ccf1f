#pragma once
// The world map's data: regions and their buttons, the buttons' titles and
// actions, the title places, the city panel and the song lists.
#include <array>
#include <cstdint>
#include <span>

// The thirty location buttons (one pointer each while shown).
enum class MapButton : uint8_t {
    None,
    Langley, Farm, Verlow, London, Embassy, StakeOut, Birdsong, Lubyanka, VilniusCenter, Kneecap,
    Tunisia, Heidelberg, RefineryShootout, Refinery, Dacha, MapFrank, IAMap, ZoneMap, WashPlayerMap,
    DCIMap, RezeMap, RurovaMap, RaduzsOffice, MaxsOffice, Bullpen, InterrogationRoom, Alley,
    EmbassyIntMap, ProcatVan, AssassinationSuite,
    Count
};
inline constexpr int MAP_BUTTON_COUNT = static_cast<int>(MapButton::Count);

using MapAction = void (*)();

struct MapButtonRow {
    MapButton button;
    const char* className;
    const char* objectName;
    const char* title;       // the title view's name; a place may name another
    int loop, cel;           // of view 1005
    MapAction act;           // a click with the plain verb
};
const MapButtonRow& mapButtonRow(MapButton button);

// A button on a region: where, its title's position code, and the title
// name or cel where the place differs from the button's own.
struct ButtonPlace {
    MapButton button = MapButton::None;
    int x = 0, y = 0;
    int position = 0;
    const char* title = nullptr;
    int cel = -1;
};

inline constexpr int NO_RANGE = -1;

// What a region (in one variant) shows. Variant -1: the region has no
// variants. The settle range is NO_RANGE where the region plays its own
// zooms (see Rm1000::buildRegion).
struct RegionLayout {
    int region;
    int variant;
    std::array<ButtonPlace, 4> places;
    int settleFirst = NO_RANGE, settleLast = NO_RANGE;
};
// The layout of a region in a variant; null when it shows nothing there.
const RegionLayout* findRegionLayout(int region, int variant);

// The map movie of a region's city and travel buttons.
int regionMovieVariant(int region);

inline constexpr int MAP_TITLE_VIEW = 1005;
struct TitlePosition {
    int x, y;
};
// Position codes 1 to 11; {0, 0} for anything else.
TitlePosition titlePosition(int code);

// The city panel.
inline constexpr int CITY_PANEL_VIEW = 1006;
inline constexpr int CITY_WING_VIEW = 1007;
inline constexpr int CITY_BUTTON_VIEW = 1008;
struct CityChoice {
    int cityCode;
    int first, second;   // target regions, 0 for none
};
CityChoice cityChoice(int region, int worldVariant);
int cityNameCel(int cityCode);
int cityButtonLoop(int targetRegion);

// The song lists and their play counts (program-long, not saved).
inline constexpr int MAP_SONG_LISTS = 11;
struct SongList {
    std::array<int, 4> tracks;
    int length;
};
const SongList& songList(int list);
int& songPlayCount(int list, int entry);
void resetSongPlayCounts();

// Location button actions (map_buttons.cpp).
namespace map_action {
void langley();
void farm();
void verlow();
void london();
void embassy();
void stakeOut();
void birdsong();
void lubyanka();
void vilniusCenter();
void kneecap();
void tunisia();
void heidelberg();
void refineryShootout();
void refinery();
void dacha();
void mapFrank();
void iaMap();
void zoneMap();
void washPlayerMap();
void dciMap();
void rezeMap();
void rurovaMap();
void raduzsOffice();
void maxsOffice();
void bullpen();
void interrogationRoom();
void alley();
void embassyIntMap();
void procatVan();
void assassinationSuite();
} // namespace map_action
