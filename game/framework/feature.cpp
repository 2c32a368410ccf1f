/*
 * Names both lists; scroll moves no feature in this minimal form.
 */
#include "game/framework/feature.h"

FeatureList::FeatureList() { name = "features"; }
FeatureList::~FeatureList() = default;
void FeatureList::scroll(int, int) {}

HotspotList::HotspotList() { name = "hotspots"; }
HotspotList::~HotspotList() = default;
