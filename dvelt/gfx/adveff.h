#pragma once
// Colour arithmetic on 16-bit 555 pixels: the shading modes of the compositor
// and the row adjustment of the image-analysis tool.
#include <cstdint>

#include "dvelt/gfx/tgapic.h"

// Channels for effAdjustRow.
constexpr int EFF_RED = 1;
constexpr int EFF_GREEN = 2;
constexpr int EFF_BLUE = 4;

// Each selected channel c of pixel i of the row becomes
// c + c * percentages[i mod n] / 100, limited to 0..31. The bitmap must be
// 16-bit (else fatal ERR_LOGIC); a row outside it or n < 1 changes nothing.
void effAdjustRow(Bitmap* bitmap, int row, const int32_t* percentages, int n, int channels);

// One shaded destination pixel: mode 0 darkens every channel by strength,
// 1 tints the grey level towards colour, 2 blends with the sprite's pixel.
uint16_t effShadePixel(uint16_t destination, uint16_t spritePixel, int mode, uint32_t colour, int strength);
