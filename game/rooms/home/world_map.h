#pragma once
// The world map "Rm1000": the hub every room returns to. The map is three
// movies ("1000.avi" .. "1002.avi"); each view of it is a frame range. A
// region shows up to four location buttons with their titles and a bottom
// panel of city buttons; which buttons show depends on story flags through
// the region variants. The map plays its own song, starts travel mails and
// is the one place the game can be saved.
//
// The data (regions, buttons, titles, songs) is in world_map_data.*; the
// room's logic here and in rm1000.cpp, the buttons' actions in
// map_buttons.cpp, the travel rules and the map's scripts in map_travel.cpp.
#include <cstdint>

#include "game/framework/game/game.h"
#include "game/framework/objects/object.h"
#include "game/framework/objects/script.h"
#include "game/framework/views/view.h"

class Timer;
class CityTriad1000;

// Words of the map, program-long (MapRegion and MapVariant are saved with
// the game and live in the framework beside the save code).
extern Room* mapRoom;            // the map room while it exists
extern int16_t mapBusy;          // 1 from a press or build until the map settles
extern int32_t mapPlayNow;       // the next build plays its settle range at once
extern int32_t homeVariant, farmVariant, langleyVariant, moscowVariant, quarterVariant, worldVariant;

// The variant rules: flags tested in order, the first match decides. Each
// also stores its word.
int computeHomeVariant();
int computeMoscowVariant();
int computeFarmVariant();
int computeLangleyVariant();
int computeQuarterVariant();
int computeWorldVariant();

// The map movie of a MapVariant ("1000.avi", "1001.avi", "1002.avi").
const char* mapMovieFile(int variant);

// Starts every map movie two ticks after it is asked for.
class MapMovieStarter : public Object {
public:
    MapMovieStarter();
    ~MapMovieStarter() override;
    void start(const char* file, Object* client, int unused, int mode, int endFlag);
    void cue() override;

private:
    const char* file_ = nullptr;
    ObjectRef<Object> client_;
    int unused_ = 0, mode_ = 0, endFlag_ = 0;
    ObjectRef<Timer> timer_;
};

struct TitleSlot {
    int position = 0;            // 0 empty, else a title position code
    ObjectRef<View> title;      // the cast owns it once it is shown
};

class Rm1000 : public Room {
public:
    Rm1000();
    ~Rm1000() override;

    void init() override;
    void cue() override;   // a map movie segment ended

    void playZoom(int first, int last);
    void buildRegion(int region);
    void clearRegion();
    void pickMusic();
    // The inventory close-up closed over the map: the region again, its
    // settle range at once, each button once.
    void refreshRegion();
    // Starts the movie of MapVariant through the starter (mode 1, end flag 0).
    void startMapMovie(Object* client);

    // What a region build leaves for the settle: a title in the first free
    // slot; the settle range (at once with mapPlayNow, else after the zoom).
    void addTitle(int position, View* title);
    void settle(int first, int last);

    bool pending = false;
    int pendingFirst = 0, pendingLast = 0;
    CityTriad1000* cityPanel = nullptr;
    TitleSlot titles[4];
    MapMovieStarter* starter = nullptr;

private:
    bool zoomStarted_ = false;   // this build has started a zoom
};

// The map room on screen, or null.
Rm1000* currentMap();

// Leaves the map: the region is cleared, the controls go off and the map
// movie plays first..last, then the room named is built and entered. The
// room is built only at the switch, so a map left another way (a restore
// during the zoom) leaves no room behind.
class MapExit1000 : public Script {
public:
    MapExit1000(int first, int last, const char* roomName);
    void enterState(int previous) override;

private:
    int first_, last_;
    const char* room_;
};

// Fades the map's song out after the map is left: two seconds later it stops
// the song; cued earlier (the map entered again) it stops it at once. It
// lives on a PermListObject so that it survives the room change.
class musicFadeOut1000 : public Script {
public:
    musicFadeOut1000(int songHandle, int fadeMs);
    ~musicFadeOut1000() override;
    void enterState(int previous) override;

    int handle;
    int fade;
    Object* holder = nullptr;
};
extern musicFadeOut1000* runningFade;   // cleared when it has stopped the song

// The travel rules of a region: at the start of its build (idle false) and
// when the map has settled (idle true).
void runTravelRules(int region, bool idle);

// The region's location buttons, built by the region build.
void mapPlaceButtons(Rm1000& map, int region, int variant);
void mapDisposeButtons();

// Scripts of the map attached by the travel rules and region 19.
Script* makeLenaCallsScript();
Script* makeMoscowPlateScript();

// The city panel: the city's name, the wing, the back button and up to two
// city buttons.
class CityTriad1000 : public Object {
public:
    CityTriad1000();
    ~CityTriad1000() override;
    void refresh();
    int cityButtonCount() const;
    // Adds a city button for `region` in the first free place.
    void addCityButton(int region);

private:
    void dropCityButtons();
    // The cast owns the views; a room change may dispose them first.
    ObjectRef<View> cityTitle_, cityName_, wing_, back_;
    ObjectRef<View> buttons_[2];
};

// Boot: the map's room row, the inventory refresh and the song for the tool host.
void worldMapBoot();
Room* makeRm1000();
