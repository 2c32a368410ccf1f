#include "game/framework/interface/inset.h"

#include <utility>

#include "game/framework/input/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/input/user.h"

Inset* currentInset = nullptr;
FeatureList* insetFeatures = nullptr;
InsetHotspots* insetHotspotList = nullptr;
Feature* insetHotspot = nullptr;

namespace {

bool controlsOn() { return currentUser && currentUser->controls; }

int closeInsetOnVerb(int verb) {
    if (verb != VERB_NORMAL) return 0;
    if (Inset* inset = currentInset) {
        inset->closedByEdge = true;
        inset->dispose();
    }
    return 1;
}

constexpr CloseUpLists kInsetLists{
    [] { return insetFeatures; },
    []() -> HoverList* { return insetHotspotList; },
    &insetHotspot,
};

} // namespace

// ---------------------------------------------------------------- HoverList

HoverList::HoverList(Feature** hoveredFeature) : hovered(hoveredFeature) { name = "HoverList"; }

HoverList::~HoverList() = default;

void HoverList::doit() {
    walkUntil([this](Object* element) {
        auto* feature = dynamic_cast<Feature*>(element);
        if (!feature) return 0;
        if (feature == *hovered) {
            // Left it: the cursor goes back, and a later feature may light
            // up in this same pass.
            if (!feature->containsEvent(event)) {
                if (gameObject) gameObject->restoreCursor();
                *hovered = nullptr;
            }
            return 0;
        }
        if (*hovered || !feature->containsEvent(event)) return 0;
        *hovered = feature;
        feature->highlight();
        return 1;
    });
}

void HoverList::track(EventRecord* newEvent) {
    ObjectRun run(this);
    event = newEvent;
    doit();
    event = nullptr;
}

void destroyCloseUpLists(FeatureList* featureList, HoverList* hover) {
    if (hover) {
        if (!hover->isEmpty()) hover->releaseAll();
        objDestroy(hover);
    }
    if (featureList) {
        if (!featureList->isEmpty()) featureList->dispose();
        objDestroy(featureList);
    }
}

InsetHotspots::InsetHotspots() : HoverList(&insetHotspot) { name = "InsetHotspots"; }

// ---------------------------------------------------------------- Inset

Inset::Inset() {
    name = "Inset";
    insetHotspot = nullptr;
    currentHotspot = nullptr;
}

Inset::~Inset() {
    closeLists();
    if (currentInset == this) currentInset = nullptr;
    if (InsetView* view = picture) {
        picture = nullptr;
        forgetSpriteAfterEngine(view);
        objDestroy(view);
    }
    if (gameObject) gameObject->restoreCursor();
}

void Inset::closeLists() {
    if (insetHotspotList == hotspots_) insetHotspotList = nullptr;
    if (insetFeatures == features_) insetFeatures = nullptr;
    destroyCloseUpLists(std::exchange(features_, nullptr), std::exchange(hotspots_, nullptr));
    insetHotspot = nullptr;
}

void Inset::initWithCaller(int view, int x, int y, int width, int height, Object* newCaller) {
    caller = newCaller;
    init(view, x, y, width, height);
}

void Inset::init(int view, int x, int y, int width, int height) {
    left = x;
    top = y;
    right = x + width - 1;
    bottom = y + height - 1;
    inputMode = MODE_INSET;
    picture = new InsetView;
    features_ = insetFeatures = new FeatureList;
    features_->name = "insetFeatures";
    currentInset = this;
    hotspots_ = insetHotspotList = new InsetHotspots;
    picture->setView(view);
    picture->init(x, y);
    picture->makeOpaque();
    picture->setPriority(INSET_PICTURE_PRIORITY);
    new InsetEastExit;
    new InsetWestExit;
    new InsetSouthExit;
}

void Inset::dispose() {
    ObjectRun run(this);
    inputMode = MODE_NORMAL;
    if (InsetView* view = picture) {
        picture = nullptr;
        objDestroy(view);
    }
    if (Object* who = caller.get()) {
        caller = nullptr;
        ObjectRun runCaller(who);
        who->cue();
    }
    if (currentInset == this) currentInset = nullptr;
    // Closed now, even when an exit's click is still being handed down the
    // feature list: the lists are unhooked at once and freed after the walk.
    closeLists();
    objDestroy(this);
}

int Inset::onEvent(EventRecord* event) {
    if (!controlsOn()) return 0;
    ObjectRun run(this);
    if (InsetHotspots* hover = hotspots_) hover->track(event);
    if (eventType != EVENT_LEFT_UP || !controlsOn()) return 0;
    if (FeatureList* list = features_) {
        ObjectRun runList(list);
        if (list->onEvent(event)) return 1;
    }
    if (isDoomed()) return 0;
    return actOnVerb(currentUser ? currentUser->verb : 0);
}

int Inset::actOnVerb(int) { return 0; }
void Inset::place(int, int) {}
void Inset::setUp() {}
void Inset::highlight() {}

int Inset::intersects(Inset* other) {
    if (!other) return 0;
    const bool apart = other->right < left || other->left > right || other->bottom < top || other->top > bottom;
    return apart ? 0 : 1;
}

int Inset::containsEvent(EventRecord* event) {
    if (!event) return 0;
    return (left < event->x && event->x < right && top < event->y && event->y < bottom) ? 1 : 0;
}

int Inset::containsPoint(int x, int y) {
    return (left <= x && x <= right && top <= y && y <= bottom) ? 1 : 0;
}

// ---------------------------------------------------------------- InsetView

InsetView::InsetView() = default;
InsetView::~InsetView() { forgetSpriteAfterEngine(this); }

void InsetView::init(int newX, int newY) {
    x = newX;
    y = newY;
    draw();
    setPriority(INSET_VIEW_PRIORITY);
}

// ---------------------------------------------------------------- CloseUpFeature

CloseUpFeature::CloseUpFeature(const CloseUpLists& lists) : lists_(lists) {}

CloseUpFeature::~CloseUpFeature() {
    if (*lists_.hovered == this) *lists_.hovered = nullptr;
}

void CloseUpFeature::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    right = x + width - 1;
    bottom = y + height - 1;
    if (FeatureList* list = lists_.features()) list->add(this);
    if (HoverList* hover = lists_.hotspots()) hover->add(this);
}

void CloseUpFeature::dispose() {
    if (FeatureList* list = lists_.features()) list->release(this);
    if (HoverList* hover = lists_.hotspots()) hover->release(this);
    if (*lists_.hovered == this) *lists_.hovered = nullptr;
    Object::dispose();
}

void CloseUpFeature::addVerb(int) {}

void CloseUpFeature::lightExit(Cursor* cursor) {
    if (gameObject && cursor) gameObject->setGameCursor(cursor);
    animateCursor();
}

// ---------------------------------------------------------------- InsetFeature

InsetFeature::InsetFeature() : CloseUpFeature(kInsetLists) {}

InsetEastExit::InsetEastExit() {
    name = "InsetEastExit";
    setRect(INSET_EAST_BAND.x, INSET_EAST_BAND.y, INSET_EAST_BAND.width, INSET_EAST_BAND.height);
}
int InsetEastExit::actOnVerb(int verb) { return closeInsetOnVerb(verb); }
void InsetEastExit::highlight() { lightExit(eastCursor); }

InsetWestExit::InsetWestExit() {
    name = "InsetWestExit";
    setRect(INSET_WEST_BAND.x, INSET_WEST_BAND.y, INSET_WEST_BAND.width, INSET_WEST_BAND.height);
}
int InsetWestExit::actOnVerb(int verb) { return closeInsetOnVerb(verb); }
void InsetWestExit::highlight() { lightExit(westCursor); }

InsetSouthExit::InsetSouthExit() {
    name = "InsetSouthExit";
    setRect(INSET_SOUTH_BAND.x, INSET_SOUTH_BAND.y, INSET_SOUTH_BAND.width, INSET_SOUTH_BAND.height);
}
int InsetSouthExit::actOnVerb(int verb) { return closeInsetOnVerb(verb); }
void InsetSouthExit::highlight() { lightExit(SouthCursor); }
