/*
 * Opens and closes the inventory close-up, one object reused for every opening. show records the
 * bounds, saves the input mode on the first opening only, builds the picture and a fresh feature
 * list and hover list, publishes them through the `invInset*` globals and adds the three exit
 * bands. A show while open destroys the old picture and lists first. onEvent feeds every event to
 * hover tracking and passes left-button releases to the features. An exit taking the normal verb
 * calls dispose, which restores the saved mode and the cursor and drops the lists.
 */
#include "game/framework/interface/invinset.h"

#include <utility>

#include "game/framework/input/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/movie/movie.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"

InvInset* invInset = nullptr;
FeatureList* invInsetFeatures = nullptr;
InvInsetHotspots* invInsetHotspotList = nullptr;
// The hover list is given this variable's address; it is nulled whenever lists are built or
// dropped.
Feature* invInsetHotspot = nullptr;

namespace {

constexpr const char* kWorldMapRoom = "Rm1000";
constexpr const char* kOpeningRoom = "Rm1270";

// False while there is no current user.
bool controlsOn() { return currentUser && currentUser->controls; }
bool inRoom(const char* roomName) { return currentRoom && currentRoom->name == roomName; }

// The accessors read the globals when called, so exits built in show reach whatever lists the
// latest show published.
constexpr CloseUpLists kInvInsetLists{
    [] { return invInsetFeatures; },
    []() -> HoverList* { return invInsetHotspotList; },
    &invInsetHotspot,
};

} // namespace

InvInsetHotspots::InvInsetHotspots() : HoverList(&invInsetHotspot) { name = "InvInsetHotspots"; }

// ---------------------------------------------------------------- InvInset

InvInset::InvInset() {
    name = "InvInset";
    invInsetHotspot = nullptr;
    currentHotspot = nullptr;
}

InvInset::~InvInset() {
    // The member is nulled before the destroy, so isOpen is already false during it.
    if (InsetView* view = picture) {
        picture = nullptr;
        forgetSpriteAfterEngine(view);
        objDestroy(view);
    }
    closeLists();
    // Cleared only while it still names this object; another close-up may have taken the role.
    if (invInset == this) invInset = nullptr;
}

void InvInset::closeLists() {
    // The globals are nulled only if they still name this object's lists. The members are nulled
    // before the lists are destroyed.
    if (invInsetHotspotList == hotspots_) invInsetHotspotList = nullptr;
    if (invInsetFeatures == features_) invInsetFeatures = nullptr;
    destroyCloseUpLists(std::exchange(features_, nullptr), std::exchange(hotspots_, nullptr));
    invInsetHotspot = nullptr;
}

void InvInset::show(int view, int x, int y, int width, int height) {
    // A second show while open replaces the picture and keeps the mode to go back to.
    const bool reopened = isOpen();
    // Reopening: the old picture and lists go, and savedMode is left alone.
    if (reopened) {
        InsetView* old = picture;
        picture = nullptr;
        objDestroy(old);
        closeLists();
    }
    left = x;
    top = y;
    // The bounds are inclusive: x 100 with width 200 gives right 299.
    right = x + width - 1;
    bottom = y + height - 1;
    // Two shows in a row still return, on close, to the mode from before the first one, not to
    // MODE_INVENTORY_CLOSEUP.
    if (!reopened) savedMode = inputMode;
    inputMode = MODE_INVENTORY_CLOSEUP;
    picture = new InsetView;
    // The lists are published before the exits are made, since the exits find them through the
    // globals.
    features_ = invInsetFeatures = new FeatureList;
    features_->name = "invInsetFeatures";
    invInset = this;
    hotspots_ = invInsetHotspotList = new InvInsetHotspots;
    picture->setView(view);
    picture->init(x, y);
    picture->makeOpaque();
    picture->setPriority(INSET_VIEW_PRIORITY);
    // The exits are not kept in members; the lists are the only way to them.
    new InvInsetEastExit;
    new InvInsetWestExit;
    new InvInsetSouthExit;
    invInsetHotspot = nullptr;
    currentHotspot = nullptr;
}

void InvInset::dispose() {
    // A second call after closing returns at once.
    if (!isOpen()) return;
    ObjectRun run(this);
    inputMode = savedMode;
    InsetView* view = picture;
    picture = nullptr;
    objDestroy(view);
    // The exits go now, also while one of them is handing down the click
    // that closes the close-up (freed once that walk has returned).
    closeLists();
    if (gameObject) gameObject->restoreCursor();
    // Only after the close is a world-map region rebuilt, or a paused movie in the opening room
    // resumed.
    if (inRoom(kWorldMapRoom)) {
        gameServices.mapBuildRegion(currentRoom, MapRegion);
    } else if (inRoom(kOpeningRoom)) {
        if (gameMoviePaused()) gameMovieResume();
    }
}

int InvInset::onEvent(EventRecord* event) {
    if (!controlsOn()) return 0;
    ObjectRun run(this);
    // Tracking runs for every event type, before the release check.
    if (InvInsetHotspots* hover = hotspots_) hover->track(event);
    // Only a left-button release goes on, and only while controls are still on after tracking.
    if (eventType != EVENT_LEFT_UP || !controlsOn()) return 0;
    if (FeatureList* list = features_) {
        ObjectRun runList(list);
        // 1 when a feature took the click; else it falls through to 0.
        if (list->onEvent(event)) return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- exits

InvInsetExit::InvInsetExit() : CloseUpFeature(kInvInsetLists) {}

int InvInsetExit::actOnVerb(int verb) {
    // Other verbs return 0, leaving the click to others.
    if (verb != VERB_NORMAL) return 0;
    // Goes through the global, which may name a PhotoInset; it returns 1 even with no close-up.
    if (invInset) invInset->dispose();
    return 1;
}

InvInsetEastExit::InvInsetEastExit() {
    name = "InvInsetEastExit";
    setRect(INSET_EAST_BAND.x, INSET_EAST_BAND.y, INSET_EAST_BAND.width, INSET_EAST_BAND.height);
}
void InvInsetEastExit::highlight() { lightExit(eastCursor); }

InvInsetWestExit::InvInsetWestExit() {
    name = "InvInsetWestExit";
    setRect(INSET_WEST_BAND.x, INSET_WEST_BAND.y, INSET_WEST_BAND.width, INSET_WEST_BAND.height);
}
void InvInsetWestExit::highlight() { lightExit(westCursor); }

InvInsetSouthExit::InvInsetSouthExit() {
    name = "InvInsetSouthExit";
    setRect(INSET_SOUTH_BAND.x, INSET_SOUTH_BAND.y, INSET_SOUTH_BAND.width, INSET_SOUTH_BAND.height);
}
void InvInsetSouthExit::highlight() { lightExit(SouthCursor); }
