/*
 * Writes the map tool's data: the button view, the background, the view of clue overlays and the
 * map of Russia, and each city's map with its overlay views. It also writes the streamed clue
 * sounds, the report form with its city and place choices, the answer pages and the help page. A
 * city's map is its view number, and view number plus k holds one loop per combination of k of its
 * clues. mapPlaceName hands the place list out by index.
 */
#include "tools/mkdata/map_demo.h"

#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/report_demo.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

constexpr int kMapW = 470, kMapH = 270;   // the map's pictures at 3,65

LoopSize mapLoop(int cels, uint16_t fill) { return {cels, kMapW, kMapH, rgb555(31, 31, 31), fill}; }

// n choose k for the overlay views' loop counts.
int choose(int n, int k) {
    // Multiplies before dividing, so each step's value is a binomial coefficient and the division
    // is exact. For example, choose(4,2) gives r=1*3/1=3, then 3*4/2=6.
    int r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// The cities' first view and clue count, as the map tool's table has them.
struct DemoCity {
    int view, clues;
};
// Each city uses its view and at most the four after it, inside the six numbers between
// consecutive cities.
constexpr DemoCity kCities[] = {{725, 4}, {731, 3}, {737, 2}, {743, 3}, {749, 3}, {755, 3}, {761, 3}};

// The form's cities in the judge's order and its 18 places.
const std::vector<std::string> kCityNames = {"Moscow", "St. Petersburg", "Rostov", "Novosibirsk",
                                             "Erevan", "Irkutsk", "Duchanbe"};
// Indices 0-17, which mapPlaceName reads; index 17 is the catch-all.
const std::vector<std::string> kPlaces = {
    "Duchanbe airfield", "Erevan tram depot",  "Neva embankment",   "Erevan cathedral",  "Duchanbe bazaar",
    "Nevsky station",    "Ob river port",      "Angara bridge",     "Akademgorodok",     "Arbat square",
    "Don quay",          "Novosibirsk zoo",    "Kirov works",       "Sokolniki park",    "Rostov cathedral",
    "Rostov tram yard",  "Kremlin wall",       "Anywhere else"};

} // namespace

// Any index outside 0-17 gives an empty string.
std::string mapPlaceName(int place) {
    return place >= 0 && place < static_cast<int>(kPlaces.size()) ? kPlaces[static_cast<size_t>(place)] : "";
}

void addMapDemo(DataBuilder& builder) {
    const uint16_t white = rgb555(31, 31, 31);
    // 625: loop 0 the zoom-out button, loops 1-5 the clue toggles (up,
    // down, disabled), titled by the sounds they overlay.
    std::vector<LoopSize> buttons = {{3, 30, 30, white, rgb555(10, 10, 10), "Out"}};
    constexpr const char* kToggleTitles[] = {"Jet", "Car", "Bird", "Bell", "Arm"};
    for (int clue = 1; clue <= 5; ++clue)
        buttons.push_back({3, 27, 26, white, rgb555(static_cast<uint8_t>(clue * 5), 8, 20), kToggleTitles[clue - 1]});
    addSizedView(builder, 625, buttons);
    addSizedView(builder, 626, {{1, 512, 464, white, rgb555(20, 22, 24)}});
    // 643: loops 0-4 the clue overlays, loop 5 the map of Russia.
    std::vector<LoopSize> russia;
    for (int clue = 0; clue < 5; ++clue) russia.push_back(mapLoop(1, rgb555(static_cast<uint8_t>(6 + clue * 5), 4, 4)));
    russia.push_back(mapLoop(1, rgb555(4, 14, 6)));
    addSizedView(builder, 643, russia);
    for (const DemoCity& city : kCities) {
        addSizedView(builder, city.view, {mapLoop(1, rgb555(6, 12, 18))});
        for (int picked = 1; picked <= 4; ++picked) {
            // No loops once picked exceeds the city's clues, one loop for all four, else clues
            // choose picked. The four-clue city 725 gets 726 (4 loops), 727 (6), 728 (4) and 729
            // (1). A two-clue city such as 737 gets 738 (2) and 739 (1).
            const int loops = picked > city.clues ? 0 : (picked == 4 ? 1 : choose(city.clues, picked));
            // No view is written for a pick the city cannot make, so that number stays absent.
            if (loops == 0) continue;
            std::vector<LoopSize> overlays;
            for (int l = 0; l < loops; ++l)
                overlays.push_back(mapLoop(1, rgb555(static_cast<uint8_t>(8 + 5 * l), static_cast<uint8_t>(6 * picked), 6)));
            addSizedView(builder, city.view + picked, overlays);
        }
    }
    // Eight streamed silences, one for each of these stream numbers.
    for (int stream : {45035, 45039, 45040, 45041, 45042, 45043, 45044, 45045})
        builder.addStreamed(std::to_string(stream) + ".WAV", silentWav(1000));

    // The city choices come from kCityNames in the judge's order, and the place choices from
    // kPlaces.
    addPage(builder, 205, "To: Headquarters<BR>\r\nSubject: Where was the call made?<BR>\r\n<BR>\r\nCity: " +
                              demoChoiceTag("CHOICES", kCityNames) + "<BR>\r\nPlace: " +
                              demoChoiceTag("IFCHOICES", kPlaces) + "<BR>\r\nEnd of report.");
    // Eleven answer pages, 98381 through 98391.
    for (int page = 98381; page <= 98391; ++page)
        addPage(builder, page, "<H2>Map report answer " + std::to_string(page) + "</H2>\r\nHeadquarters writes back.\r\n");
    addPage(builder, 92750, "<H2>Map tool help</H2>\r\nClick a city to zoom; the toggles overlay the sounds.\r\n");
}

} // namespace quorvane::mkdata
