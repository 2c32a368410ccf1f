#pragma once
// Sprites and the compositor. Everything that moves or changes on screen is a
// sprite: a Bitmap at a position in a plane, optionally keyed, scaled or
// shaded, with lines drawn over it. Once per main-loop pass the compositor
// restores the background where sprites changed, redraws the affected sprites
// in priority order into the screen port and hands the changed rectangles to
// the plane's window list.
#include <cstdint>

#include "dvelt/shell/advlist.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/gfx/tgapic.h"

struct Plane;

constexpr int32_t kSpriteMark = 99999;
constexpr int kSpriteScaleOne = 512;
constexpr int kSpriteMaxLines = 32;

// Sprite flags.
constexpr uint32_t SPR_VIEW_CLIP = 0x80000000u;     // drawn only while it overlaps the view rectangle
constexpr uint32_t SPR_KEYED = 0x40000000u;         // pixels equal to the transparent colour are skipped
constexpr uint32_t SPR_SCALED = 0x20000000u;
constexpr uint32_t SPR_SHADED = 0x04000000u;
constexpr uint32_t SPR_FIXED_PRIORITY = 0x02000000u;
constexpr uint32_t SPR_SCALED_TO_NOTHING = 0x01000000u;  // the next composition skips it once
constexpr uint32_t SPR_HIDDEN = 0x00800000u;
constexpr uint32_t SPR_REBUILD_TABLES = 0x00400000u;
constexpr uint32_t SPR_OWNS_COLOURS = 0x00200000u;  // the colour table is the sprite's own copy
constexpr uint32_t SPR_OWNS_IMAGE = 0x00100000u;    // clones own their image (texts always do)
constexpr uint32_t SPR_NEW_FLAGS = SPR_VIEW_CLIP | SPR_KEYED | SPR_FIXED_PRIORITY;

// Shade modes.
constexpr int SHADE_DARKEN = 0;
constexpr int SHADE_TINT = 1;
constexpr int SHADE_BLEND = 2;

struct SpriteLine {
    int32_t index;
    int32_t x1, y1, x2, y2;     // play-area coordinates, clipped to the sprite when added
    uint32_t colour;
};

struct SpriteShade {
    int32_t mode;
    uint32_t colour;
    int32_t strength;           // 0..31
};

// Hung on a text sprite so the text can be drawn again in another colour.
struct TextInfo {
    char* text;                 // own copy (memAlloc)
    uint32_t colour;
    uint32_t fontFlags;
    int16_t height;
    int16_t kind;
};

struct Sprite {
    int32_t mark;               // kSpriteMark while the sprite lives
    int32_t x, y;               // where the hot spot is placed
    int32_t hotX, hotY;         // scaled with the sprite
    uint16_t scaleX, scaleY;    // 512 is 1.0
    uint8_t changed;            // redraw at the next composition
    uint8_t oldArea;            // oldRect holds an area still to be restored
    uint8_t removed;            // free at the next composition
    uint32_t priority;          // compared as unsigned 16-bit: larger is drawn later
    uint32_t flags;
    Rect rect;                  // the area covered now
    Rect oldRect;               // the area covered at the last composition
    uint32_t transparent;
    // Source column / row for each destination column / row while scaled;
    // sized to the real extents (max of source and destination).
    int32_t* scaleTableX;
    int32_t* scaleTableY;
    int32_t tableWidth;         // the extents the tables were built for
    int32_t tableHeight;
    SpriteShade shade;
    TextInfo* text;
    int32_t plane;
    uint32_t serial;            // one per sprite made, never 0: see sprStillLives
    PtrList* lines;             // SpriteLine*, up to kSpriteMaxLines
    uint32_t* colourTable;      // 256 colours for an 8-bit image, or null
    Bitmap* image;
};

// A part of a sprite to draw in this composition.
struct DrawEntry {
    Sprite* sprite;
    Rect rect;
    int32_t order;              // the sprite's place in the sorted list when collected
};

Sprite* sprCreate(int plane, int x, int y, int scaleX, int scaleY, Bitmap* bitmap);
// Shows another image; an image of the sprite's own that it replaces is freed.
void sprSetFrame(Sprite* sprite, Bitmap* bitmap);
// Shows a frame of an animation set: animation and frame numbers past the end
// are taken as the last, below zero as the first; the set's palette becomes
// the sprite's colour table (a table of its own that it replaces is freed). A
// set or animation without frames changes nothing.
void sprSetAtsFrame(Sprite* sprite, AnimationSet* set, int animation, int frame);
void sprMove(Sprite* sprite, int x, int y);
void sprHide(Sprite* sprite);
void sprShow(Sprite* sprite);
void sprRemove(Sprite* sprite);
void sprSetScale(Sprite* sprite, int scaleX, int scaleY);
void sprSetPriority(Sprite* sprite, int priority);
void sprSetShade(Sprite* sprite, int mode, uint32_t colour, int percent);
int sprAddLine(Sprite* sprite, int x1, int y1, int x2, int y2, uint32_t colour);
void sprRemoveLine(Sprite* sprite, int index);
void sprSetCloneOption(int kind, int value);   // 0 x scale, 1 y scale, 2 priority (-1 = the source's)
Sprite* sprClone(Sprite* sprite, int x, int y, const Rect* source);
void sprStamp(Sprite* sprite);
void sprDestroyAll(Plane* plane);
void sprPurgeRemoved();
void sprCollectDirty(Plane* plane);   // first half of a composition
void sprRedraw();                     // second half
void sprRedrawAll(Plane* plane, int dx, int dy);
// Fatal (ERR_LOGIC) unless the sprite is alive.
void sprCheck(const Sprite* sprite);
// Whether a sprite kept since it was made is still that sprite: listed in
// the plane it was made in and bearing the serial it was made with. A plane
// that closes frees its sprites under whoever keeps them, and the memory of
// one soon holds the next sprite made, so the pointer alone cannot tell.
bool sprStillLives(const Sprite* sprite, int plane, uint32_t serial);
