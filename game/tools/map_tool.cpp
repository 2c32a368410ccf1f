// The map tool's screen: the Russia map with its city spots and clue
// toggles, the zoomed city with its overlay picture, and the ambience.
#include "game/tools/map_tool.h"

#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/widgets.h"

// The three arrays are indexed by toggle slot, counted from 0 in creation order, not by clue
// value.
ObjectRef<MapTool> mapTool;
ObjectRef<ScreenView> cityPicture;
ObjectRef<ScreenView> zoomPicture;
std::array<ObjectRef<RussiaToggle>, MAP_CLUE_KINDS> russiaOverlayButtons;
std::array<ObjectRef<CityToggle>, MAP_CLUE_KINDS> cityOverlayButtons;
std::array<ObjectRef<HintFeature>, MAP_CLUE_KINDS> overlayHints;

namespace {

const MapClueRow& clueRow(MapClue clue) { return kMapClues[static_cast<int>(clue)]; }

// With no record, no clue counts as known, so no toggles are built.
bool clueKnown(MapClue clue) {
    MapInfo* info = mapInfo;
    return info && mapClueField(*info, clue) != 0;
}

// The ref is cleared after the dispose, so a second call on the same ref does nothing.
template <typename T>
void disposeRef(ObjectRef<T>& ref) {
    if (T* object = ref.get()) object->dispose();
    ref = nullptr;
}

// Slot k sits TOGGLE_STEP to the right of slot k-1, so slot 2 is at TOGGLE_X + 2 * TOGGLE_STEP.
int toggleX(int k) { return TOGGLE_X + TOGGLE_STEP * k; }

} // namespace

// ---------------------------------------------------------------- tables

const MapCityRow& mapCityRow(MapCity city) { return kMapCities[static_cast<int>(city)]; }

// Range and any value outside the listed cases fall through to rangeClue.
int32_t& mapClueField(MapInfo& info, MapClue clue) {
    switch (clue) {
    case MapClue::Aircraft: return info.aircraftClue;
    case MapClue::Tram: return info.tramClue;
    case MapClue::Bird: return info.birdClue;
    case MapClue::Bell: return info.bellClue;
    case MapClue::Range: break;
    }
    return info.rangeClue;
}

// Petersburg and any value outside the listed cases fall through to zoomedPetersburg.
int32_t& mapZoomedField(MapInfo& info, MapCity city) {
    switch (city) {
    case MapCity::Erevan: return info.zoomedErevan;
    case MapCity::Duchanbe: return info.zoomedDuchanbe;
    case MapCity::Irkutsk: return info.zoomedIrkutsk;
    case MapCity::Moscow: return info.zoomedMoscow;
    case MapCity::Rostov: return info.zoomedRostov;
    case MapCity::Novosibirsk: return info.zoomedNovosibirsk;
    case MapCity::Petersburg: break;
    }
    return info.zoomedPetersburg;
}

// picked must be ascending. With n 4 and size 2 the order is {0,1}, {0,2}, {0,3}, {1,2}, {1,3}, so
// {1,3} ranks 4. A bad size, or a set never met, gives 0.
int combinationRank(const int* picked, int size, int n) {
    // Walks every set of `size` indexes in lexicographic order until it
    // meets the picked one; n is at most five here.
    int current[MAP_CLUE_KINDS];
    if (size <= 0 || size > n || size > MAP_CLUE_KINDS) return 0;
    for (int i = 0; i < size; ++i) current[i] = i;
    for (int rank = 0;; ++rank) {
        bool same = true;
        for (int i = 0; i < size; ++i) same = same && current[i] == picked[i];
        if (same) return rank;
        int i = size - 1;
        while (i >= 0 && current[i] == n - size + i) --i;
        if (i < 0) return 0;
        ++current[i];
        for (int j = i + 1; j < size; ++j) current[j] = current[j - 1] + 1;
    }
}

MapInfo* openMapInfo() {
    // The kept record is reused when the host still holds it; otherwise the host's kept objects
    // are searched. A new MapInfo adds itself to them and sets mapInfo.
    if (mapInfo && puzzleObjects && puzzleObjects->contains(mapInfo)) return mapInfo;
    if (puzzleObjects)
        for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
            if (auto* info = dynamic_cast<MapInfo*>(n->element())) return mapInfo = info;
    return new MapInfo;   // becomes mapInfo
}

// ---------------------------------------------------------------- MapTool

MapTool::MapTool() {
    name = "MapTool";
    init(MAP_TOOL_NUMBER);
    pageState[1] = MAP_HELP_PAGE;
    mapTool = this;
    // The form's choices are cleared. openMapInfo runs before buildRussiaMap, so clueKnown reads
    // this host's record.
    clearReportChoices();
    zoomPicture = nullptr;
    openMapInfo();
    buildRussiaMap();
    // The host's report button is hidden and the tool's own made; dispose shows the one and
    // disposes the other.
    if (ReportButton* chrome = reportButton.get()) chrome->hide();
    ownReportButton = new MapToolReportButton;
    auto* background = new ScreenView;
    background->name = "backgrnd";
    background->initView(0, 15, VIEW_MAP_BACKGROUND, 0, 0);
    background->makeOpaque();
    background->stamp();
    background->dispose();
    mapSound = new Sound;
    playMapSound(SOUND_RUSSIA);
}

MapTool::~MapTool() { objClear(mapSound); }

void MapTool::dispose() {
    ObjectRun run(this);
    if (puzzleObjects) {
        if (ReportButton* chrome = reportButton.get()) chrome->show();
        disposeRef(ownReportButton);
    }
    if (mapSound) mapSound->dispose();
    mapSound = nullptr;
    ToolScreen::dispose();
}

// A sound still playing is stopped before the new stream starts, so only one ambience runs at a
// time.
void MapTool::playMapSound(int soundNumber) {
    if (!mapSound) return;
    if (mapSound->isPlaying()) mapSound->stop();
    mapSound->playStream(soundNumber, nullptr);
}

void MapTool::stopMapSound() {
    if (mapSound && mapSound->isPlaying()) mapSound->stop();
}

void MapTool::buildRussiaMap() {
    int s = 0;
    for (MapCity city : kSpotOrder) citySpots[s++] = new CitySpot(city);
    auto* map = new ScreenView;
    map->name = "russiamap";
    map->initView(MAP_X, MAP_Y, VIEW_RUSSIA, RUSSIA_LOOP, 0);
    map->setPriority(RUSSIA_PRIORITY);
    russiaMap = map;
    int k = 0;
    // Only known clues get a toggle, packed into consecutive slots. If the first clue in the order
    // is unknown, the second takes slot 0. overlayButtonCount is the number made.
    for (MapClue clue : kRussiaToggleOrder) {
        if (!clueKnown(clue)) continue;
        auto* toggle = new RussiaToggle(k, clue);
        russiaOverlayButtons[k] = toggle;
        overlayHints[k] = new HintFeature(toggleX(k), TOGGLE_Y, TOGGLE_HINT_W, TOGGLE_HINT_H, clueRow(clue).hint);
        ++k;
    }
    overlayButtonCount = k;
}

// Every slot is disposed, including empty ones, because disposeRef does nothing on a null ref.
void MapTool::clearRussiaMap() {
    for (int k = 0; k < MAP_CLUE_KINDS; ++k) {
        disposeRef(russiaOverlayButtons[k]);   // its overlay picture with it
        disposeRef(overlayHints[k]);
    }
    disposeRef(russiaMap);
    for (auto& spot : citySpots) disposeRef(spot);   // each spot's hint with it
}

void MapTool::zoomToCity(MapCity city) {
    ObjectRun run(this);
    const MapCityRow& row = mapCityRow(city);
    // Marking the city as zoomed makes the report form offer its places.
    if (MapInfo* info = openMapInfo()) mapZoomedField(*info, city) = 1;
    // The Russia map goes, including the spot whose press called this.
    clearRussiaMap();
    selectedCount = 0;
    selectedSources.fill(0);
    int k = 0;
    // index is the clue's place in the city row, and the toggle carries it as its index into
    // selectedSources. Unknown clues therefore leave gaps in index but not in slots.
    // citySourceCount counts every clue of the row.
    for (int index = 0; index < row.clueCount; ++index) {
        const MapClue clue = row.clues[index];
        if (!clueKnown(clue)) continue;
        cityOverlayButtons[k] = new CityToggle(k, clue, index);
        overlayHints[k] = new HintFeature(toggleX(k), TOGGLE_Y, TOGGLE_HINT_W, TOGGLE_HINT_H, clueRow(clue).hint);
        ++k;
    }
    overlayButtonCount = k;
    citySourceCount = row.clueCount;
    zoomedCityView = row.view;
    // The base picture uses the city row's priority. The overlay uses the same view at
    // ZOOM_PRIORITY and is the picture updateZoomPicture redraws.
    auto* base = new ScreenView;
    base->name = "citypicture";
    base->initView(MAP_X, MAP_Y, row.view, 0, 0);
    base->setPriority(row.priority);
    cityPicture = base;
    auto* overlay = new ScreenView;
    overlay->name = "map";
    overlay->initView(MAP_X, MAP_Y, row.view, 0, 0);
    overlay->setPriority(ZOOM_PRIORITY);
    zoomPicture = overlay;
    new MapZoomOutButton;
    playMapSound(row.sound);
}

// Only the toggles and hints go here; zoomOut also removes the two city pictures.
void MapTool::clearCityMap() {
    for (int k = 0; k < MAP_CLUE_KINDS; ++k) {
        disposeRef(cityOverlayButtons[k]);
        disposeRef(overlayHints[k]);
    }
}

void MapTool::zoomOut() {
    clearCityMap();
    disposeRef(zoomPicture);
    disposeRef(cityPicture);
    zoomedCityView = 0;
    citySourceCount = 0;
    buildRussiaMap();
    // The ambience is stopped, and the Russia sound is not played again on the way back.
    stopMapSound();
}

void MapTool::flipCityClue(int cityClueIndex) {
    if (cityClueIndex < 0 || cityClueIndex >= MAP_CLUE_KINDS) return;
    stopMapSound();
    // Each press flips one source between 0 and 1, and selectedCount follows it up or down by one.
    int32_t& picked = selectedSources[cityClueIndex];
    picked = picked ? 0 : 1;
    selectedCount += picked ? 1 : -1;
    updateZoomPicture();
}

// The view offset is the number of picked sources. One source uses its index as the loop; two or
// three use the rank of the set. Four sources use view + 4 with loop 0, and none shows the plain
// city picture. With citySourceCount 4 and {0,2} picked, the view is zoomedCityView + 2 and the
// loop is 1.
void MapTool::updateZoomPicture() {
    ScreenView* overlay = zoomPicture.get();
    if (!overlay || !zoomedCityView) return;
    int picked[MAP_CLUE_KINDS];
    int size = 0;
    for (int i = 0; i < citySourceCount && i < MAP_CLUE_KINDS; ++i)
        if (selectedSources[i]) picked[size++] = i;
    int view = zoomedCityView;
    int loop = 0;
    // size differs from selectedCount only when a picked index lies at or beyond citySourceCount;
    // that case falls back to the plain city picture.
    if (selectedCount >= 1 && selectedCount <= 3 && size == selectedCount) {
        view = zoomedCityView + selectedCount;
        loop = selectedCount == 1 ? picked[0] : combinationRank(picked, size, citySourceCount);
    } else if (selectedCount == 4) {
        view = zoomedCityView + 4;
    }
    // Drawn again in the host's plane with the new picture.
    overlay->view = view;
    overlay->loop = loop;
    overlay->cel = 0;
    overlay->draw();
    overlay->setPriority(ZOOM_PRIORITY);
}

// ---------------------------------------------------------------- toggles

MapToggle::MapToggle(int k, MapClue toggleClue) : clue(toggleClue) {
    name = "maptoggle";
    initView(toggleX(k), TOGGLE_Y, VIEW_MAP_BUTTONS, clueRow(toggleClue).toggleLoop, 0);
    makeOpaque();
}

int MapToggle::onEvent(EventRecord* event) {
    // Only a left press inside a visible toggle counts, and only while the screen's controls are
    // on.
    if (eventType != EVENT_LEFT_DOWN || (flags & 1u) || !screenControlsOn() || !containsEvent(event)) return 0;
    // A disabled cel ignores the press.
    if (cel > 1) return 0;
    // The cel flips between 0 and 1 before action runs, so it records whether the toggle is on.
    setCel(cel == 0 ? 1 : 0);
    ObjectRun run(this);
    action();
    return 1;
}

RussiaToggle::RussiaToggle(int k, MapClue toggleClue) : MapToggle(k, toggleClue) {
    name = "russiatoggle";
    // The aircraft toggle alone gets its own priority.
    if (toggleClue == MapClue::Aircraft) setPriority(AIRCRAFT_TOGGLE_PRIORITY);
    const MapClueRow& row = clueRow(toggleClue);
    auto* picture = new ScreenView;
    picture->name = "overlay";
    picture->initView(MAP_X, MAP_Y, VIEW_RUSSIA, row.overlayLoop, 0);
    picture->setPriority(row.overlayPriority);
    // The overlay starts hidden; each press of the toggle shows or hides it.
    picture->hide();
    overlay = picture;
}

void RussiaToggle::dispose() {
    // The overlay belongs to this toggle and goes with it.
    disposeRef(overlay);
    MapToggle::dispose();
}

void RussiaToggle::action() {
    ScreenView* picture = overlay.get();
    if (!picture) return;
    if (picture->flags & 1u)
        picture->show();
    else
        picture->hide();
}

CityToggle::CityToggle(int k, MapClue toggleClue, int index) : MapToggle(k, toggleClue), cityClueIndex(index) {
    name = "citytoggle";
}

void CityToggle::action() {
    if (MapTool* tool = mapTool.get()) tool->flipCityClue(cityClueIndex);
}

// ---------------------------------------------------------------- spots

CitySpot::CitySpot(MapCity spotCity) : city(spotCity) {
    const MapCityRow& row = mapCityRow(spotCity);
    // The hotspot and its hint share the city row's rectangle.
    name = row.spotName;
    setRect(row.x, row.y, row.width, row.height);
    hint = new HintFeature(row.x, row.y, row.width, row.height, row.hint);
}

void CitySpot::dispose() {
    disposeRef(hint);
    ScreenHotspot::dispose();
}

int CitySpot::onEvent(EventRecord* event) {
    // A spot reacts to a left release rather than a press.
    if (eventType != EVENT_LEFT_UP || !screenControlsOn() || !event || !containsPoint(event->x, event->y)) return 0;
    ObjectRun run(this);   // zooming disposes this spot
    if (MapTool* tool = mapTool.get()) tool->zoomToCity(city);
    return 1;
}

MapZoomOutButton::MapZoomOutButton() {
    name = "backbutt";
    initView(ZOOM_OUT_X, ZOOM_OUT_Y, VIEW_MAP_BUTTONS, 0, 0);
    setPriority(ZOOM_OUT_PRIORITY);
    // right and bottom are inclusive, hence the +1 in width and height.
    hint = new HintFeature(left, top, right - left + 1, bottom - top + 1, "Zoom out to Russia map.");
}

void MapZoomOutButton::dispose() {
    disposeRef(hint);
    ScreenButton::dispose();
}

void MapZoomOutButton::action() {
    ObjectRun run(this);
    if (MapTool* tool = mapTool.get()) tool->zoomOut();
    // zoomOut rebuilds the Russia map first, and the button removes itself after.
    dispose();
}

// ---------------------------------------------------------------- boot

namespace {

ToolScreen* makeMapTool(int) { return new MapTool; }

} // namespace

// Every global ref is cleared, so a new boot starts with no tool, pictures or toggles.
void mapToolResetGlobals() {
    mapTool = nullptr;
    cityPicture = nullptr;
    zoomPicture = nullptr;
    for (auto& ref : russiaOverlayButtons) ref = nullptr;
    for (auto& ref : cityOverlayButtons) ref = nullptr;
    for (auto& ref : overlayHints) ref = nullptr;
}

void mapToolBoot() {
    mapToolResetGlobals();
    registerScreen(ScreenClass::MapTool, makeMapTool);
    // The report button is built through a factory, so a host can make one without a MapTool open;
    // its cue then reads mapInfo as it finds it.
    registerReportButton(ReportKind::MapTool, []() -> ReportButton* { return new MapToolReportButton; });
}
