#pragma once
// The keyed 16-bit copy behind bitsBlit, the blit nearly every sprite takes:
// rows of source pixels over a destination, pixels equal to the key left out.
#include <cstddef>
#include <cstdint>

// `rows` rows of `width` pixels; the pitches are in pixels. A key above
// 0xFFFF matches no pixel and the rows are copied whole.
void bitsKeyRows16(uint16_t* destination, size_t destinationPitch, const uint16_t* source, size_t sourcePitch,
                   int width, int rows, uint32_t key);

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
