#include "game/tools/map_info.h"

#include "game/framework/toolhost/intrpuzz.h"

MapInfo* mapInfo = nullptr;

MapInfo::MapInfo() {
    name = "mapinfo";
    if (puzzleObjects) puzzleObjects->add(this);
    mapInfo = this;
}

// The host's closing can delete its kept objects without disposing each one.
MapInfo::~MapInfo() {
    if (mapInfo == this) mapInfo = nullptr;
}

void MapInfo::dispose() {
    if (puzzleObjects) puzzleObjects->release(this);
    if (mapInfo == this) mapInfo = nullptr;
    Object::dispose();
}
