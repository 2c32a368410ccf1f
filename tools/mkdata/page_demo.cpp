/*
 * Writes the demo's page resources into the builder. It makes five hypertext pages from joined
 * strings, with each linked page number spelled by std::to_string, plus one page of no bytes. It
 * also adds the pictures those pages use: a still picture, the rule view 990, the link cursor view
 * 989 and the page host's white picture. The five pages go through addPage and so carry the spare
 * byte; the empty page does not.
 */
#include "tools/mkdata/page_demo.h"

#include <string>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/sound_demo.h"

namespace quorvane::mkdata {

void addPageDemo(DataBuilder& builder) {
    // Links name their target as the resource number plus an extension, so changing a DEMO_
    // constant moves the link with it; the online link's target is a name, not a number.
    addPage(builder, DEMO_PAGE_START,
            "<H1>Test network</H1>\r\n"
            "Pages of the demo data.<BR>\r\n"
            "<A HREF=\"" + std::to_string(DEMO_PAGE_WAIT) + ".htm\">" + DEMO_LINK_NEXT + "</A><BR>\r\n"
            "<A HREF=\"" + std::to_string(DEMO_PAGE_END) + ".htm\">" + DEMO_LINK_END + "</A><BR>\r\n"
            "<A HREF=\"puzzmaptool.htm\">" + DEMO_LINK_TOOL + "</A><BR>\r\n"
            "<A HREF=\"" + std::to_string(DEMO_SOUND_EFFECT) + ".wav\">" + DEMO_LINK_SOUND + "</A><BR>\r\n"
            "<A HREF=\"" + DEMO_ONLINE_TARGET + "\">" + DEMO_LINK_ONLINE + "</A><BR>\r\n");
    addPage(builder, DEMO_PAGE_WAIT,
            "<WAIT=1 PAGE=" + std::to_string(DEMO_PAGE_END) + ">Wait a second.\r\n");
    addPage(builder, DEMO_PAGE_END, "<H2>Arrived</H2>\r\nThe end of the road.\r\n");
    // The IMG tag names DEMO_PAGE_PICTURE with the .ats extension, so the view added further down
    // must keep that number.
    addPage(builder, DEMO_PAGE_STYLES,
            "<H1>Heading one</H1>\r\n<H4>Heading four</H4>\r\n"
            "Plain <B>bold</B> <I>italic</I> <B><I>both</I></B><BR>\r\n<HR>\r\n"
            "<A HREF=\"" + std::to_string(DEMO_PAGE_END) + ".htm\">visited</A> "
            "<A HREF=\"" + std::to_string(DEMO_PAGE_WAIT) + ".htm\">unvisited</A> "
            "<A HREF=\"" + std::to_string(DEMO_PAGE_WAIT) + ".htm\" NO_COLOR>no colour</A><BR>\r\n"
            "<IMG SRC=\"" + std::to_string(DEMO_PAGE_PICTURE) + ".ats\">\r\n"
            "<SCROLL X=40 Y=400 WIDTH=12 SPEED=2>News of the day</SCROLL>\r\n");
    addPage(builder, DEMO_PAGE_NOW, "<WAIT=0 PAGE=" + std::to_string(DEMO_PAGE_END) + ">Gone at once.\r\n");
    // This page is added through builder.add, not addPage, so no spare byte is appended and the
    // resource really holds nothing.
    builder.add(TYPE_HTM, DEMO_PAGE_EMPTY, {});

    // The still picture: 96 x 24, a frame of two colours.
    std::vector<uint16_t> pixels(96 * 24, 0x001F);
    // This fills x 2..93 and y 2..21 (index y * 96 + x) with the second colour, leaving a
    // two-pixel 0x001F border on every side.
    for (int x = 2; x < 94; ++x)
        for (int y = 2; y < 22; ++y) pixels[static_cast<size_t>(y * 96 + x)] = 0x7FE0;
    AtsSpec picture;
    picture.animations = {{atsFrame16(96, 24, pixels)}};
    builder.add(TYPE_VIEW, DEMO_PAGE_PICTURE, atsBytes(picture));

    // The rule under a page's line (view 990) and the link cursor (view 989).
    AtsSpec rule;
    // The frame is 500 by 2 pixels, which is 1000, so the vector's size matches the frame exactly.
    rule.animations = {{atsFrame16(500, 2, std::vector<uint16_t>(1000, 0x4210))}};
    builder.add(TYPE_VIEW, 990, atsBytes(rule));
    std::vector<uint16_t> hand(12 * 16, 0x7C00);
    // Row y is cleared from column y / 2 + 1 to the right edge, leaving a slanted 0x7C00 wedge:
    // row 0 keeps only column 0, and row 15 keeps columns 0 to 7.
    for (int y = 0; y < 16; ++y)
        for (int x = y / 2 + 1; x < 12; ++x) hand[static_cast<size_t>(y * 12 + x)] = 0;   // 0: see-through
    AtsSpec cursor;
    cursor.animations = {{atsFrame16(12, 16, hand)}};
    builder.add(TYPE_VIEW, 989, atsBytes(cursor));

    TgaSpec white;
    white.pixels.assign(512 * 480, 0x7FFF);
    // Of the pictures in this file, only the page host's is stored zlib-packed.
    builder.add(TYPE_PIC, DEMO_PAGE_HOST_PICTURE, tgaBytes(white), 0, Packing::Zlib);
}

} // namespace quorvane::mkdata
