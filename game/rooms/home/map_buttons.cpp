// The map's buttons: the thirty location buttons (their table is in
// world_map_data.cpp), and the city panel with its back and city buttons.
#include "dvelt/gfx/cursor.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/world_map.h"
#include "game/rooms/home/world_map_data.h"

namespace {

// Every location button gets this same 160 by 150 rectangle; only its top-left corner comes from
// the region layout.
constexpr int kButtonWidth = 160, kButtonHeight = 150;

// Only the plain verb counts as a click. Every other verb makes actOnVerb return 0, so the event
// is not consumed.
bool plainClick(int verb) { return verb == VERB_NORMAL; }

// A location button: a rectangle over the map movie. It carries no verbs,
// so it has no hotspot record and no hover cursor; a click reaches it
// through Feature::onEvent with the user's verb.
class LocationButton : public Feature {
public:
    // The row is held by reference, not copied, so the row passed in must stay alive as long as
    // the button does.
    LocationButton(const MapButtonRow& row, int x, int y) : row_(row) {
        name = row.objectName;
        setRect(x, y, kButtonWidth, kButtonHeight);
    }
    // Returns 1 when the click is taken and 0 to let it pass. mapBusy is raised before the row's
    // action runs, so the travel rules that need an idle map hold off while the action's zoom or
    // room switch is under way. A row with no action still marks the map busy and consumes the
    // click.
    int actOnVerb(int verb) override {
        // A held item or the gun does nothing here.
        if (!plainClick(verb) || heldItemVerb != 0) return 0;
        mapBusy = 1;
        if (row_.act) row_.act();
        return 1;
    }

private:
    const MapButtonRow& row_;
};

// One slot per MapButton value, indexed by the enum's integer. mapPlaceButtons fills a slot and
// mapDisposeButtons empties it.
ObjectRef<LocationButton> buttons[MAP_BUTTON_COUNT];

// May return null when no map room is current, so every helper below checks it before use.
Rm1000* map() { return currentMap(); }

// The client is cleared before the movie is stopped, so no script stays attached to a stopped
// movie.
void stopMapMovie() {
    if (!gameMovie) return;
    gameMovie->client = nullptr;
    gameMovie->stop();
}

// A handle of -1 means no song is playing. Resetting it keeps a second call from stopping an old
// handle.
void stopMapSong() {
    if (mapSong.handle != -1) musStop(mapSong.handle);
    mapSong.handle = -1;
}

// Enter a room directly: no zoom.
void enterDirectly(const char* room) {
    // The region is cleared, the movie stopped and the wait cursor shown before the switch; unlike
    // leaveThrough, nothing waits for a frame range.
    if (Rm1000* m = map()) m->clearRegion();
    stopMapMovie();
    curUseSystemCursor(CUR_WAIT);
    kitSwitchRoom(room);
}

// Leave through the map's exit: the zoom first, then the room.
void leaveThrough(int first, int last, const char* room) {
    // MapExit1000 plays frames first to last as the zoom and then switches to room. With no map
    // current, no exit is attached and the click changes nothing more.
    if (Rm1000* m = map()) m->attachScript(new MapExit1000(first, last, room));
}

// Rebuilds the map in place at another region, with no room switch. MapRegion is not written here.
void rebuild(int region) {
    if (Rm1000* m = map()) {
        m->clearRegion();
        m->buildRegion(region);
    }
}

// The map movie a button travels with.
void useMapVariant(int variant) {
    // The song is stopped and picked again only when the variant changes; for example,
    // useMapVariant(2) with variant 2 already current just stops the movie.
    if (MapVariant != variant) {
        MapVariant = static_cast<int16_t>(variant);
        stopMapSong();
        if (Rm1000* m = map()) m->pickMusic();
    }
    stopMapMovie();
}

} // namespace

// The layout is looked up by region and variant; an unknown pair places nothing. A button already
// in its slot is disposed and replaced, so placing a region twice still leaves one button per
// slot.
void mapPlaceButtons(Rm1000& room, int region, int variant) {
    const RegionLayout* layout = findRegionLayout(region, variant);
    if (!layout) return;
    for (const ButtonPlace& place : layout->places) {
        // None ends the list, so entries after it are never read.
        if (place.button == MapButton::None) break;
        const MapButtonRow& row = mapButtonRow(place.button);
        const int index = static_cast<int>(place.button);
        if (LocationButton* old = buttons[index].get()) old->dispose();
        buttons[index] = new LocationButton(row, place.x, place.y);
        auto* title = new View;
        // A title given by the place overrides the row's title.
        title->name = place.title ? place.title : row.title;
        title->setView(MAP_TITLE_VIEW);
        title->loop = row.loop;
        // A negative cel means the row's cel is used: place.cel -1 with row.cel 3 gives cel 3.
        title->cel = place.cel >= 0 ? place.cel : row.cel;
        // The title view is handed to the room at the place's position; this table keeps no
        // pointer to it.
        room.addTitle(place.position, title);
    }
}

// Empty slots are skipped, and every slot ends up null.
void mapDisposeButtons() {
    for (auto& button : buttons) {
        if (LocationButton* b = button.get()) b->dispose();
        button = nullptr;
    }
}

// ---------------------------------------------------------------- actions

namespace map_action {

// These two only rebuild the map, at regions 10 and 9. MapRegion keeps its old value, and the back
// button reads that value later.
void langley() { rebuild(10); }
void farm() { rebuild(9); }
void verlow() { leaveThrough(225, 264, "Rm10200"); }
// MapRegion and the movie variant are set before the zoom is attached. The region is cleared again
// by the exit script's first state.
void london() {
    if (Rm1000* m = map()) m->clearRegion();
    MapRegion = 3;
    useMapVariant(0);
    curUseSystemCursor(CUR_WAIT);
    leaveThrough(1065, 1094, "Rm1090");
}
void embassy() { rebuild(13); }
void stakeOut() { enterDirectly("Rm50000"); }
// Each Moscow variant has its own zoom frames. For a variant other than 1 or 2, no exit is
// attached.
void birdsong() {
    if (moscowVariant == 1) leaveThrough(225, 269, "Rm56000");
    else if (moscowVariant == 2) leaveThrough(135, 179, "Rm56000");
}
// Variant 1 uses frames 300–329; any other variant uses 500–529.
void lubyanka() {
    if (moscowVariant == 1) leaveThrough(300, 329, "Rm48000");
    else leaveThrough(500, 529, "Rm48000");
}
// Only variant 3 leaves from here.
void vilniusCenter() {
    if (moscowVariant == 3) leaveThrough(90, 119, "Rm53000");
}
void kneecap() { leaveThrough(390, 424, "Rm37000"); }
void tunisia() {
    useMapVariant(2);
    enterDirectly("Rm1070");
    // After the switch: the map and this button are gone (their deletion
    // waits for the end of the tick), and Rm1070's init has run.
    MapRegion = 19;
}
// Once the hotel talk has begun, the map is rebuilt at region 7 instead of entering a room.
// MapRegion is not written, and the back button maps 7 to 6.
void heidelberg() {
    if (flagOn(FLAG_HOTEL_TALK_BEGUN)) {
        if (Rm1000* m = map()) m->clearRegion();
        curUseSystemCursor(CUR_WAIT);
        if (Rm1000* m = map()) m->buildRegion(7);
    } else {
        enterDirectly("Rm69000");
    }
}
// The flag is set at the click, while the room switch waits for the zoom to end.
void refineryShootout() {
    storyFlags->set(FLAG_SEQUENCE_STARTING);
    leaveThrough(1090, 1119, "95218");
}
void refinery() { enterDirectly("Rm1075"); }
void dacha() {
    useMapVariant(2);
    leaveThrough(1245, 1274, "Rm79000");
}
void mapFrank() { enterDirectly("Rm2001"); }
void iaMap() { leaveThrough(825, 854, "Rm5000"); }
void zoneMap() { leaveThrough(870, 899, "Rm7000"); }
void washPlayerMap() {
    // Zoom frames per langleyVariant; for example, variant 2 plays 735–764. Values outside 0..3
    // attach nothing.
    constexpr int kRanges[4][2] = {{690, 719}, {540, 569}, {735, 764}, {615, 644}};
    if (langleyVariant < 0 || langleyVariant > 3) return;
    leaveThrough(kRanges[langleyVariant][0], kRanges[langleyVariant][1], "Rm24000");
}
void dciMap() {
    // Cleared before the switch, so the entered room already sees it at 0.
    mapEnterBlank = 0;
    enterDirectly("Rm18000");
}
void rezeMap() {
    if (flagOn(FLAG_URGENT_MEETING_DUE)) leaveThrough(990, 1019, "Rm26000");
    else leaveThrough(585, 614, "Rm26000");
}
void rurovaMap() {
    if (flagOn(FLAG_URGENT_MEETING_DUE)) leaveThrough(1050, 1079, "Rm27000");
    else leaveThrough(645, 674, "Rm27000");
}
void raduzsOffice() { leaveThrough(1000, 1029, "Rm35000"); }
void maxsOffice() {
    // In region 12 this zooms to Rm36000; in any other region it enters Rm35700 directly.
    if (MapRegion == 12) leaveThrough(970, 999, "Rm36000");
    else enterDirectly("Rm35700");
}
void bullpen() { leaveThrough(910, 939, "Rm25000"); }
void interrogationRoom() { leaveThrough(940, 969, "Rm23000"); }
void alley() {
    // The wait cursor is shown before the zoom starts. quarterVariant 0 uses frames 745–774, and
    // any other value uses 670–699.
    curUseSystemCursor(CUR_WAIT);
    if (quarterVariant != 0) leaveThrough(670, 699, "Rm32000");
    else leaveThrough(745, 774, "Rm32000");
}
void embassyIntMap() {
    // The cases are tried in order. The first entry with the story marks itself and enters the
    // room. After that, once FLAG_YING_TAKEN is on, the map is rebuilt at region 12 instead.
    // Otherwise the room is entered.
    if (flagOn(FLAG_YING_STORY) && !flagOn(FLAG_EMBASSY_ENTERED_WITH_STORY)) {
        storyFlags->set(FLAG_EMBASSY_ENTERED_WITH_STORY);
        enterDirectly("Rm36000");
        MapRegion = 12;
    } else if (flagOn(FLAG_YING_TAKEN)) {
        if (Rm1000* m = map()) m->clearRegion();
        curUseSystemCursor(CUR_WAIT);
        MapRegion = 12;
        if (Rm1000* m = map()) m->buildRegion(12);
    } else {
        enterDirectly("Rm36000");
        MapRegion = 12;
    }
    // This is checked after whichever branch ran. It clears the same two flags the back button
    // clears when it leaves region 13.
    if (flagOn(FLAG_QUARTER_SUITE_VIEW)) {
        storyFlags->clear(FLAG_SUITE_TRIP);
        storyFlags->clear(FLAG_DRAWER_EMPTIED);
    }
}
void procatVan() {
    // Cleared at the click, before the zoom plays.
    storyFlags->clear(FLAG_QUARTER_SUITE_VIEW);
    leaveThrough(850, 879, "Rm38000");
}
void assassinationSuite() {
    // The suite flag, region 14 and variant 2 are all set before the switch. enterDirectly then
    // clears the region a second time.
    storyFlags->set(FLAG_SUITE_TRIP);
    if (Rm1000* m = map()) m->clearRegion();
    MapRegion = 14;
    useMapVariant(2);
    enterDirectly("Rm96000");
}

} // namespace map_action

// ---------------------------------------------------------------- city panel

namespace {

// Slot 0 sits at x 120 and slot 1 at x 296, both at y 403.
constexpr int kCityButtonX[2] = {120, 296};
constexpr int kCityButtonY = 403;

// The panel's back button: one level up.
class BackBt1000 : public View {
public:
    BackBt1000() { name = "BackBt1000"; }
    // Goes one level up: 7 becomes 6, 9 or 10 becomes 2, 12 becomes 13, and 13 becomes 4. Any
    // other region is rebuilt as itself. Controls are turned off and mapPlayNow is raised before
    // the rebuild.
    int actOnVerb(int verb) override {
        if (!plainClick(verb)) return 0;
        Rm1000* m = map();
        // With no map, the click is still consumed but nothing changes.
        if (!m) return 1;
        m->clearRegion();
        mapBusy = 1;
        curUseSystemCursor(CUR_WAIT);
        if (currentUser) currentUser->setControls(0);
        mapPlayNow = 1;
        int region = MapRegion;
        switch (region) {
        case 7: region = 6; break;
        case 9: case 10: region = 2; break;
        case 12: region = 13; break;
        case 13:
            region = 4;
            if (flagOn(FLAG_QUARTER_SUITE_VIEW)) {
                storyFlags->clear(FLAG_SUITE_TRIP);
                storyFlags->clear(FLAG_DRAWER_EMPTIED);
            }
            break;
        default: break;
        }
        MapRegion = static_cast<int16_t>(region);
        m->buildRegion(region);
        return 1;
    }
};

// A city button: to another region's map.
class CityBt1000 : public View {
public:
    explicit CityBt1000(int targetRegion) : target(targetRegion) { name = "CityBt1000"; }
    // The movie and song are swapped only when the target region uses a different movie variant.
    // In that case MapRegion is set to the target before pickMusic runs. When the variant is the
    // same, MapRegion is not written here.
    int actOnVerb(int verb) override {
        if (!plainClick(verb)) return 0;
        Rm1000* m = map();
        if (!m) return 1;
        m->clearRegion();
        const int variant = regionMovieVariant(target);
        if (MapVariant != variant) {
            stopMapMovie();
            MapVariant = static_cast<int16_t>(variant);
            stopMapSong();
            MapRegion = static_cast<int16_t>(target);
            m->pickMusic();
        }
        mapBusy = 1;
        curUseSystemCursor(CUR_WAIT);
        if (currentUser) currentUser->setControls(0);
        mapPlayNow = 1;
        m->buildRegion(target);
        return 1;
    }
    // The region this button builds, fixed at construction.
    int target;
};

// The view is named and given its view, loop and cel before init places it at x, y. The same
// pointer is returned.
View* panelView(View* view, const char* viewName, int number, int loop, int cel, int x, int y) {
    view->name = viewName;
    view->setView(number);
    view->loop = loop;
    view->cel = cel;
    view->init(x, y);
    return view;
}

} // namespace

// The four fixed parts are made once. City buttons come and go through refresh.
CityTriad1000::CityTriad1000() {
    name = "CityTriad1000";
    cityTitle_ = panelView(new View, "CityTitle", CITY_PANEL_VIEW, 0, 0, 64, 5);
    cityName_ = panelView(new View, "City name", CITY_PANEL_VIEW, 1, 0, 209, 5);
    wing_ = panelView(new View, "WingThing", CITY_WING_VIEW, 0, 0, 78, 400);
    back_ = panelView(new BackBt1000, "BackBt1000", CITY_WING_VIEW, 1, 0, 242, 400);
}

CityTriad1000::~CityTriad1000() {
    // City buttons are dropped first, then the four parts; any part that is null is skipped.
    dropCityButtons();
    for (View* view : {cityTitle_.get(), cityName_.get(), wing_.get(), back_.get()})
        if (view) view->dispose();
}

void CityTriad1000::dropCityButtons() {
    for (auto& button : buttons_) {
        if (View* b = button.get()) b->dispose();
        button = nullptr;
    }
}

// Counts the live slots, so the result is 0, 1 or 2.
int CityTriad1000::cityButtonCount() const {
    int count = 0;
    for (const auto& button : buttons_) count += button.get() ? 1 : 0;
    return count;
}

// Fills the first empty slot. If slot 0 is taken, the button goes to x 296. With both slots full,
// the call adds nothing.
void CityTriad1000::addCityButton(int region) {
    for (int i = 0; i < 2; ++i) {
        if (buttons_[i].get()) continue;
        View* button =
            panelView(new CityBt1000(region), "CityBt1000", CITY_BUTTON_VIEW, cityButtonLoop(region), 0,
                      kCityButtonX[i], kCityButtonY);
        // Made opaque before it is stored in the slot.
        button->makeOpaque();
        buttons_[i] = button;
        return;
    }
}

void CityTriad1000::refresh() {
    // Both the city name and the offered regions come from the current region and the computed
    // world variant.
    const CityChoice choice = cityChoice(MapRegion, computeWorldVariant());
    if (cityName_) cityName_->setCel(cityNameCel(choice.cityCode));
    // Buttons are dropped and rebuilt on every refresh. A zero region in the choice adds no
    // button.
    dropCityButtons();
    if (choice.first) addCityButton(choice.first);
    if (choice.second) addCityButton(choice.second);
}
