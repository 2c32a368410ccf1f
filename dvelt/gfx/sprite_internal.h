#pragma once
// Shared between the sprite operations, the compositor and the planes.
#include "dvelt/gfx/advsprt.h"

// Non-zero when element is drawn after item (a higher priority): sorted
// insertion puts a sprite before the first one with a higher priority.
int sprComparePriority(void* element, void* item);
// Frees a sprite and what it owns (its image and colour table for clones,
// its text record and image for texts).
void sprDestroy(Sprite* sprite);
// Draws the part of a sprite inside clip with its own kind of blit, then its lines.
void sprDrawPart(Bitmap* destination, Sprite* sprite, const Rect* clip);
// Frees every rectangle or draw entry of a list and empties it.
void sprFreeAll(PtrList* list);
