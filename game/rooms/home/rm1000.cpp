// The world map room: entry, the map movie's segments, region builds, the
// city panel and the map's songs.
#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/winport.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/movie/movie.h"
#include "game/framework/objects/random.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/objects/timer.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/world_map.h"
#include "game/rooms/home/world_map_data.h"

// Set by Rm1000::init and cleared by the destructor only while it still points at that room;
// currentMap casts it back to Rm1000.
Room* mapRoom = nullptr;
// Stays 1 from the start of buildRegion until cue finishes the region (controls back on) or the
// map room is deleted.
int16_t mapBusy = 0;
// 1 while a region is built on entering or refreshing the map, where no travel zoom is wanted;
// buildRegion clears it at its end, so later builds come from travel.
int32_t mapPlayNow = 0;
// Each compute function writes its variant here; buildRegion reads homeVariant, quarterVariant and
// moscowVariant as left by earlier builds to pick the zoom from the previous region.
int32_t homeVariant = 0, farmVariant = 0, langleyVariant = 0, moscowVariant = 0, quarterVariant = 0,
        worldVariant = 0;

namespace {

constexpr int kSongVolume = 50;
constexpr int kSongTempo = 100;
// Passed to musPlay as the play count, so the map song repeats until it is stopped or faded.
constexpr int32_t kSongEndless = -1;
constexpr int kFadeMs = 1500;
// The starter's delay before the map movie plays, in timer ticks.
constexpr int kStarterDelayTicks = 2;

void setControls(int value) {
    if (currentUser) currentUser->setControls(value);
}

// Region zooms played at once, by moscowVariant, when the embassy quarter is
// entered from Moscow.
struct Range {
    int first, last;
};
// Indexed by moscowVariant 0 to 7; entry 4 is {-1, -1}, which buildRegion treats as no zoom. For
// example, moscowVariant 3 plays frames 60 to 89.
constexpr Range kQuarterZooms[8] = {{345, 374}, {270, 299}, {180, 209}, {60, 89},
                                    {-1, -1},   {15, 44},   {425, 454}, {470, 499}};

// Region 12 and 13 songs depend on computeQuarterVariant, which also overwrites quarterVariant.
// Quarter 0 gives list 2, 1 gives 3, anything else gives 4. Regions not listed fall back to list
// 0.
int songListFor(int region) {
    switch (region) {
    case 2: case 9: case 10: case 11: return 0;
    case 4: case 5: case 15: case 17: case 18: case 19: return 1;
    case 12: case 13: {
        const int quarter = computeQuarterVariant();
        return quarter == 0 ? 2 : quarter == 1 ? 3 : 4;
    }
    case 16: return 5;
    case 3: return 6;
    case 6: return flagOn(FLAG_HOTEL_TALK_BEGUN) && !flagOn(FLAG_PLOT_FOILED) ? 8 : 7;
    case 7: return 8;
    case 14: return 9;
    case 8: return 10;
    default: return 0;
    }
}

} // namespace

// ---------------------------------------------------------------- variants

int computeHomeVariant() {
    // The first matching rule wins: opening done with no full briefing due gives 1; otherwise
    // report read and house scene not yet seen gives 2, else 0.
    if (flagOn(FLAG_OPENING_DONE) && !flagOn(FLAG_FULL_BRIEFING_DUE)) homeVariant = 1;
    else if (!flagOn(FLAG_REPORT_IMMEDIATELY_READ) || flagOn(FLAG_HOUSE_SCENE_SEEN)) homeVariant = 0;
    else homeVariant = 2;
    return homeVariant;
}

int computeMoscowVariant() {
    const bool suite = flagOn(FLAG_SUITE_TRIP);
    // Rules are tried in order. A suite trip rules out 6, 0, 1 and 7, so it ends in 3 if that rule
    // holds, else 5.
    if (flagOn(FLAG_SETTLE_SCORE_MAIL_READ) && !suite && !flagOn(FLAG_PURSUIT_WON)) moscowVariant = 6;
    else if (flagOn(FLAG_STAKEOUT_ERRAND) && !suite) moscowVariant = 0;
    else if (flagOn(FLAG_LUBYANKA_FIRST_TALK) && !flagOn(FLAG_VILNIUS_SEEN) && flagOn(FLAG_SECOND_MESSAGE_HEARD_B))
        moscowVariant = 3;
    else if (flagOn(FLAG_YURI_HEARD) && flagOn(FLAG_MAP_BIRDSONG) && !suite) moscowVariant = 1;
    else if (flagOn(FLAG_YURI_HEARD) && !suite) moscowVariant = 7;
    else if (!flagOn(FLAG_MAP_BIRDSONG) || suite) moscowVariant = 5;
    else moscowVariant = 2;
    return moscowVariant;
}

int computeFarmVariant() {
    // 0 until Frank has come, then 1, and 2 once the lessons are done.
    if (!flagOn(FLAG_FRANK_CAME)) farmVariant = 0;
    else if (flagOn(FLAG_LESSONS_DONE)) farmVariant = 2;
    else farmVariant = 1;
    return farmVariant;
}

int computeLangleyVariant() {
    // Urgent meeting due gives 1 or 2, depending on the full briefing. Otherwise opening page
    // 98110 gives 3, else 0.
    if (flagOn(FLAG_URGENT_MEETING_DUE)) langleyVariant = flagOn(FLAG_FULL_BRIEFING_GIVEN) ? 2 : 1;
    else langleyVariant = flagOn(FLAG_PAGE_98110_OPENED) ? 3 : 0;
    return langleyVariant;
}

int computeQuarterVariant() {
    if (flagOn(FLAG_SECOND_OFFICE_CALL) && !flagOn(FLAG_MAX_SCENE_DONE)) quarterVariant = 1;
    else if (!flagOn(FLAG_SUITE_TRIP) || flagOn(FLAG_INSIDE_VAN)) quarterVariant = 0;
    else quarterVariant = 2;
    return quarterVariant;
}

int computeWorldVariant() {
    // Not yet visited Razer always gives 1. Past that, the first flag found in order decides, and
    // 3 is left when none is set.
    if (!flagOn(FLAG_VISITED_RAZER)) worldVariant = 1;
    else if (flagOn(FLAG_SUITE_TRIP)) worldVariant = 0;
    else if (flagOn(FLAG_BLAKE_CALL_DONE)) worldVariant = 4;
    else if (flagOn(FLAG_DACHA_OFFERED)) worldVariant = 2;
    else if (flagOn(FLAG_MOLE_FOUR_READ)) worldVariant = 6;
    else if (flagOn(FLAG_HEIDELBERG_ON_MAP)) worldVariant = 5;
    else worldVariant = 3;
    return worldVariant;
}

const char* mapMovieFile(int variant) {
    // Any variant other than 1 or 2, 0 included, plays 1000.avi.
    switch (variant) {
    case 1: return "1001.avi";
    case 2: return "1002.avi";
    default: return "1000.avi";
    }
}

// ---------------------------------------------------------------- movie starter

MapMovieStarter::MapMovieStarter() = default;

MapMovieStarter::~MapMovieStarter() {
    // The timer's client is cleared before dispose so a pending tick cannot cue a starter that is
    // being deleted.
    if (Timer* timer = timer_.get()) {
        timer->client = nullptr;
        timer->dispose();
    }
}

// Only stores the arguments and arms a timer; the movie plays from cue once kStarterDelayTicks
// have passed.
void MapMovieStarter::start(const char* file, Object* client, int unused, int mode, int endFlag) {
    file_ = file;
    client_ = client;
    unused_ = unused;
    mode_ = mode;
    endFlag_ = endFlag;
    auto* timer = new Timer;
    timer_ = timer;
    timer->setTicks(kStarterDelayTicks, this);
}

void MapMovieStarter::cue() {
    // timer_ is dropped first because the timer that cued has finished.
    timer_ = nullptr;
    if (gameMovie && file_) gameMovie->play(file_, client_.get(), unused_, mode_, endFlag_);
}

// ---------------------------------------------------------------- the room

Rm1000* currentMap() { return dynamic_cast<Rm1000*>(mapRoom); }

Rm1000::Rm1000() {
    name = "Rm1000";
    showMode = 0;
}

void Rm1000::init() {
    appEnableSave(1);
    // The map's picture is black. A room that leaves on its last picture
    // keeps it only where the map movie will cover it: nothing else paints
    // the rows above and below the movie, so whatever the room showed there
    // would stay around the map for as long as it is up.
    drawPic(-1);
    // The grab happens only while mapEnterBlank is 0; setting it to 1 makes later entries skip the
    // grab.
    if (!mapEnterBlank) scrGrabMovieArea();
    mapEnterBlank = 1;
    Room::init();
    if (ambientSound) ambientSound->stop();
    if (gameMusic) gameMusic->stop();
    // A fade left running by an earlier map exit is finished at once. runningFade is cleared
    // before its cue so nothing else reaches it afterwards.
    if (musicFadeOut1000* fade = runningFade) {
        runningFade = nullptr;
        fade->cue();
    }
    // Runs before buildRegion, so the song list follows the region the map was last left in or was
    // set to before entry.
    pickMusic();
    starter = new MapMovieStarter;
    if (gameObject) gameObject->barInMovie = 1;
    // Makes the entry build play each region's settle zoom at once instead of a travel zoom.
    mapPlayNow = 1;
    mapRoom = this;
    curUseSystemCursor(CUR_WAIT);
    buildRegion(MapRegion);
}

Rm1000::~Rm1000() {
    appEnableSave(0);
    mapBusy = 0;
    if (interfaceBar) interfaceBar->enable();
    // When quitting or restoring, the song stops outright. Otherwise it fades while the game moves
    // on.
    if (quitting || quitRequested || restoring) {
        if (mapSong.handle != -1) musStop(mapSong.handle);
    } else {
        if (gameObject) gameObject->barInMovie = 0;
        // The fade keeps the handle; the map no longer owns the song.
        new musicFadeOut1000(mapSong.handle, kFadeMs);
    }
    // -1 marks that the map owns no song.
    mapSong.handle = -1;
    objClear(starter);
    objClear(cityPanel);
    clearRegion();
    if (gameMovie) {
        // The movie's client is cleared before stop so stopping it cannot cue this room while it
        // is being torn down.
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    if (mapRoom == this) mapRoom = nullptr;
}

void Rm1000::startMapMovie(Object* client) {
    // The file comes from MapVariant. The start is delayed through the starter, and this room (or
    // the given client) is cued when the movie ends.
    if (starter) starter->start(mapMovieFile(MapVariant), client, 0, MOVIE_DOUBLE_CLOSE, 0);
}

void Rm1000::playZoom(int first, int last) {
    // Marks this build as having a zoom running, so a later settle in the same build is queued and
    // not played over it.
    zoomStarted_ = true;
    if (gameMovie) gameMovie->setRange(first, last);
    curUseSystemCursor(CUR_WAIT);
    startMapMovie(this);
}

void Rm1000::settle(int first, int last) {
    // Without a zoom running there is nothing to wait for.
    if (mapPlayNow || !zoomStarted_) {
        playZoom(first, last);
        return;
    }
    // Example: region 7 entered by travel plays 1140 to 1169 and queues 1170 to 1184 here; cue
    // plays the queued range when the first movie ends.
    pending = true;
    pendingFirst = first;
    pendingLast = last;
}

// Cued when a map movie ends. A queued range is played next; otherwise the region is finished:
// screen grabbed, city panel refreshed, titles stamped, controls returned.
void Rm1000::cue() {
    if (pending) {
        pending = false;
        if (gameMovie) gameMovie->setRange(pendingFirst, pendingLast);
        startMapMovie(this);
    } else {
        scrGrabMovieArea();
        if (!cityPanel) cityPanel = new CityTriad1000;
        cityPanel->refresh();
        for (TitleSlot& slot : titles) {
            // Slots with no position or no title are empty.
            if (!slot.position || !slot.title) continue;
            const TitlePosition at = titlePosition(slot.position);
            slot.title->init(at.x, at.y);
            slot.title->makeOpaque();
            slot.title->stamp();
        }
        mapBusy = 0;
        setControls(1);
        // Only regions 4, 12 and 13 rerun their travel rules once the map has settled.
        if (MapRegion == 13 || MapRegion == 12 || MapRegion == 4) runTravelRules(MapRegion, true);
    }
    curUseSystemCursor(CUR_ARROW);
}

void Rm1000::addTitle(int position, View* title) {
    // Takes the first slot with no position. When all slots are full the title is destroyed, so
    // the caller never keeps it.
    for (TitleSlot& slot : titles) {
        if (slot.position) continue;
        slot.position = position;
        slot.title = title;
        return;
    }
    objDestroy(title);
}

void Rm1000::clearRegion() {
    mapDisposeButtons();
    for (TitleSlot& slot : titles) {
        if (slot.title) slot.title->dispose();
        // Resets each slot so addTitle sees it as free.
        slot = TitleSlot{};
    }
}

void Rm1000::refreshRegion() {
    clearRegion();
    // Rebuilt as on entry, with the settle zoom played at once.
    mapPlayNow = 1;
    buildRegion(MapRegion);
}

void Rm1000::buildRegion(int region) {
    setControls(0);
    mapBusy = 1;
    MapRegion = static_cast<int16_t>(region);
    zoomStarted_ = false;
    // -1 for regions whose buttons and layout have no variant.
    int variant = -1;
    switch (region) {
    case 2:
        runTravelRules(2, false);
        variant = computeHomeVariant();
        break;
    case 3:
        variant = flagOn(FLAG_BLAKE_TALK_OVER) ? 1 : 0;
        if (variant) playZoom(1140, 1154);
        else playZoom(1050, 1064);
        break;
    case 4:
        runTravelRules(4, false);
        variant = computeMoscowVariant();
        break;
    case 5: playZoom(1320, 1334); break;
    case 6:
        if (flagOn(FLAG_PLOT_FOILED) || !flagOn(FLAG_HEIDELBERG_ON_MAP)) {
            variant = 2;
            playZoom(1335, 1349);
        } else {
            variant = flagOn(FLAG_HOTEL_TALK_BEGUN) ? 1 : 0;
            if (variant) playZoom(1125, 1139);
            else playZoom(1185, 1199);
        }
        break;
    case 7:
        if (mapPlayNow) {
            playZoom(1170, 1184);
        } else {
            playZoom(1140, 1169);
            settle(1170, 1184);
        }
        break;
    case 8:
        variant = flagOn(FLAG_DACHA_SURVIVED) ? 1 : 0;
        if (variant) playZoom(1350, 1364);
        else playZoom(1230, 1244);
        break;
    case 9:
        variant = computeFarmVariant();
        // homeVariant still holds the home region's value from before the trip, so only home
        // variant 1 has a travel zoom here.
        if (!mapPlayNow && homeVariant == 1) playZoom(90, 201);
        break;
    case 10:
        runTravelRules(10, false);
        variant = computeLangleyVariant();
        if (!mapPlayNow && homeVariant == 0) playZoom(15, 74);
        else if (!mapPlayNow && homeVariant == 2) playZoom(270, 329);
        break;
    case 12:
        runTravelRules(12, false);
        if (mapPlayNow) {
            playZoom(895, 909);
        } else {
            if (quarterVariant == 0) playZoom(775, 804);
            else if (quarterVariant == 2) playZoom(820, 849);
            settle(895, 909);
        }
        break;
    case 13:
        runTravelRules(13, false);
        variant = computeQuarterVariant();
        // moscowVariant is range-checked before indexing, and an entry of -1 plays nothing.
        if (!mapPlayNow && moscowVariant >= 0 && moscowVariant < 8 && kQuarterZooms[moscowVariant].first >= 0)
            playZoom(kQuarterZooms[moscowVariant].first, kQuarterZooms[moscowVariant].last);
        if (variant == 0 && mapPlayNow && storyFlags) storyFlags->set(FLAG_QUARTER_SHOWN_PLAIN);
        if (variant == 2 && storyFlags) storyFlags->set(FLAG_QUARTER_SUITE_VIEW);
        break;
    case 14: playZoom(880, 888); break;
    case 19:
        playZoom(1380, 1390);
        attachScript(makeMoscowPlateScript());
        break;
    default: break;
    }
    mapPlaceButtons(*this, region, variant);
    // A layout with a settle range either plays it now or queues it behind a running zoom, via
    // settle.
    if (const RegionLayout* layout = findRegionLayout(region, variant); layout && layout->settleFirst != NO_RANGE)
        settle(layout->settleFirst, layout->settleLast);
    mapPlayNow = 0;
}

void Rm1000::pickMusic() {
    const int list = songListFor(MapRegion);
    const SongList& songs = songList(list);
    // Two random picks; the one played fewer times wins, and ties go to the first. With counts 3
    // for first and 1 for second, second is chosen and its count becomes 2.
    const int first = gameRandom() % songs.length;
    const int second = gameRandom() % songs.length;
    const int pick = songPlayCount(list, second) < songPlayCount(list, first) ? second : first;
    ++songPlayCount(list, pick);
    mapSong.track = songs.tracks[static_cast<size_t>(pick)];
    mapSong.handle = musPlay(mapSong.track, kSongVolume, 0, kSongTempo, 0, kSongEndless, nullptr);
}

Room* makeRm1000() { return new Rm1000; }
