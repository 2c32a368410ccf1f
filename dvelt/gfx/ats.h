#pragma once
// ATS animation sets: the loaded form of every view (props, actors, buttons,
// cursors, inventory items). The game calls an animation a loop and a frame a cel.
#include <cstddef>
#include <cstdint>

#include "dvelt/gfx/tgapic.h"

struct StreamReader;

struct Animation {
    int32_t frameCount;
    Bitmap** frames;
};

struct AnimationSet {
    int32_t animationCount;
    // Null for direct-colour sets; else the colours 8-bit frames are drawn
    // through. Always at least 256 entries so every pixel value has one.
    uint32_t* palette;
    int32_t paletteCount;         // colours the file gave (0 without a palette)
    Animation* animations;
};

// Reads a set through a resource stream. A wrong magic, a depth other than 8
// or 16 without a palette, or data that ends early shows "Corrupt file, please
// reinstall Quorvane." and is fatal (ERR_CORRUPT_ATS).
AnimationSet* atsRead(StreamReader* reader);
// The same from bytes in memory; nothing is read past size.
AnimationSet* atsParse(const uint8_t* data, size_t size);
// Frees every frame, the tables, the palette and the set; null is ignored.
void atsFree(AnimationSet* set);
// The frame shown for an animation and frame number: numbers past the end
// are taken as the last one, numbers below zero as the first. Null when the
// chosen animation has no frames.
Bitmap* atsFrame(const AnimationSet* set, int animation, int frame);
