#pragma once
// Features: rectangles of the play area that take clicks. Every exit, every
// clickable object of a room and every drawn view is one. A feature's
// hotspot record lists the verbs it responds to; the global `hotspots` list
// of all records drives the pointer tracking that highlights the feature
// under the pointer, the global `features` list takes the clicks.
#include <cstdint>

#include "game/framework/objects/list.h"

class HotspotRecord;
class Print;

// Verbs.
constexpr int VERB_NORMAL = 1;     // also exits (the shooting grids use 2)
constexpr int VERB_GUN = 2;
constexpr int VERB_ITEM = 3;
constexpr int ANY_VERB = 37;       // matches every verb
constexpr int MAX_RESPONSE_VERB = 32;

// The verb of the inventory item the player holds, 0 when none. Hotspot
// records accept it like the current verb.
extern int32_t heldItemVerb;

class Feature : public Object {
public:
    Feature();
    ~Feature() override;

    void doit() override;                       // the script, then the companion
    int onEvent(EventRecord* event) override;   // a button-up: actOnVerb(current verb)
    void dispose() override;

    virtual int actOnVerb(int verb);            // 0; acting features override it
    // Places the feature (inclusive rectangle) and lists it in `features`.
    virtual void setRect(int x, int y, int width, int height);
    virtual void init(int x, int y);
    virtual void apply();
    virtual int intersects(Feature* other);
    virtual int containsEvent(EventRecord* event);   // strictly inside
    virtual int containsPoint(int x, int y);         // edges included
    // Verb 0 drops the record.
    virtual void addVerb(int verb);
    // The pointer entered the feature while it responds.
    virtual void highlight();
    virtual void animateCursor();

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    HotspotRecord* record = nullptr;
    Object* companion = nullptr;   // owned; runs with the feature

private:
    void dropRecord();
};

class HotspotRecord : public Object {
public:
    explicit HotspotRecord(Feature* owner);   // joins `hotspots`
    ~HotspotRecord() override;
    void dispose() override;

    // A verb already listed is not added again. A 33rd verb is a content
    // fault the game cannot go on with: a box and a quit request.
    void addRespondVerb(int verb);
    // A listed verb equals the user's verb, ANY_VERB, or the held item's verb.
    bool respondsNow() const;
    bool hasVerb(int verb) const;

    uint16_t count = 0;
    int16_t verbs[MAX_RESPONSE_VERB] = {};
    Feature* owner = nullptr;
};

// The base of the room exits: they add verb 1 and override actOnVerb to
// build the next room and switch to it.
class ExitFeature : public Feature {
public:
    ExitFeature();
    void animateCursor() override;
};

// Named exits; the cursors tell them apart by name.
class NorthExit : public ExitFeature { public: NorthExit() { name = "NorthExit"; } };
class EastExit : public ExitFeature { public: EastExit() { name = "EastExit"; } };
class WestExit : public ExitFeature { public: WestExit() { name = "WestExit"; } };
class NorthEastExit : public ExitFeature { public: NorthEastExit() { name = "NorthEastExit"; } };
class NorthWestExit : public ExitFeature { public: NorthWestExit() { name = "NorthWestExit"; } };
class SouthEastExit : public ExitFeature { public: SouthEastExit() { name = "SouthEastExit"; } };
class SouthWestExit : public ExitFeature { public: SouthWestExit() { name = "SouthWestExit"; } };

// An exit at the bottom edge, where the interface bar also opens: it only
// responds once the pointer has rested on it for more than `dwell` ticks,
// and keeps responding until the pointer leaves.
class SouthExit : public Feature {
public:
    SouthExit();
    int containsPoint(int x, int y) override;

    int16_t dwell = 10;
    uint32_t dwellStart = 0;   // gameClock when the pointer came in, 0 outside
    int32_t armed = 0;
};

// A feature that shows its own name in green at its corner (developer rooms).
class TextFeature : public Feature {
public:
    TextFeature();
    ~TextFeature() override;   // a label still shown goes with the feature
    void dispose() override;
    void setRect(int x, int y, int width, int height) override;

    Print* label = nullptr;
};

class FeatureList : public List {
public:
    FeatureList();
    ~FeatureList() override;
    // The first feature under the pointer that takes the event.
    int onEvent(EventRecord* event) override;
    // Moves every feature that follows the room picture by (-dx, -dy).
    virtual void scroll(int dx, int dy);
};

class HotspotList : public List {
public:
    HotspotList();
    ~HotspotList() override;
    // Pointer tracking: the record under the pointer that responds becomes
    // `currentHotspot` and its feature is highlighted.
    void doit() override;
};
