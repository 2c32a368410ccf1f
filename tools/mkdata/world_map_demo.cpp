#include "tools/mkdata/world_map_demo.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/home/world_map_data.h"
#include "platform/fonts.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

using Titles = std::map<std::pair<int, int>, std::string>;   // (loop, cel) to title

// `loops` loops of `cels` boxes, each cel a shade lighter and titled as
// `titles` name it.
std::vector<std::vector<AtsFrame>> boxes(int loops, int cels, int width, int height, const Titles& titles = {}) {
    std::vector<std::vector<AtsFrame>> result;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> loop;
        for (int c = 0; c < cels; ++c) {
            auto title = titles.find({l, c});
            loop.push_back(titledBox(width, height, rgb555(31, 31, 31), rgb555(4 * l, 8 + 3 * c, 12),
                                     title == titles.end() ? std::string() : title->second));
        }
        result.push_back(loop);
    }
    return result;
}

// The city panel's strip: its title and the city names stand at row 5 above
// the map movie, which starts at row 16, so no zoom paints over them. A cel
// is the strip's colour with its text in white, as tall as the strip.
constexpr int kStripHeight = 11;

AtsFrame stripCel(int width, uint16_t fill, const std::string& text) {
    static std::unique_ptr<platform::Fonts> fonts = demoFonts();
    static std::unique_ptr<platform::Font> font = fonts ? fonts->open(2, kStripHeight, platform::FONT_BOLD) : nullptr;
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * kStripHeight, fill);
    if (font && !text.empty())
        font->draw(text, pixels.data(), width, width, kStripHeight, std::max(0, (width - font->width(text)) / 2), 0,
                   rgb555(31, 31, 31));
    return atsFrame16(width, kStripHeight, pixels);
}

Bytes view(std::vector<std::vector<AtsFrame>> loops) {
    AtsSpec spec;
    spec.animations = std::move(loops);
    return atsBytes(spec);
}

// The location buttons' titles where the map's tables show them: each
// button's own cel, and a cel a region places instead.
Titles locationTitles() {
    Titles titles;
    for (int b = 1; b < MAP_BUTTON_COUNT; ++b) {
        const MapButtonRow& row = mapButtonRow(static_cast<MapButton>(b));
        titles.emplace(std::make_pair(row.loop, row.cel), mapButtonCaption(row.button));
    }
    for (int region = 0; region < 20; ++region)
        for (int variant = -1; variant < 8; ++variant)
            if (const RegionLayout* layout = findRegionLayout(region, variant))
                for (const ButtonPlace& place : layout->places)
                    if (place.button != MapButton::None && place.cel >= 0)
                        titles.emplace(std::make_pair(mapButtonRow(place.button).loop, place.cel),
                                       mapButtonCaption(place.button));
    return titles;
}

// The city panel's names and buttons by the city codes and target regions
// the panel gives them.
struct City {
    int code;
    const char* name;
};
constexpr City kCities[] = {{2, "Washington"}, {3, "London"}, {4, "Moscow"}, {5, "Tunisia"},
                            {6, "Heidelberg"}, {8, "Dacha"}};

} // namespace

// What a button says: its object name, or a title a person reads where that
// name is the program's own or says the same as its neighbour's.
std::string mapButtonCaption(MapButton button) {
    struct Caption {
        MapButton button;
        const char* title;
    };
    static constexpr Caption kCaptions[] = {
        {MapButton::StakeOut, "Stake-out Site"},      {MapButton::VilniusCenter, "Vilnius Center"},
        {MapButton::Tunisia, "Tunisia"},              {MapButton::RefineryShootout, "Refinery Shoot-out"},
        {MapButton::MapFrank, "Razer's Place"},       {MapButton::IAMap, "Training Room"},
        {MapButton::ZoneMap, "The Zone"},             {MapButton::WashPlayerMap, "Raduz's Office"},
        {MapButton::DCIMap, "Director's Office"},     {MapButton::RezeMap, "Reze's Office"},
        {MapButton::RurovaMap, "Rurova's Place"},     {MapButton::EmbassyIntMap, "Embassy Interior"},
    };
    for (const Caption& c : kCaptions)
        if (c.button == button) return c.title;
    return mapButtonRow(button).objectName;
}

void addWorldMapDemo(DataBuilder& builder) {
    builder.add(TYPE_VIEW, MAP_TITLE_VIEW, view(boxes(7, 7, 150, 24, locationTitles())));
    Titles buttons;
    std::map<int, std::string> names;   // by cel
    for (const City& city : kCities) {
        names[cityNameCel(city.code)] = city.name;
        buttons[{cityButtonLoop(city.code), 0}] = city.name;
    }
    std::vector<std::vector<AtsFrame>> panel(2);
    panel[0].push_back(stripCel(140, rgb555(0, 8, 12), "City"));   // the panel's title
    for (int cel = 0; cel < 6; ++cel)                                 // and the city names
        panel[1].push_back(stripCel(100, rgb555(4, 8 + 3 * cel, 12), names.count(cel) ? names[cel] : std::string()));
    builder.add(TYPE_VIEW, CITY_PANEL_VIEW, view(panel));
    auto wing = boxes(1, 1, 356, 70);                          // the wing
    wing.push_back(boxes(1, 1, 30, 60, {{{0, 0}, "Back"}})[0]);   // and the back button
    builder.add(TYPE_VIEW, CITY_WING_VIEW, view(wing));
    builder.add(TYPE_VIEW, CITY_BUTTON_VIEW, view(boxes(7, 1, 90, 60, buttons)));   // city buttons by loop
    builder.add(TYPE_SOUND, 35108, toneWav(100));   // a travel step's sound, as long as its stand-in
    // The map's songs: a few notes each, pitched by the song's number.
    std::set<int> songs;
    for (int list = 0; list < MAP_SONG_LISTS; ++list)
        for (int entry = 0; entry < songList(list).length; ++entry) songs.insert(songList(list).tracks[static_cast<size_t>(entry)]);
    for (int number : songs) {
        MidiSpec song;
        for (uint32_t note = 0; note < 4; ++note)
            song.notes.push_back(MidiNoteSpec{note * 480, 420, 0, static_cast<uint8_t>(48 + number % 24 + note * 4), 80});
        builder.add(TYPE_MUSIC, number, midiBytes(song), 0, Packing::Stored);
    }
}

} // namespace quorvane::mkdata
