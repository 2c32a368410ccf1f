/*
 * Software drawing into 8- and 16-bit bitmaps: rectangle copies, sprite blits (direct, scaled,
 * shaded), sampled clones of a sprite's image, a text-port copy and clipped lines. Each sprite
 * blit first clips through spriteClip, then either takes a 16-to-16 fast path or falls back to
 * drawRow. drawRow reads pixels through PixelSource, so 8-bit images pass through the sprite's
 * colour table. Scaling is nearest-sample: bitsScaleTable maps each destination offset to a source
 * index in 16.16 fixed point, and blitScaled keeps the two tables on the sprite, rebuilding them
 * only when its size changes or SPR_REBUILD_TABLES is set. bitsCopyRect, the blits and the line
 * functions mark the destination with resBitmapChanged before any check, even when they then draw
 * nothing.
 */
#include "dvelt/gfx/advbits.h"

#include <algorithm>
#include <cstring>

#include "dvelt/gfx/advbits_keyed.h"
#include "dvelt/res/advres.h"
#include "dvelt/gfx/adveff.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/winport.h"

namespace {

// The part of a sprite to touch: the clip limited to the destination, to the
// sprite's rectangle and to what its image covers.
inline bool spriteClip(const Bitmap* destination, const Sprite* sprite, const Rect* clip, Rect* out) {
    // Fails on a missing image or pixels and on an empty sprite rectangle; otherwise intersects
    // the clip (the sprite rectangle when null), the destination and the sprite rectangle. E.g. a
    // sprite from left -5 to right 10 on an 8-wide destination with no clip gives left 0, right 7,
    // width 8.
    if (!destination || !destination->pixels || !sprite || !sprite->image) return false;
    if (sprite->rect.width <= 0 || sprite->rect.height <= 0) return false;
    const Rect& r = clip ? *clip : sprite->rect;
    const int32_t left = std::max({r.left, 0, sprite->rect.left});
    const int32_t top = std::max({r.top, 0, sprite->rect.top});
    const int32_t right = std::min({r.right, destination->width - 1, sprite->rect.right});
    const int32_t bottom = std::min({r.bottom, destination->height - 1, sprite->rect.bottom});
    if (left > right || top > bottom) return false;
    // Filled here, not by a call to another library: every blit clips, and
    // for a small sprite the call was a fair share of the blit.
    *out = Rect{top, left, bottom, right, right - left + 1, bottom - top + 1};
    return true;
}

// Rows are found through bytesPerRow, so padded rows are stepped correctly; the 16-bit form
// reinterprets the bytes and suits only 16-bit images.
inline uint16_t* row16(Bitmap* b, int y) {
    return reinterpret_cast<uint16_t*>(b->pixels + static_cast<size_t>(y) * b->bytesPerRow);
}
inline const uint16_t* row16(const Bitmap* b, int y) {
    return reinterpret_cast<const uint16_t*>(b->pixels + static_cast<size_t>(y) * b->bytesPerRow);
}
inline uint8_t* row8(Bitmap* b, int y) { return b->pixels + static_cast<size_t>(y) * b->bytesPerRow; }
inline const uint8_t* row8(const Bitmap* b, int y) { return b->pixels + static_cast<size_t>(y) * b->bytesPerRow; }

// How one sprite's pixels are read: 16-bit, or 8-bit direct or through its
// colour table. The value after the table is what the key is compared with.
struct PixelSource {
    // table maps 8-bit indices when not null, key is the transparent value, and keyed says whether
    // that value is skipped.
    const Bitmap* image;
    const uint32_t* table;
    uint32_t key;
    bool keyed;

    uint32_t value16(int x, int y) const {
        // A 16-bit image is read directly; an 8-bit one returns the low 16 bits of its table
        // entry, or the raw index when there is no table. E.g. index 3 with table[3] equal to
        // 0x12345678 gives 0x5678.
        if (image->depth == 16) return row16(image, y)[x];
        const uint8_t p = row8(image, y)[x];
        return table ? (table[p] & 0xFFFF) : p;
    }
    uint32_t value8(int x, int y) const {
        // Keeps the table entry's low byte, for drawing into an 8-bit destination.
        const uint8_t p = row8(image, y)[x];
        return table ? (table[p] & 0xFF) : p;
    }
};

PixelSource sourceOf(const Sprite* sprite) {
    // keyed comes from SPR_KEYED; blitScaled overrides it with its own argument.
    return PixelSource{sprite->image, sprite->colourTable, sprite->transparent,
                       (sprite->flags & SPR_KEYED) != 0};
}

// Draws destination columns [left, right] of row y from source row sy, with
// sx(x) giving the source column for a destination column.
template <typename Column>
void drawRow(Bitmap* destination, const PixelSource& source, int y, int left, int right, int sy, Column sx) {
    // A 16-bit destination accepts either source depth; an 8-bit destination is drawn only from an
    // 8-bit source, and any other pairing leaves the row untouched.
    if (destination->depth == 16) {
        uint16_t* d = row16(destination, y);
        for (int x = left; x <= right; ++x) {
            const uint32_t v = source.value16(sx(x), sy);
            if (!source.keyed || v != source.key) d[x] = static_cast<uint16_t>(v);
        }
    } else if (source.image->depth == 8) {
        uint8_t* d = row8(destination, y);
        for (int x = left; x <= right; ++x) {
            const uint32_t v = source.value8(sx(x), sy);
            if (!source.keyed || v != source.key) d[x] = static_cast<uint8_t>(v);
        }
    }
}

void blitScaled(Bitmap* destination, Sprite* sprite, const Rect* clip, bool keyed) {
    resBitmapChanged(destination);
    Rect c;
    if (!spriteClip(destination, sprite, clip, &c)) return;
    // The tables are rebuilt when flagged, missing, or built for another rectangle size, and are
    // otherwise kept, so a sprite drawn again at the same size reuses them. Each maps an offset
    // from the sprite rectangle's left or top edge to a source column or row.
    if (sprite->flags & SPR_REBUILD_TABLES || !sprite->scaleTableX || !sprite->scaleTableY ||
        sprite->tableWidth != sprite->rect.width || sprite->tableHeight != sprite->rect.height) {
        memFree(sprite->scaleTableX);
        memFree(sprite->scaleTableY);
        sprite->scaleTableX = bitsNewScaleTable(sprite->image->width, sprite->rect.width);
        sprite->scaleTableY = bitsNewScaleTable(sprite->image->height, sprite->rect.height);
        sprite->tableWidth = sprite->rect.width;
        sprite->tableHeight = sprite->rect.height;
        sprite->flags &= ~SPR_REBUILD_TABLES;
    }
    PixelSource source = sourceOf(sprite);
    // The argument decides keying here, not the sprite's SPR_KEYED flag.
    source.keyed = keyed;
    const int32_t* tx = sprite->scaleTableX;
    const int32_t* ty = sprite->scaleTableY;
    const int32_t left = sprite->rect.left;
    const int32_t top = sprite->rect.top;
    // When both are 16-bit, rows are sampled through the tables directly, with the keyed test
    // taken out of the column loop.
    if (destination->depth == 16 && source.image->depth == 16) {
        const auto key = static_cast<uint32_t>(source.key);
        for (int y = c.top; y <= c.bottom; ++y) {
            const uint16_t* s = row16(source.image, ty[y - top]);
            uint16_t* d = row16(destination, y) + c.left;
            // t starts at the first visible column's offset, so a sprite clipped on the left still
            // samples the matching source columns.
            const int32_t* t = tx + (c.left - left);
            const int n = c.right - c.left + 1;
            if (keyed) {
                for (int i = 0; i < n; ++i) {
                    const uint16_t v = s[t[i]];
                    if (v != key) d[i] = v;
                }
            } else {
                for (int i = 0; i < n; ++i) d[i] = s[t[i]];
            }
        }
        return;
    }
    // Other depth pairs go through drawRow with the same tables.
    for (int y = c.top; y <= c.bottom; ++y)
        drawRow(destination, source, y, c.left, c.right, ty[y - top], [&](int x) { return tx[x - left]; });
}

// Builds a width by height bitmap, of the image's depth, sampled from rect of the sprite's image
// and keeping the sprite's transparent value; 8-bit indices are copied raw, without the colour
// table. A zero or negative size returns the clone unfilled before any table is made.
Bitmap* cloneSampled(const Sprite* sprite, const Rect* rect, int width, int height) {
    const Bitmap* image = sprite->image;
    Bitmap* clone = resNewBitmap(width, height, image->depth);
    clone->transparent = sprite->transparent;
    if (width <= 0 || height <= 0) return clone;
    int32_t* tx = bitsNewScaleTable(rect->width, width);
    int32_t* ty = bitsNewScaleTable(rect->height, height);
    for (int y = 0; y < height; ++y) {
        // Rows and columns are offset by rect's corner, so the tables index within rect only.
        const int sy = rect->top + ty[y];
        if (image->depth == 16) {
            const uint16_t* s = row16(image, sy);
            uint16_t* d = row16(clone, y);
            for (int x = 0; x < width; ++x) d[x] = s[rect->left + tx[x]];
        } else {
            const uint8_t* s = row8(image, sy);
            uint8_t* d = row8(clone, y);
            for (int x = 0; x < width; ++x) d[x] = s[rect->left + tx[x]];
        }
    }
    memFree(tx);
    memFree(ty);
    return clone;
}

// Integer line walk that plots both end points and every step between; err tracks the error
// against dx and the negative dy, stepping x, y or both at each point. E.g. from (0,0) to (3,1):
// dx 3, dy -1, err 2, plotting (0,0), (1,0), (2,1), (3,1).
template <typename Plot>
void bresenham(int x1, int y1, int x2, int y2, Plot plot) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

bool limitToImage(const Bitmap* b, const Rect* clip, Rect* out) {
    // A null clip means the whole image; any clip is cut to the image bounds, and nothing is left
    // when they do not meet.
    if (!b || !b->pixels) return false;
    const int32_t left = std::max(clip ? clip->left : 0, 0);
    const int32_t top = std::max(clip ? clip->top : 0, 0);
    const int32_t right = std::min(clip ? clip->right : b->width - 1, b->width - 1);
    const int32_t bottom = std::min(clip ? clip->bottom : b->height - 1, b->height - 1);
    if (left > right || top > bottom) return false;
    rectSet(out, left, top, right, bottom);
    return true;
}

int outcode(const Rect* r, int64_t x, int64_t y) {
    // At most one vertical and one horizontal bit are set; the coordinates are 64-bit to match
    // bitsClipLine's arithmetic.
    int code = 0;
    if (y > r->bottom) code |= CLIP_BELOW;
    else if (y < r->top) code |= CLIP_ABOVE;
    if (x > r->right) code |= CLIP_RIGHT;
    else if (x < r->left) code |= CLIP_LEFT;
    return code;
}

} // namespace

void bitsCopyRect(Bitmap* destination, const Bitmap* source, const Rect* rect) {
    resBitmapChanged(destination);
    // Depths must match and both images must have pixels; the rectangle is cut to both images, so
    // only the overlap is copied.
    if (!destination || !source || !rect || destination->depth != source->depth) return;
    if (!destination->pixels || !source->pixels) return;
    const int32_t left = std::max(rect->left, 0);
    const int32_t top = std::max(rect->top, 0);
    const int32_t right = std::min({rect->right, destination->width - 1, source->width - 1});
    const int32_t bottom = std::min({rect->bottom, destination->height - 1, source->height - 1});
    if (left > right || top > bottom) return;
    // 2 bytes for 16-bit, 1 for any other depth.
    const size_t pixelBytes = destination->depth == 16 ? 2 : 1;
    const size_t bytes = static_cast<size_t>(right - left + 1) * pixelBytes;
    // Whole rows of two images with the same row length are one block.
    if (bytes == destination->bytesPerRow && bytes == source->bytesPerRow) {
        // E.g. a 16-bit image 320 wide with bytesPerRow 640 and a rectangle from column 0 to 319
        // gives bytes 640, so rows top to bottom form one contiguous block.
        std::memcpy(destination->pixels + static_cast<size_t>(top) * bytes, source->pixels + static_cast<size_t>(top) * bytes,
                    bytes * static_cast<size_t>(bottom - top + 1));
        return;
    }
    // Otherwise each row is copied from column left, using each image's own pitch.
    for (int y = top; y <= bottom; ++y)
        std::memcpy(destination->pixels + static_cast<size_t>(y) * destination->bytesPerRow + left * pixelBytes,
                    source->pixels + static_cast<size_t>(y) * source->bytesPerRow + left * pixelBytes, bytes);
}

void bitsBlit(Bitmap* destination, Sprite* sprite, const Rect* clip) {
    resBitmapChanged(destination);
    Rect c;
    if (!spriteClip(destination, sprite, clip, &c)) return;
    const Bitmap* image = sprite->image;
    // The image may be smaller than the rectangle only while a frame change
    // is pending; never read past it.
    c.right = std::min(c.right, sprite->rect.left + image->width - 1);
    c.bottom = std::min(c.bottom, sprite->rect.top + image->height - 1);
    // The cut can leave nothing when the visible part lies past the image's edge.
    if (c.left > c.right || c.top > c.bottom) return;
    // sx0 is the first visible column within the image, and n is the visible width in pixels.
    const int sx0 = c.left - sprite->rect.left;
    const int n = c.right - c.left + 1;
    const PixelSource source = sourceOf(sprite);
    if (destination->depth == 16 && image->depth == 16) {
        const uint16_t* s = row16(image, c.top - sprite->rect.top) + sx0;
        uint16_t* d = row16(destination, c.top) + c.left;
        // Pitches count 16-bit pixels, so the row pointers advance by whole rows.
        const size_t sPitch = image->bytesPerRow / sizeof(uint16_t);
        const size_t dPitch = destination->bytesPerRow / sizeof(uint16_t);
        const int rows = c.bottom - c.top + 1;
        // A key above 0xFFFF matches no pixel: the rows are copied whole.
        if (source.keyed && source.key <= 0xFFFF) {
            const int sy0 = c.top - sprite->rect.top;
            // Rows wider than bitsKeySpanWidth use the span data bitsKeySpans returns for this
            // image and key, given the image row sy0 and both offsets; when there is none, or the
            // rows are narrow, bitsKeyRowsInUse gets the already offset pointers and the key as a
            // 16-bit value.
            const BitmapSpans* spans = n > bitsKeySpanWidth ? bitsKeySpans(sprite->image, source.key) : nullptr;
            if (spans)
                bitsKeySpanRows16(d, dPitch, row16(image, sy0), sPitch, spans, sy0, sx0, n, rows);
            else
                bitsKeyRowsInUse(d, dPitch, s, sPitch, n, rows, static_cast<uint16_t>(source.key));
        } else {
            // Unkeyed sprites, or a key above 0xFFFF, take one memcpy per row.
            for (int y = 0; y < rows; ++y)
                std::memcpy(d + y * dPitch, s + y * sPitch, sizeof(uint16_t) * static_cast<size_t>(n));
        }
        return;
    }
    // Other depth pairs read column x - left of the image through drawRow.
    const int32_t left = sprite->rect.left;
    for (int y = c.top; y <= c.bottom; ++y)
        drawRow(destination, source, y, c.left, c.right, y - sprite->rect.top, [&](int x) { return x - left; });
}

void bitsBlitScaled(Bitmap* destination, Sprite* sprite, const Rect* clip) {
    // No keying: every sampled pixel is written.
    blitScaled(destination, sprite, clip, false);
}

void bitsBlitScaledKeyed(Bitmap* destination, Sprite* sprite, const Rect* clip) {
    // Sampled pixels equal to the sprite's key are skipped, whatever SPR_KEYED says.
    blitScaled(destination, sprite, clip, true);
}

void bitsBlitShaded(Bitmap* destination, Sprite* sprite, const Rect* clip) {
    resBitmapChanged(destination);
    // Only 16-bit destinations are shaded.
    if (!destination || destination->depth != 16) return;
    Rect c;
    if (!spriteClip(destination, sprite, clip, &c)) return;
    const Bitmap* image = sprite->image;
    // Limited to the image as in bitsBlit; an empty result simply runs no rows.
    c.right = std::min(c.right, sprite->rect.left + image->width - 1);
    c.bottom = std::min(c.bottom, sprite->rect.top + image->height - 1);
    const PixelSource source = sourceOf(sprite);
    const SpriteShade& shade = sprite->shade;
    for (int y = c.top; y <= c.bottom; ++y) {
        uint16_t* d = row16(destination, y);
        for (int x = c.left; x <= c.right; ++x) {
            const uint32_t v = source.value16(x - sprite->rect.left, y - sprite->rect.top);
            // Pixels equal to the key are skipped here with or without SPR_KEYED; the rest are
            // combined with the destination pixel by effShadePixel under the sprite's shade mode,
            // colour and strength.
            if (v == source.key) continue;
            d[x] = effShadePixel(d[x], static_cast<uint16_t>(v), shade.mode, shade.colour, shade.strength);
        }
    }
}

void bitsCopyTextPort(uint16_t* destination, const Port* port, const Rect* rect) {
    // Copies rect out of the port's 16-bit image into a packed buffer of rect->width by
    // rect->height pixels, which destination must hold; pixels outside the image are written as 0.
    if (!destination || !port || !rect || port->image.depth != 16) return;
    const Bitmap& image = port->image;
    const int width = rect->width;
    for (int y = 0; y < rect->height; ++y) {
        const int sy = rect->top + y;
        for (int x = 0; x < width; ++x) {
            const int sx = rect->left + x;
            destination[static_cast<size_t>(y) * width + x] =
                (sx >= 0 && sx < image.width && sy >= 0 && sy < image.height) ? row16(&image, sy)[sx] : 0;
        }
    }
}

Bitmap* bitsClone(const Sprite* sprite, const Rect* rect) {
    // A clone at the rectangle's own size, so each table maps offsets one to one.
    return cloneSampled(sprite, rect, rect->width, rect->height);
}

Bitmap* bitsCloneScaled(const Sprite* sprite, const Rect* rect, int width, int height) {
    return cloneSampled(sprite, rect, width, height);
}

// Sampling never mixes pixels, so a keyed clone keeps its transparent pixels
// exactly as the opaque one does.
Bitmap* bitsCloneScaledKeyed(const Sprite* sprite, const Rect* rect, int width, int height) {
    return cloneSampled(sprite, rect, width, height);
}

void bitsScaleTable(int32_t* table, int source, int destination) {
    // Nothing is written for a null table or a non-positive size. step is source over destination
    // in 16.16 fixed point, and max(source, destination) entries are filled. E.g. source 4,
    // destination 8 gives step 32768 and 0,0,1,1,2,2,3,3; source 8, destination 4 gives step
    // 131072 and eight entries 0,2,...,14, of which a 4-wide draw uses the first four.
    if (!table || source <= 0 || destination <= 0) return;
    const int64_t step = (static_cast<int64_t>(source) << 16) / destination;
    const int n = std::max(source, destination);
    for (int k = 0; k < n; ++k) table[k] = static_cast<int32_t>((k * step) >> 16);
}

int32_t* bitsNewScaleTable(int source, int destination) {
    // At least one entry is allocated, so a zero size still yields a table; its entries are then
    // left as memAlloc returned them.
    const int n = std::max({source, destination, 1});
    auto* table = static_cast<int32_t*>(memAlloc(sizeof(int32_t) * static_cast<size_t>(n)));
    bitsScaleTable(table, source, destination);
    return table;
}

int bitsClipLine(const Rect* rect, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
    // While an end lies outside, it is moved to the edge its outcode names; both ends sharing an
    // outside bit means the line misses, and 0 is returned with the end points untouched. The
    // products are 64-bit, so large coordinates do not overflow.
    int64_t ax = *x1, ay = *y1, bx = *x2, by = *y2;
    int codeA = outcode(rect, ax, ay);
    int codeB = outcode(rect, bx, by);
    for (;;) {
        if ((codeA | codeB) == 0) break;
        if (codeA & codeB) return 0;
        const int code = codeA ? codeA : codeB;
        int64_t x = 0, y = 0;
        // The other end is never beyond the same edge, or the shared bit would have rejected the
        // line above, so the difference divided by is never zero. E.g. with rect 0 to 9 both ways,
        // (-5,5) to (5,5) moves A to (0,5) and is accepted as (0,5) to (5,5).
        if (code & CLIP_BELOW) {
            y = rect->bottom;
            x = ax + (bx - ax) * (y - ay) / (by - ay);
        } else if (code & CLIP_ABOVE) {
            y = rect->top;
            x = ax + (bx - ax) * (y - ay) / (by - ay);
        } else if (code & CLIP_RIGHT) {
            x = rect->right;
            y = ay + (by - ay) * (x - ax) / (bx - ax);
        } else {
            x = rect->left;
            y = ay + (by - ay) * (x - ax) / (bx - ax);
        }
        if (code == codeA) {
            ax = x;
            ay = y;
            codeA = outcode(rect, ax, ay);
        } else {
            bx = x;
            by = y;
            codeB = outcode(rect, bx, by);
        }
    }
    *x1 = static_cast<int32_t>(ax);
    *y1 = static_cast<int32_t>(ay);
    *x2 = static_cast<int32_t>(bx);
    *y2 = static_cast<int32_t>(by);
    return 1;
}

void bitsLine16(Bitmap* destination, int x1, int y1, int x2, int y2, uint32_t colour, const Rect* clip) {
    // Points are walked along the whole unclipped line, and each is kept only inside the image and
    // the clip; colour keeps its low 16 bits.
    resBitmapChanged(destination);
    Rect c;
    if (!destination || destination->depth != 16 || !limitToImage(destination, clip, &c)) return;
    const auto value = static_cast<uint16_t>(colour);
    bresenham(x1, y1, x2, y2, [&](int x, int y) {
        if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) row16(destination, y)[x] = value;
    });
}

void bitsLine8(Bitmap* destination, int x1, int y1, int x2, int y2, uint32_t colour, const Rect* clip) {
    // The same walk for 8-bit destinations only, keeping colour's low byte.
    resBitmapChanged(destination);
    Rect c;
    if (!destination || destination->depth != 8 || !limitToImage(destination, clip, &c)) return;
    const auto value = static_cast<uint8_t>(colour);
    bresenham(x1, y1, x2, y2, [&](int x, int y) {
        if (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) row8(destination, y)[x] = value;
    });
}

void bitsDrawSpriteLines(Bitmap* destination, Sprite* sprite, const Rect* clip) {
    // The clip defaults to the sprite rectangle and is cut to the destination.
    if (!sprite || !sprite->lines || sprite->lines->count == 0) return;
    Rect c;
    if (!limitToImage(destination, clip ? clip : &sprite->rect, &c)) return;
    for (int i = 0; i < sprite->lines->count; ++i) {
        const auto* line = static_cast<const SpriteLine*>(sprite->lines->items[i]);
        int32_t x1 = line->x1, y1 = line->y1, x2 = line->x2, y2 = line->y2;
        // The clipped copies only tell whether a line touches the clip at all; a line that misses
        // is skipped.
        if (!bitsClipLine(&c, &x1, &y1, &x2, &y2)) continue;
        // Drawn from the stored end points so every part of a split redraw
        // puts the same pixels down.
        if (destination->depth == 16)
            bitsLine16(destination, line->x1, line->y1, line->x2, line->y2, line->colour, &c);
        else
            bitsLine8(destination, line->x1, line->y1, line->x2, line->y2, line->colour, &c);
    }
}
