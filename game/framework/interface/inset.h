#pragma once
// Insets: close-up pictures laid over the current room (a desk top, a
// photograph, a telephone, a computer screen) with their own clickable
// areas and three edge exits that close them. While one is open the room
// stands still (input mode 4) and input goes to the inset.
//
// Rooms derive their insets from Inset and call init from the constructor;
// their clickable areas derive from InsetFeature. An exit closes the inset
// from inside the walk of the inset's own feature list: the inset and its
// lists are then unhooked at once and deleted when the walk has returned.
#include <cstdint>

#include "game/framework/views/feature.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/view.h"

class Cursor;
class Inset;
class InsetView;

// Hover tracking over a list of features: the one under the pointer is lit,
// the cursor goes back when it is left. Insets and the close-up use it, each
// with its own "feature under the pointer" global.
class HoverList : public List {
public:
    explicit HoverList(Feature** hovered);
    ~HoverList() override;
    void doit() override;   // the walk, with the pointer of `event`
    void track(EventRecord* newEvent);   // one walk for this event

    EventRecord* event = nullptr;   // the event being dispatched
    Feature** hovered;
};

// Deletes a close-up's lists (either may be null) once the globals no longer
// name them. The features go with their list; the hover list only names them.
void destroyCloseUpLists(FeatureList* featureList, HoverList* hover);

class InsetHotspots : public HoverList {
public:
    InsetHotspots();
};

class Inset : public Object {
public:
    Inset();
    ~Inset() override;   // lists emptied and deleted, the cursor restored

    int onEvent(EventRecord* event) override;
    // Closes it: mode 0, the picture goes, the caller is cued, and the inset
    // (with its features) is deleted.
    void dispose() override;

    virtual int actOnVerb(int verb);   // 0
    virtual void initWithCaller(int view, int x, int y, int width, int height, Object* newCaller);
    virtual void init(int view, int x, int y, int width, int height);
    virtual void place(int x, int y);
    virtual void setUp();
    virtual int intersects(Inset* other);
    virtual int containsEvent(EventRecord* event);   // strictly inside
    virtual int containsPoint(int x, int y);         // edges included
    virtual void highlight();

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    InsetView* picture = nullptr;
    ObjectRef<Object> caller;
    // Set when the player closed it by one of its edge exits; a close by code
    // (a game over, a restore, a close-up turning into another) leaves it clear.
    bool closedByEdge = false;

private:
    void closeLists();
    FeatureList* features_ = nullptr;   // what insetFeatures pointed to for this inset
    InsetHotspots* hotspots_ = nullptr;
};

class InsetView : public View {
public:
    InsetView();
    ~InsetView() override;   // after the engine's shutdown its sprite is gone already
    void init(int newX, int newY) override;   // draws with priority 402; not in the cast
};

// The globals through which a kind of close-up (the insets, the inventory
// close-up) names the lists of the one that is open.
struct CloseUpLists {
    FeatureList* (*features)();
    HoverList* (*hotspots)();
    Feature** hovered;
};

// A clickable area of a close-up: given its rectangle it joins the open
// close-up's lists, disposed it leaves them. It carries no verb record and
// answers any verb through actOnVerb; it has no label.
class CloseUpFeature : public TextFeature {
public:
    explicit CloseUpFeature(const CloseUpLists& lists);
    ~CloseUpFeature() override;
    void dispose() override;
    void setRect(int x, int y, int width, int height) override;   // joins the close-up's lists
    void addVerb(int verb) override;   // nothing

protected:
    // An edge exit lights up: its cursor becomes the game cursor and plays.
    void lightExit(Cursor* cursor);

private:
    const CloseUpLists& lists_;
};

// A clickable area of an inset.
class InsetFeature : public CloseUpFeature {
public:
    InsetFeature();
};

class InsetEastExit : public InsetFeature {
public:
    InsetEastExit();
    int actOnVerb(int verb) override;   // verb 1 closes the inset
    void highlight() override;
};

class InsetWestExit : public InsetFeature {
public:
    InsetWestExit();
    int actOnVerb(int verb) override;
    void highlight() override;
};

class InsetSouthExit : public InsetFeature {
public:
    InsetSouthExit();
    int actOnVerb(int verb) override;
    void highlight() override;
};

extern Inset* currentInset;
extern FeatureList* insetFeatures;
extern InsetHotspots* insetHotspotList;
extern Feature* insetHotspot;

// The edge bands of insets and close-ups (x, y, width, height).
struct EdgeBand {
    int x, y, width, height;
};
constexpr EdgeBand INSET_EAST_BAND{450, 0, 62, 400};
constexpr EdgeBand INSET_WEST_BAND{0, 0, 50, 400};
constexpr EdgeBand INSET_SOUTH_BAND{0, 340, 512, 70};
constexpr int INSET_PICTURE_PRIORITY = 401;
constexpr int INSET_VIEW_PRIORITY = 402;
