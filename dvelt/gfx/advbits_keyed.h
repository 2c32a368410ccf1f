#pragma once
// The keyed 16-bit copy behind bitsBlit, the blit nearly every sprite takes:
// rows of source pixels over a destination, pixels equal to the key left out.
#include <cstddef>
#include <cstdint>

struct Bitmap;

// `rows` rows of `width` pixels; the pitches are in pixels. A key above
// 0xFFFF matches no pixel and the rows are copied whole.
void bitsKeyRows16(uint16_t* destination, size_t destinationPitch, const uint16_t* source, size_t sourcePitch,
                   int width, int rows, uint32_t key);

// The keyed copy on the unit in use, without bitsKeyRows16's checks: for the
// sprite blit, which has made them already and runs for every sprite drawn,
// where a second call and the checks cost a fair share of a small sprite's
// blit. Width and rows above 0, pointers valid, the key 16-bit.
using BitsKeyRowsFn = void (*)(uint16_t* destination, size_t destinationPitch, const uint16_t* source,
                               size_t sourcePitch, int width, int rows, uint16_t key);
extern BitsKeyRowsFn bitsKeyRowsInUse;

// The ways the copy can be done; bitsKeyRows16 takes the widest the processor
// has. Tests run each available one against the plain loop.
enum BitsKeyUnit { BITS_KEY_PLAIN, BITS_KEY_SSE2, BITS_KEY_AVX2, BITS_KEY_AVX512 };
bool bitsKeyUnitAvailable(BitsKeyUnit unit);
// Makes bitsKeyRows16 (and so every keyed blit) use the given unit, or the
// widest when this processor lacks it: benchmarks compare whole blits per unit.
void bitsKeyUseUnit(BitsKeyUnit unit);
// The copy on one given unit (the plain loop when it is not available).
void bitsKeyRows16On(BitsKeyUnit unit, uint16_t* destination, size_t destinationPitch, const uint16_t* source,
                     size_t sourcePitch, int width, int rows, uint32_t key);

// What the keyed blit works out once from an unchanged image it blits again,
// for one key, kept on the image until its pixels change
// (resBitmapChanged): each row's opaque runs and their pixels, packed one
// after another, so a blit copies the runs whole and never reads the
// transparent pixels or the destination. One block; its layout after this
// header is the graphics library's own.
struct BitmapSpans {
    uint32_t key;
    int32_t rows;
    int32_t width;    // the image's
    int32_t vector;   // the pixels of a vector of the unit it was made for
    // Runs so many and short that copying them would cost more than the
    // whole-row copy: the table is only this header (kept, so the count is
    // not made again for every blit).
    int32_t wholeRows;
};

// Blits this wide or narrower take the whole-row copy, whose few steps a row
// cost less than a look-up in the table: 64 pixels on AVX2 and AVX-512, 16
// on SSE2 and the plain loop, whose rows cost more. Set with the unit; read
// before every keyed blit, so it is a variable rather than a call.
extern int bitsKeySpanWidth;

// The table for the image and key: null while there is none (the first
// keyed blit after a change, a depth other than 16, another key than the
// table's).
const BitmapSpans* bitsKeySpans(Bitmap* image, uint32_t key);
// `rows` rows of `width` pixels from source column sx0 of source row sy0 on:
// `destination` is the first row's first pixel, `source` the first row's
// column 0. Puts down the same pixels as bitsKeyRows16 with the table's key.
void bitsKeySpanRows16(uint16_t* destination, size_t destinationPitch, const uint16_t* source, size_t sourcePitch,
                       const BitmapSpans* spans, int sy0, int sx0, int width, int rows);
