#pragma once
// The answer record the sound-analysis tool shares with the map tool: which
// background sounds of the intercepted recording the player has identified,
// and which cities the player has zoomed on. It lives in the host's kept
// objects, so it lasts while the host is open and is never saved.

#include "game/framework/objects/object.h"

#include <cstdint>

class MapInfo : public Object {
public:
    // Object name "mapinfo"; every field zero; joins the host's kept objects
    // when a host is open and becomes `mapInfo`.
    MapInfo();
    ~MapInfo() override;
    // Leaves the kept objects and clears `mapInfo`; deathList takes it.
    void dispose() override;

    int32_t aircraftClue = 0;
    int32_t tramClue = 0;
    int32_t birdClue = 0;
    int32_t bellClue = 0;
    int32_t rangeClue = 0;   // read by the map tool; nothing sets it
    int32_t zoomedDuchanbe = 0;
    int32_t zoomedErevan = 0;
    int32_t zoomedPetersburg = 0;
    int32_t zoomedNovosibirsk = 0;
    int32_t zoomedMoscow = 0;
    int32_t zoomedRostov = 0;
    int32_t zoomedIrkutsk = 0;
};

extern MapInfo* mapInfo;   // the record of the open host, null when none
