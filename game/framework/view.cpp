/*
 * A minimal cast list named "cast" whose scroll does nothing.
 */
#include "game/framework/view.h"

CastList::CastList() { name = "cast"; }
CastList::~CastList() = default;
void CastList::scroll(int, int) {}
