#pragma once
// The inventory close-up: a large picture of an item (a dossier page, a
// photograph, a disk) over the room, opened by a click on the held item. It
// works like an inset with three edge exits, but it is one reusable object,
// `invInset`, shown again for every close-up. While it is open the game is
// in mode 6; closing it returns to the mode that was active when it opened.
#include <cstdint>

#include "game/framework/interface/inset.h"

class InvInsetHotspots : public HoverList {
public:
    InvInsetHotspots();
};

class InvInset : public Object {
public:
    InvInset();
    ~InvInset() override;

    int onEvent(EventRecord* event) override;
    // Closes the close-up (the object stays for the next one).
    void dispose() override;
    void show(int view, int x, int y, int width, int height);
    bool isOpen() const { return picture != nullptr; }

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t savedMode = 0;   // the input mode to go back to
    InsetView* picture = nullptr;

private:
    void closeLists();
    FeatureList* features_ = nullptr;
    InvInsetHotspots* hotspots_ = nullptr;
};

// An exit band of the close-up.
class InvInsetExit : public CloseUpFeature {
public:
    InvInsetExit();
    int actOnVerb(int verb) override;  // verb 1 closes the close-up
};

class InvInsetEastExit : public InvInsetExit {
public:
    InvInsetEastExit();
    void highlight() override;
};

class InvInsetWestExit : public InvInsetExit {
public:
    InvInsetWestExit();
    void highlight() override;
};

class InvInsetSouthExit : public InvInsetExit {
public:
    InvInsetSouthExit();
    void highlight() override;
};

extern InvInset* invInset;
extern FeatureList* invInsetFeatures;
extern InvInsetHotspots* invInsetHotspotList;
extern Feature* invInsetHotspot;

// Close-ups of pictures numbered from here on are left open by a bar take-down.
constexpr int CLOSEUP_KEPT_FROM = 50000;
