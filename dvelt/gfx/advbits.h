#pragma once
// The pixel loops behind the compositor: rectangle copies, sprite blits
// (plain, keyed, scaled, shaded, through a colour table), clone images, scale
// tables and lines. Every blit takes a destination image, a sprite and a clip
// rectangle (the sprite's own rectangle when null); the clip is limited to
// the destination and the sprite before any pixel is touched.
#include <cstdint>

#include "dvelt/shell/advlist.h"
#include "dvelt/gfx/tgapic.h"

struct Sprite;
struct Port;

// The rectangle at the same place from one image to another of the same depth.
void bitsCopyRect(Bitmap* destination, const Bitmap* source, const Rect* rect);
void bitsBlit(Bitmap* destination, Sprite* sprite, const Rect* clip);
void bitsBlitScaled(Bitmap* destination, Sprite* sprite, const Rect* clip);
void bitsBlitScaledKeyed(Bitmap* destination, Sprite* sprite, const Rect* clip);
// Nothing for an 8-bit destination.
void bitsBlitShaded(Bitmap* destination, Sprite* sprite, const Rect* clip);
// A rectangle of the text port (rows of the port's width) into a packed
// buffer of the rectangle's width.
void bitsCopyTextPort(uint16_t* destination, const Port* port, const Rect* rect);

// New images for clones from a rectangle of the sprite's image (already
// clamped to it): pixel for pixel, or sampled to width x height.
Bitmap* bitsClone(const Sprite* sprite, const Rect* rect);
Bitmap* bitsCloneScaled(const Sprite* sprite, const Rect* rect, int width, int height);
Bitmap* bitsCloneScaledKeyed(const Sprite* sprite, const Rect* rect, int width, int height);

// Entry k of a table for a source extent and a destination extent is
// floor(k * (source * 65536 / destination) / 65536); max(source, destination)
// entries are filled. Tables come from bitsNewScaleTable (memFree them).
int32_t* bitsNewScaleTable(int source, int destination);
void bitsScaleTable(int32_t* table, int source, int destination);

// Outcodes of the line clipper.
constexpr int CLIP_LEFT = 1;
constexpr int CLIP_RIGHT = 2;
constexpr int CLIP_ABOVE = 4;
constexpr int CLIP_BELOW = 8;
// Clips a line to a rectangle: 0 when nothing is left, else 1 with the end
// points moved onto the rectangle.
int bitsClipLine(const Rect* rect, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2);
// A line in one colour (Bresenham), writing only the pixels inside clip
// (limited to the image).
void bitsLine16(Bitmap* destination, int x1, int y1, int x2, int y2, uint32_t colour, const Rect* clip);
void bitsLine8(Bitmap* destination, int x1, int y1, int x2, int y2, uint32_t colour, const Rect* clip);
void bitsDrawSpriteLines(Bitmap* destination, Sprite* sprite, const Rect* clip);
