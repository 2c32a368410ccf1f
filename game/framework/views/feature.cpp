/*
 * Implements features, their hotspot records and the two lists that drive them. A feature places
 * itself with setRect and joins features. addVerb creates a HotspotRecord on the first nonzero
 * verb, the record joins hotspots, and verb 0 drops it. Each tick, HotspotList::doit compares the
 * pointer with each record's owner and may make one record currentHotspot and highlight the
 * cursor. FeatureList::onEvent passes a click to the first feature under the pointer that takes
 * it, and that feature acts on a button-up with the user's verb. currentHotspot is shared by these
 * steps and is cleared whenever its record goes.
 */
#include "game/framework/views/feature.h"

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/movie/sfx.h"
#include "game/framework/input/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/game/main_game.h"
#include "game/framework/views/print.h"
#include "game/framework/input/user.h"

int32_t heldItemVerb = 0;

namespace {

constexpr uint32_t kTextFeatureColour = 65280;   // pure green

int currentVerb() { return currentUser ? currentUser->verb : 0; }

} // namespace

// ---------------------------------------------------------------- Feature

Feature::Feature() { name = "Feature"; }

// The record goes first, then the owned companion.
Feature::~Feature() {
    if (record) dropRecord();
    objDestroy(companion);
    companion = nullptr;
}

void Feature::doit() {
    Object::doit();
    if (companion) {
        ObjectRun run(companion);
        companion->doit();
    }
}

int Feature::onEvent(EventRecord*) {
    // Only events with a button-up bit in eventType reach actOnVerb; with no current user the verb
    // passed is 0.
    if (!(eventType & EVENT_BUTTON_UP_MASK)) return 0;
    return actOnVerb(currentVerb());
}

void Feature::dispose() {
    if (record) dropRecord();
    if (features) features->release(this);
    Object::dispose();
}

int Feature::actOnVerb(int) { return 0; }

// The corners are inclusive: x 10 with width 20 gives left 10 and right 29.
void Feature::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    right = x + width - 1;
    bottom = y + height - 1;
    if (features) features->add(this);
}

void Feature::init(int, int) {}

void Feature::apply() {}

int Feature::intersects(Feature* other) {
    if (!other) return 0;
    // Rectangles that touch on an edge count as intersecting, because all four bounds are
    // inclusive.
    const bool apart = other->right < left || other->left > right || other->bottom < top || other->top > bottom;
    return apart ? 0 : 1;
}

int Feature::containsEvent(EventRecord* event) {
    if (!event) return 0;
    const int x = event->x, y = event->y;
    // Strictly inside: with left 10 and right 29, only x 11 to 28 pass, unlike containsPoint.
    return (left < x && x < right && top < y && y < bottom) ? 1 : 0;
}

int Feature::containsPoint(int x, int y) {
    return (left <= x && x <= right && top <= y && y <= bottom) ? 1 : 0;
}

void Feature::addVerb(int verb) {
    if (verb != 0) {
        // The record is created on the first nonzero verb and reused for later ones.
        if (!record) record = new HotspotRecord(this);
        record->addRespondVerb(verb);
        return;
    }
    dropRecord();
}

void Feature::dropRecord() {
    // record is cleared before disposal, so the feature never points at a disposed record.
    HotspotRecord* old = record;
    record = nullptr;
    // While quitting, the record is destroyed at once without restoring the cursor.
    if (quitting) {
        objDestroy(old);
        return;
    }
    // The pointer rests on this feature: the cursor goes back to normal.
    if (old == currentHotspot && gameObject) gameObject->restoreCursor();
    if (old) {
        // owner is cleared so that HotspotList::doit skips the record if the record is still
        // walked.
        old->owner = nullptr;
        old->dispose();
    }
}

void Feature::highlight() {
    Cursor* cursor = gameObject ? gameObject->gameCursor : nullptr;
    // Only the normal cursor switches to its hotspot image; any other cursor is left as it is.
    if (cursor && cursor == normalCursor) cursor->showHotspotImage(10);
}

void Feature::animateCursor() {
    if (gameObject && gameObject->gameCursor) gameObject->gameCursor->setAnimating(1);
}

// ---------------------------------------------------------------- HotspotRecord

HotspotRecord::HotspotRecord(Feature* feature) : owner(feature) {
    name.clear();
    if (hotspots) hotspots->add(this);
}

HotspotRecord::~HotspotRecord() {
    // Both the destructor and dispose clear currentHotspot, so pointer tracking never keeps a
    // record that has gone.
    if (currentHotspot == this) currentHotspot = nullptr;
}

void HotspotRecord::dispose() {
    if (hotspots) hotspots->release(this);
    if (currentHotspot == this) currentHotspot = nullptr;
    Object::dispose();
}

void HotspotRecord::addRespondVerb(int verb) {
    // The duplicate check comes first, so re-adding a verb already listed on a full record is
    // accepted silently.
    if (hasVerb(verb)) return;
    if (count >= MAX_RESPONSE_VERB) {
        errInfo("addRespondVerb of %s exceeds MAX_RESPONSE_VERB", name.c_str());
        appRequestQuit();
        return;
    }
    verbs[count++] = static_cast<int16_t>(verb);
}

bool HotspotRecord::respondsNow() const {
    // Example: verbs {1, 3}, user verb 2 and heldItemVerb 3 give true through the held item.
    const int verb = currentVerb();
    for (int i = 0; i < count; ++i)
        if (verbs[i] == verb || verbs[i] == ANY_VERB || verbs[i] == heldItemVerb) return true;
    return false;
}

bool HotspotRecord::hasVerb(int verb) const {
    for (int i = 0; i < count; ++i)
        if (verbs[i] == verb) return true;
    return false;
}

// ---------------------------------------------------------------- exits

ExitFeature::ExitFeature() { name = "ExitFeature"; }

void ExitFeature::animateCursor() { Feature::animateCursor(); }

SouthExit::SouthExit() { name = "SouthExit"; }

int SouthExit::containsPoint(int x, int y) {
    // Leaving resets the dwell. Example with dwell 10: the pointer enters at clock 100, calls
    // return 0 through clock 110, and at 111 the exit arms and returns 1 until the pointer leaves.
    // With dwell 0 it arms on the first call inside. Both lists call containsPoint, so a call from
    // either one advances this state.
    if (!Feature::containsPoint(x, y)) {
        dwellStart = 0;
        armed = 0;
        return 0;
    }
    if (armed) return 1;
    if (dwellStart == 0) dwellStart = gameClock;
    if (dwell != 0 && gameClock - dwellStart <= static_cast<uint32_t>(dwell)) return 0;
    dwellStart = 0;
    armed = 1;
    return 1;
}

// ---------------------------------------------------------------- TextFeature

TextFeature::TextFeature() { name = "TextFeature"; }

TextFeature::~TextFeature() {
    if (label) label->dispose();
}

void TextFeature::setRect(int x, int y, int width, int height) {
    Feature::setRect(x, y, width, height);
    // The label sits 10 pixels right of and below the top-left corner and shows the feature's
    // name.
    label = new Print;
    label->x = x + 10;
    label->y = y + 10;
    label->colour = kTextFeatureColour;
    label->draw(name.c_str());
}

void TextFeature::dispose() {
    // label is cleared before disposal, so the destructor does not dispose it again.
    if (label) {
        Print* old = label;
        label = nullptr;
        old->dispose();
    }
    Feature::dispose();
}

// ---------------------------------------------------------------- lists

FeatureList::FeatureList() { name = "features"; }
FeatureList::~FeatureList() = default;

int FeatureList::onEvent(EventRecord* event) {
    if (!event) return 0;
    const int x = event->x, y = event->y;
    // Elements that are not features get every event; features get only events under the pointer,
    // edges included. The walk stops at the first element that returns 1.
    return walkUntil([&](Object* element) {
        // Rooms may list plain objects here; they see every event.
        auto* feature = dynamic_cast<Feature*>(element);
        if (feature && !feature->containsPoint(x, y)) return 0;
        return element->onEvent(event) != 0 ? 1 : 0;
    });
}

void FeatureList::scroll(int dx, int dy) {
    walkUntil([&](Object* element) {
        auto* feature = dynamic_cast<Feature*>(element);
        // Only features with flag bit 2 move, and they move against the scroll: dx 5 turns left
        // 100 into 95. Returning 0 keeps the walk going over the whole list.
        if (feature && (feature->flags & 2)) {
            feature->left -= dx;
            feature->right -= dx;
            feature->top -= dy;
            feature->bottom -= dy;
        }
        return 0;
    });
}

HotspotList::HotspotList() { name = "hotspots"; }
HotspotList::~HotspotList() = default;

void HotspotList::doit() {
    // No pointer tracking happens while a movie is open.
    if (sfxIsMovieOpen()) return;
    walkUntil([](Object* element) {
        auto* record = dynamic_cast<HotspotRecord*>(element);
        if (!record) return 0;
        Feature* owner = record->owner;
        if (!owner) return 0;
        if (record == currentHotspot) {
            // Left it: the cursor goes back to normal, and a later record
            // may become current in this same pass.
            if (!owner->containsPoint(mouseX, mouseY)) {
                if (!quitting && gameObject) gameObject->restoreCursor();
                currentHotspot = nullptr;
            }
            return 0;
        }
        // A record becomes current only when none is, the pointer is inside its owner and it
        // responds to the verb in use. Returning 1 then ends the walk for this tick.
        if (!currentHotspot && owner->containsPoint(mouseX, mouseY) && record->respondsNow()) {
            currentHotspot = record;
            owner->highlight();
            return 1;
        }
        return 0;
    });
    // The list's own script runs after the tracking pass.
    Object::doit();
}
