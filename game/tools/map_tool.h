#pragma once
// The map tool: the background sounds identified in the intercepted
// recording placed on a map of Russia. Each identified clue gets a toggle
// that overlays the places where that sound is heard; a click on one of
// seven cities zooms in, where the toggles pick the city's clue areas and
// the overlay picture shows where the picked clues overlap. The tool's own
// report button sends the city and place the player settles on.
//
// What the tool keeps between visits is the answer record `MapInfo`, which
// lives while the host is open. Every pointer the tool keeps to an object
// it made is a weak reference: the host deletes screen members at its own
// moments (another screen, the history, closing).
#include <array>
#include <cstdint>

#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/map_info.h"

class HintFeature;
class Sound;

// ---------------------------------------------------------------- tables

enum class MapClue : int { Aircraft, Tram, Bird, Bell, Range };
constexpr int MAP_CLUE_KINDS = 5;

struct MapClueRow {
    MapClue clue;
    int toggleLoop;        // view 625
    const char* hint;
    int overlayLoop;       // view 643, on the Russia map
    int overlayPriority;
};

// By clue kind.
constexpr MapClueRow kMapClues[MAP_CLUE_KINDS] = {
    {MapClue::Aircraft, 1, "Overlay possible locations of Jet aircraft sounds.", 2, 604},
    {MapClue::Tram, 2, "Overlay possible locations of Street Car sounds.", 1, 605},
    {MapClue::Bird, 3, "Overlay possible locations of Bird Range sounds.", 4, 601},
    {MapClue::Bell, 4, "Overlay possible locations of Church Bell sounds.", 0, 603},
    {MapClue::Range, 5, "Overlay possible locations of Armenian Range sounds.", 3, 602},
};

// The order the Russia map builds its toggles in.
constexpr MapClue kRussiaToggleOrder[MAP_CLUE_KINDS] = {MapClue::Aircraft, MapClue::Tram, MapClue::Bell,
                                                        MapClue::Range, MapClue::Bird};

enum class MapCity : int { Erevan, Duchanbe, Irkutsk, Moscow, Rostov, Novosibirsk, Petersburg };
constexpr int MAP_CITIES = 7;
constexpr int MAX_CITY_CLUES = 4;

struct MapCityRow {
    MapCity city;
    int x, y, width, height;   // the spot
    const char* spotName;
    const char* hint;
    int clueCount;
    MapClue clues[MAX_CITY_CLUES];   // the city's clue index order
    int view;                        // V: the city; V+1..V+4 its overlays
    int priority;
    int sound;
};

constexpr MapCityRow kMapCities[MAP_CITIES] = {
    {MapCity::Erevan, 13, 233, 63, 48, "ErevanSpot", "Click to zoom on Erevan map.", 4,
     {MapClue::Aircraft, MapClue::Tram, MapClue::Bell, MapClue::Range}, 725, 500, 45044},
    {MapCity::Duchanbe, 87, 312, 71, 34, "DuchSpot", "Click to zoom on Duchanbe map.", 3,
     {MapClue::Aircraft, MapClue::Bird, MapClue::Bell}, 731, 600, 45045},
    {MapCity::Irkutsk, 310, 240, 53, 35, "IrkSpot", "Click to zoom on Irkutsk map.", 2,
     {MapClue::Aircraft, MapClue::Bell}, 737, 500, 45043},
    {MapCity::Moscow, 107, 143, 69, 32, "MoscowSpot", "Click to zoom on Moscow map.", 3,
     {MapClue::Aircraft, MapClue::Tram, MapClue::Bell}, 743, 500, 45039},
    {MapCity::Rostov, 16, 180, 60, 30, "RostovSpot", "Click to zoom on Rostov map.", 3,
     {MapClue::Aircraft, MapClue::Tram, MapClue::Bell}, 755, 500, 45041},
    // The two below carry Moscow's object name, as the original data does.
    {MapCity::Novosibirsk, 225, 215, 84, 25, "MoscowSpot", "Click to zoom on Novosibirsk map.", 3,
     {MapClue::Aircraft, MapClue::Tram, MapClue::Bell}, 749, 500, 45042},
    {MapCity::Petersburg, 106, 115, 88, 26, "MoscowSpot", "Click to zoom on St. Petersburg map.", 3,
     {MapClue::Aircraft, MapClue::Tram, MapClue::Bell}, 761, 500, 45040},
};

// The order the Russia map builds its spots in.
constexpr MapCity kSpotOrder[MAP_CITIES] = {MapCity::Erevan, MapCity::Duchanbe,    MapCity::Irkutsk,
                                            MapCity::Moscow, MapCity::Rostov,      MapCity::Petersburg,
                                            MapCity::Novosibirsk};

const MapCityRow& mapCityRow(MapCity city);

// The record's field of a clue or a city.
int32_t& mapClueField(MapInfo& info, MapClue clue);
int32_t& mapZoomedField(MapInfo& info, MapCity city);

// The rank of a set of picked indexes (ascending) among all sets of its
// size drawn from 0..n-1, in lexicographic order.
int combinationRank(const int* picked, int size, int n);

// ---------------------------------------------------------------- the screen

class MapToolReportButton;
class MapToggle;

class MapTool : public ToolScreen {
public:
    MapTool();
    ~MapTool() override;
    void dispose() override;
    void saveState() override {}   // MapInfo is what lasts

    void playMapSound(int soundNumber);
    void stopMapSound();
    void buildRussiaMap();
    void clearRussiaMap();
    void zoomToCity(MapCity city);
    void clearCityMap();
    void zoomOut();
    // The overlay picture for the picked clues of the zoomed city.
    void updateZoomPicture();
    // A city toggle was flipped: its clue (by the city's index) on or off.
    void flipCityClue(int cityClueIndex);

    int32_t selectedCount = 0;
    int32_t overlayButtonCount = 0;
    int32_t citySourceCount = 0;
    std::array<int32_t, MAP_CLUE_KINDS> selectedSources{};
    Sound* mapSound = nullptr;   // owned
    ObjectRef<MapToolReportButton> ownReportButton;
    std::array<ObjectRef<ScreenHotspot>, MAP_CITIES> citySpots;   // in spot order
    ObjectRef<ScreenView> russiaMap;
    int zoomedCityView = 0;   // V of the zoomed city, 0 on the Russia map
};

// A clue's overlay toggle: a press flips cel 0 and 1 and runs the action.
class MapToggle : public ScreenView {
public:
    MapToggle(int k, MapClue clue);
    int onEvent(EventRecord* event) override;
    virtual void action() = 0;

    MapClue clue;
};

class RussiaToggle : public MapToggle {
public:
    RussiaToggle(int k, MapClue clue);
    void dispose() override;   // the overlay picture goes with it
    void action() override;

    ObjectRef<ScreenView> overlay;
};

class CityToggle : public MapToggle {
public:
    CityToggle(int k, MapClue clue, int cityClueIndex);
    void action() override;

    int cityClueIndex;
};

// A city on the Russia map: a release on it zooms in.
class CitySpot : public ScreenHotspot {
public:
    explicit CitySpot(MapCity city);
    void dispose() override;   // its hint goes with it
    int onEvent(EventRecord* event) override;

    MapCity city;
    ObjectRef<HintFeature> hint;
};

class MapZoomOutButton : public ScreenButton {
public:
    MapZoomOutButton();
    void dispose() override;   // its hint goes with it
    void action() override;

    ObjectRef<HintFeature> hint;
};

// ---------------------------------------------------------------- report

class MapToolReportButton : public ReportButton {
public:
    MapToolReportButton();
    void action() override;   // offers the zoomed cities' places, opens the form
    void cue() override;      // judges the city and place sent
};

// ---------------------------------------------------------------- tool-wide state

extern ObjectRef<MapTool> mapTool;
extern ObjectRef<ScreenView> cityPicture;
extern ObjectRef<ScreenView> zoomPicture;
extern std::array<ObjectRef<RussiaToggle>, MAP_CLUE_KINDS> russiaOverlayButtons;
extern std::array<ObjectRef<CityToggle>, MAP_CLUE_KINDS> cityOverlayButtons;
extern std::array<ObjectRef<HintFeature>, MAP_CLUE_KINDS> overlayHints;

// The open host's record, made empty when the host has none.
MapInfo* openMapInfo();

// Registers the screen and the report button, and resets the state.
void mapToolBoot();
void mapToolResetGlobals();

// Pictures, sounds, pages and flags.
constexpr int MAP_TOOL_NUMBER = 26;
constexpr int MAP_HELP_PAGE = 92750;
constexpr int VIEW_MAP_BUTTONS = 625, VIEW_MAP_BACKGROUND = 626, VIEW_RUSSIA = 643;
constexpr int RUSSIA_LOOP = 5, RUSSIA_PRIORITY = 608, AIRCRAFT_TOGGLE_PRIORITY = 602;
constexpr int MAP_X = 3, MAP_Y = 65;
constexpr int TOGGLE_X = 10, TOGGLE_STEP = 100, TOGGLE_Y = 348, TOGGLE_HINT_W = 27, TOGGLE_HINT_H = 26;
constexpr int ZOOM_PRIORITY = 650, ZOOM_OUT_PRIORITY = 660, ZOOM_OUT_X = 476, ZOOM_OUT_Y = 313;
constexpr int SOUND_RUSSIA = 45035;
constexpr int FORM_MAP_REPORT = 205;
constexpr int MAP_PLACES = 18, PLACE_ANYWHERE = 17;
constexpr int PAGE_MISSING_CLUES = 98388;
