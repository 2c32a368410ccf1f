/*
 * Reads animation sets from a resource stream or a memory block: both entry points build a
 * GfxSource and share readSet, so the format is parsed in one place. The data is a four-byte
 * magic, palette-mode and depth bytes, an optional palette, a table of frame counts, then each
 * frame's header and rows. Each count is checked against the bytes left before anything is sized
 * from it. atsFree takes apart what readSet built, and atsFrame picks a frame with clamped
 * indices.
 */
#include "dvelt/gfx/ats.h"

#include <algorithm>

#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/gfx/gfxsource.h"
#include "dvelt/shell/held.h"
#include "dvelt/shell/memory.h"

namespace {

constexpr int kPaletteNone = 1;
constexpr int kPaletteColours = 2;
constexpr int32_t kMinPaletteEntries = 256;
// The five 16-bit fields readFrame takes before the pixels: width, height, two hot-spot
// coordinates and the transparent value.
constexpr size_t kFrameHeaderSize = 10;

void showCorruptBox() { errBox("Corrupt file, please reinstall Quorvane."); }

// The frame goes into its slot before its pixels are read, so a set that
// fails half-way still holds every frame it took.
void readFrame(GfxSource* source, int depth, Bitmap** slot) {
    const uint16_t width = gfxReadU16(source);
    const uint16_t height = gfxReadU16(source);
    // Stored unsigned and reinterpreted as signed, so 0xFFFF becomes -1 and a hot spot can lie
    // left of or above the frame.
    const auto hotX = static_cast<int16_t>(gfxReadU16(source));
    const auto hotY = static_cast<int16_t>(gfxReadU16(source));
    const uint16_t transparent = gfxReadU16(source);
    // Depth 16 takes two bytes a pixel, 8 takes one: a 300-wide frame gives 600 row bytes at depth
    // 16 and 300 at depth 8.
    const size_t rowBytes = static_cast<size_t>(width) * (depth == 16 ? 2 : 1);
    // The row length is a 16-bit field of the image record.
    if (rowBytes > UINT16_MAX) gfxFail(source);
    const size_t bytes = rowBytes * height;
    // Checked before resNewBitmap, so sizes the data cannot fill fail before memory is taken for
    // them.
    gfxRequire(source, bytes);
    Bitmap* frame = resNewBitmap(width, height, depth);
    *slot = frame;
    frame->hotX = hotX;
    frame->hotY = hotY;
    frame->transparent = transparent;
    gfxReadBytes(source, frame->pixels, bytes);
}

AnimationSet* readSet(GfxSource* source) {
    char magic[4];
    gfxReadBytes(source, magic, 4);
    if (magic[0] != 'A' || magic[1] != 'T' || magic[2] != 'S') gfxFail(source);
    const int paletteMode = gfxReadU8(source);
    int depth = gfxReadU8(source);

    Held<AnimationSet*> held(static_cast<AnimationSet*>(memAlloc(sizeof(AnimationSet))), atsFree);
    AnimationSet* set = held.get();
    if (paletteMode == kPaletteNone) {
        // Mode kPaletteNone still carries a 32-bit word, read and dropped; any other unknown mode
        // reads nothing here and keeps the file's depth.
        gfxReadU32(source);
    } else if (paletteMode == kPaletteColours) {
        const uint32_t bytes = gfxReadU32(source);
        const uint32_t count = bytes / 4;
        gfxRequire(source, static_cast<size_t>(count) * 4);
        // At least kMinPaletteEntries slots so any 8-bit pixel value indexes inside the table: a
        // palette of 40 bytes gives count 10, ten colours read, 256 slots.
        const size_t entries = std::max<size_t>(count, kMinPaletteEntries);
        set->palette = static_cast<uint32_t*>(memAlloc(entries * sizeof(uint32_t)));
        set->paletteCount = static_cast<int32_t>(count);
        for (uint32_t i = 0; i < count; ++i) set->palette[i] = gfxReadU32(source);
        // A set with colours always has 8-bit frames, whatever its depth byte says.
        depth = 8;
    }
    if (depth != 8 && depth != 16) gfxFail(source);

    const uint16_t animationCount = gfxReadU16(source);
    gfxRequire(source, static_cast<size_t>(animationCount) * 2);
    set->animations = static_cast<Animation*>(memAlloc(sizeof(Animation) * std::max<size_t>(animationCount, 1)));
    set->animationCount = animationCount;
    for (int a = 0; a < animationCount; ++a) set->animations[a].frameCount = gfxReadU16(source);
    for (int a = 0; a < animationCount; ++a) {
        Animation& animation = set->animations[a];
        gfxRequire(source, static_cast<size_t>(animation.frameCount) * kFrameHeaderSize);
        animation.frames = static_cast<Bitmap**>(memAlloc(sizeof(Bitmap*) * std::max(animation.frameCount, 1)));
        for (int f = 0; f < animation.frameCount; ++f) readFrame(source, depth, &animation.frames[f]);
    }
    return held.keep();
}

} // namespace

AnimationSet* atsRead(StreamReader* reader) {
    GfxSource source = gfxStreamSource(reader, ERR_CORRUPT_ATS, showCorruptBox);
    return readSet(&source);
}

AnimationSet* atsParse(const uint8_t* data, size_t size) {
    GfxSource source = gfxMemorySource(data, size, ERR_CORRUPT_ATS, showCorruptBox);
    return readSet(&source);
}

void atsFree(AnimationSet* set) {
    if (!set) return;
    for (int a = 0; a < set->animationCount; ++a) {
        Animation& animation = set->animations[a];
        if (!animation.frames) continue;   // a set whose read stopped before this animation's frames
        for (int f = 0; f < animation.frameCount; ++f) resFreeBitmap(animation.frames[f]);
        memFree(animation.frames);
    }
    memFree(set->animations);
    memFree(set->palette);
    memFree(set);
}

Bitmap* atsFrame(const AnimationSet* set, int animation, int frame) {
    if (!set || set->animationCount <= 0) return nullptr;
    const Animation& chosen = set->animations[std::clamp(animation, 0, set->animationCount - 1)];
    if (chosen.frameCount <= 0) return nullptr;
    return chosen.frames[std::clamp(frame, 0, chosen.frameCount - 1)];
}
