#pragma once
// The image tool's data: photographs at their real sizes (an overview of
// 400 by 280 and parts of 800 by 564, in cells whose colour tells the cell
// and the picture; the licence plate's parts mark its details), the tool's
// controls, the detail art, the sounds, the footage viewer, the records
// search and the report forms.
#include <cstdint>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

// The colour of a photograph's pixel: red the column of 32-pixel cells,
// green the row, blue the picture number.
uint16_t imagePhotoPixel(int picture, int x, int y);
constexpr int IMAGE_PHOTO_CELL = 32;
// The frame that marks each of tool 31's details on its parts (yellow, a
// colour no cell has: the cells' blue is the picture number).
constexpr uint16_t IMAGE_CLUE_MARK = (31 << 10) | (31 << 5);

// The detail art's sizes (view 157), loop by loop.
struct ImageClueArt {
    int width, height;
};
extern const ImageClueArt kImageClueArt[8];

void addImageDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
