#pragma once
// Views for the tools' test data, written from a size table: per loop the
// number of cels, their size and two colours (frame and fill). Each cel is a
// framed box whose fill darkens from cel to cel, so a cel change shows.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"

namespace quorvane::mkdata {

struct LoopSize {
    int cels;
    int width, height;
    uint16_t frame, fill;
    const char* title = nullptr;   // a button's: drawn on every cel (`titledBox`)
};

void addSizedView(DataBuilder& builder, int number, const std::vector<LoopSize>& loops);
// The cels of one such loop.
std::vector<AtsFrame> sizedLoop(const LoopSize& size);

// A framed box (`framedBox`) with its title centred in the border's colour,
// so a person tells the buttons apart by sight; without an installed font
// the box stays untitled.
AtsFrame titledBox(int width, int height, uint16_t border, uint16_t fill, const std::string& title, int hotX = 0,
                   int hotY = 0);

// A framed box with its title's words broken into lines that fit it, in the
// border's colour: centred both ways, or (`atTop`) from its top row down,
// leaving the rows below free for what the game draws inside it.
AtsFrame wrappedBox(int width, int height, uint16_t border, uint16_t fill, const std::string& title,
                    bool atTop = false);

// A menu's picture: a framed box of rows of `rowHeight`, each row's text at
// its left in the border's colour ("Helv" at the smallest legible size);
// text wider than the row is cut at its right edge.
AtsFrame menuBox(int width, int rowHeight, uint16_t border, uint16_t fill, const std::vector<std::string>& rows);

// Zero samples of 16-bit mono at 22050 Hz lasting `milliseconds`.
Bytes silentWav(int milliseconds);
// The same length of a rising ramp: a click a person hears.
Bytes toneWav(int milliseconds);

} // namespace quorvane::mkdata
