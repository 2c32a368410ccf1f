#pragma once
// Shared between the sprite operations, the compositor and the planes.
#include "dvelt/gfx/advsprt.h"

// Non-zero when element is drawn after item (a higher priority): sorted
// insertion puts a sprite before the first one with a higher priority.
int sprComparePriority(void* element, void* item);
// Frees a sprite and what it owns: a text's record and image, a clone's image
// (SPR_OWNS_IMAGE) and colour table (SPR_OWNS_COLOURS).
void sprDestroy(Sprite* sprite);
// True while the sprite's plane lists it (shown or hidden); the cursor sprite
// is in no list between a plane closing and the next one showing.
bool sprListedInItsPlane(const Sprite* sprite);
// Draws the part of a sprite inside clip with its own kind of blit, then its lines.
void sprDrawPart(Bitmap* destination, Sprite* sprite, const Rect* clip);
// A sprite leaves the sorted list before the next composition (a purge): the
// area it showed at the last one is kept for that composition to repaint.
void sprKeepOldArea(Plane* plane, Sprite* sprite);
// Frees every rectangle or draw entry of a list and empties it.
void sprFreeAll(PtrList* list);
