#include "tools/mkdata/training_demo.h"

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

// A monitor: four cels of one loop, each a shade brighter.
Bytes monitor(int shade) {
    AtsSpec view;
    view.animations.emplace_back();
    for (int cel = 0; cel < 4; ++cel)
        view.animations.back().push_back(framedBox(90, 60, rgb555(31, 31, 31), rgb555(shade, shade + 3 * cel, 12)));
    return atsBytes(view);
}

} // namespace

void addTrainingDemo(DataBuilder& builder) {
    builder.add(TYPE_VIEW, 5120, monitor(4), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, 5130, monitor(2), 0, Packing::Zlib);
    builder.addStreamed("5000.WAV", oneSecondWav());
    // The lessons' exercise pages: each opens its tool and says what to find
    // there, where, and what to report, so a person passes the lesson by
    // reading it. The computer shows them on a dark screen, so each lays the
    // light note backdrop under its black text and blue link.
    // The page reader breaks lines only at <BR>: no line is wider than the
    // page. Each says what follows Send (the computer closes by itself, the
    // last right finding goes on to the map) and that the computer's lower
    // band leaves it without a report.
    addPage(builder, 99169,
            "<TITLE>988.ATS</TITLE><H2>Exercise one</H2>\r\n"
            "A car's licence plate hides in this photograph.<BR>\r\n"
            "Find it and report it.<BR>\r\n"
            "1. Open the photograph: <A HREF=\"puzzplate.htm\">Licence plate</A><BR>\r\n"
            "2. Click the lower right quarter of the photograph.<BR>\r\n"
            "3. Yellow frames mark details there. The plate is<BR>\r\n"
            "the wide, flat one (the others are square). Click<BR>\r\n"
            "on it, then on it again twice as it grows: each<BR>\r\n"
            "click zooms in around where you click.<BR>\r\n"
            "4. Press Scan: the plate shows, and the report<BR>\r\n"
            "offers it as Plate finding 0.<BR>\r\n"
            "5. Press Report, choose Plate finding 0 and Send.<BR>\r\n"
            "After Send the computer closes by itself and a film<BR>\r\n"
            "says how you did; then it opens again for exercise<BR>\r\n"
            "two (press Image). Its lower band closes it unsent:<BR>\r\n"
            "the lesson starts again.<BR>\r\n");
    addPage(builder, 99170,
            "<TITLE>988.ATS</TITLE><H2>Exercise two</H2>\r\n"
            "Two photographs of one tank park, P1 and P2, show<BR>\r\n"
            "what changed only laid over each other.<BR>\r\n"
            "1. Open them: <A HREF=\"puzztank.htm\">Tanks</A><BR>\r\n"
            "2. Press Over, tick both photographs and press<BR>\r\n"
            "Combine.<BR>\r\n"
            "3. The combined picture names the finding.<BR>\r\n"
            "4. Press Report, choose that finding and Send.<BR>\r\n"
            "After Send the computer closes by itself; the right<BR>\r\n"
            "finding ends the lessons with a film and the world<BR>\r\n"
            "map. Its lower band closes it unsent: the lesson<BR>\r\n"
            "starts again.<BR>\r\n");
    addPage(builder, 98130,
            "<H2>Interesting image</H2>\r\nThe Director wants to see you about this picture.\r\n");
}

} // namespace quorvane::mkdata
