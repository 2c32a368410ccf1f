#pragma once
// Features (rectangular hotspots) and the lists the room and the pointer
// tracking keep them in.
// Minimal form (the lists the game object owns); the features work
// completes it with Feature, HotspotRecord and the exits.
#include "game/framework/list.h"

class FeatureList : public List {
public:
    FeatureList();
    ~FeatureList() override;
    // Moves every feature that follows the room picture by (dx, dy).
    virtual void scroll(int dx, int dy);
};

class HotspotList : public List {
public:
    HotspotList();
    ~HotspotList() override;
};
