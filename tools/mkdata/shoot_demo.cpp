#include "tools/mkdata/shoot_demo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/action/grid_cell.h"
#include "game/action/shoot_panel.h"
#include "platform/fonts.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/tool_views.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

AtsFrame box(int w, int h, uint16_t colour, int hotX = 0, int hotY = 0) {
    std::vector<uint16_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
    return atsFrame16(w, h, pixels, 0, hotX, hotY);
}

// A view of `loops` loops of `cels` cels, each a small box whose shade tells
// the cel apart.
Bytes plainView(int loops, int cels, int w, int h) {
    AtsSpec spec;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> frames;
        for (int c = 0; c < cels; ++c) frames.push_back(box(w, h, rgb555(4 + 2 * l % 28, 8 + c % 24, 20)));
        spec.animations.push_back(frames);
    }
    return atsBytes(spec);
}

// View 615: the exit arrows first (loops 0-5, north, north-east, north-west,
// south, south-east, south-west), each a box titled with its direction and
// big enough to be seen at its point; then the alert light, titled with
// what it tells (7 a fight, 8 the player sighted: staying costs lives), and
// the mini-map markers, a colour each (9 the player, 10 sighted gunmen, 11
// gunmen), their second cel dimmer for the blink.
constexpr const char* kArrowTitles[] = {"N", "NE", "NW", "S", "SE", "SW"};
constexpr int kArrowW = 24, kArrowH = 16;

AtsFrame arrowsCel(int loop, int cel, int w, int h) {
    const uint16_t white = rgb555(31, 31, 31);
    if (loop < 6) return titledBox(kArrowW, kArrowH, white, rgb555(4, 16 + 6 * cel, 8), kArrowTitles[loop]);
    if (loop == 7) return titledBox(56, 16, white, rgb555(24, 4, 4), "FIGHT");
    // Where no life gauge is drawn, this light is all the player sees of
    // lives lost to being seen: it says so in the empty strip beside it.
    if (loop == 8) return wrappedBox(160, 32, white, rgb555(28, 16, 0), "SEEN: staying here costs lives");
    const int dim = cel == 0 ? 0 : 12;
    if (loop == 9) return box(w, h, rgb555(31 - dim, 31 - dim, 31 - dim));
    if (loop == 10) return box(w, h, rgb555(31 - dim, 2, 2));
    if (loop == 11) return box(w, h, rgb555(28 - dim, 8, 28 - dim));
    return box(w, h, rgb555(4 + 2 * loop % 28, 8 + cel % 24, 20));
}

Bytes arrowsView(int loops, int cels, int w, int h) {
    AtsSpec spec;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> frames;
        for (int c = 0; c < cels; ++c) frames.push_back(arrowsCel(l, c, w, h));
        spec.animations.push_back(frames);
    }
    return atsBytes(spec);
}

platform::Font* font(int size) {
    static std::unique_ptr<platform::Fonts> fonts = demoFonts();
    static std::unique_ptr<platform::Font> small = fonts ? fonts->open(2, 11, platform::FONT_BOLD) : nullptr;
    static std::unique_ptr<platform::Font> large = fonts ? fonts->open(2, 24, platform::FONT_BOLD) : nullptr;
    return size > 11 ? large.get() : small.get();
}

// A box of one colour with lines of text centred in it, one under the other.
AtsFrame textBox(int w, int h, uint16_t colour, const std::vector<std::string>& lines, uint16_t ink, int size = 11,
                 int hotX = 0, int hotY = 0) {
    std::vector<uint16_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
    if (platform::Font* f = font(size)) {
        const int lineHeight = f->metrics().cellHeight;
        int y = std::max(0, (h - lineHeight * static_cast<int>(lines.size())) / 2);
        for (const std::string& line : lines) {
            f->draw(line, pixels.data(), w, w, h, std::max(0, (w - f->width(line)) / 2), y, ink);
            y += lineHeight;
        }
    }
    return atsFrame16(w, h, pixels, 0, hotX, hotY);
}

// A gunman: each loop says what he does there (appear, shoot, leave, fall;
// the three-loop kind shoots as his appearance ends), so a person tells him
// from the boxes of the panel. He stands long enough to be seen and shot:
// the cels up to his first shot last well over a second at the fight's
// cycle speed. A loop that ends in his shot (the game takes the life as it
// ends) ends in cels of one flash colour reading BANG, and his way out,
// which follows only a life taken, begins in them reading HIT: where no
// life gauge is drawn, the moment a life goes shows on him for over half a
// second.
constexpr int kComeCels = 15, kAimCels = 8, kBangCels = 9, kShortCels = 3;

std::vector<AtsFrame> gunmanCels(int count, int loop, const char* what) {
    std::vector<AtsFrame> frames;
    for (int c = 0; c < count; ++c)
        frames.push_back(textBox(SHOOT_GUNMAN_W, SHOOT_GUNMAN_H, rgb555(31, 8 + 6 * loop, 4 * (c % 8)),
                                 {"GUN", "MAN", what}, rgb555(0, 0, 2), 11, -SHOOT_GUNMAN_LEFT, -SHOOT_GUNMAN_TOP));
    return frames;
}

void addFlash(std::vector<AtsFrame>& frames, const std::vector<std::string>& lines) {
    for (int c = 0; c < kBangCels; ++c)
        frames.push_back(textBox(SHOOT_GUNMAN_W, SHOOT_GUNMAN_H, SHOOT_GUNMAN_SHOT_COLOUR, lines, rgb555(31, 31, 31), 11,
                                 -SHOOT_GUNMAN_LEFT, -SHOOT_GUNMAN_TOP));
}

std::vector<AtsFrame> shootingCels(int loop, int comeCels) {
    std::vector<AtsFrame> frames = gunmanCels(comeCels, loop, "comes");
    for (AtsFrame& f : gunmanCels(kAimCels, loop, "FIRES")) frames.push_back(std::move(f));
    addFlash(frames, {"BANG"});
    return frames;
}

std::vector<AtsFrame> leavingCels(int loop) {
    std::vector<AtsFrame> frames;
    addFlash(frames, {"HIT", "-1", "LIFE"});
    for (AtsFrame& f : gunmanCels(kShortCels, loop, "goes")) frames.push_back(std::move(f));
    return frames;
}

Bytes gunman(int loops) {
    AtsSpec spec;
    if (loops == 4) {
        spec.animations = {gunmanCels(kComeCels, 0, "comes"), shootingCels(1, 0), leavingCels(2),
                           gunmanCels(kShortCels, 3, "down")};
    } else {
        spec.animations = {shootingCels(0, kComeCels), leavingCels(1), gunmanCels(kShortCels, 2, "down")};
    }
    return atsBytes(spec);
}

// The views that show the player's state, each cel saying what it counts:
// the clip (cel: shots left less one), the spare magazines (cel: how many),
// the life gauges (cel 0 full, 5 empty); the panel switch (cel: its state),
// the panel's animation and the gun are titled below. A counting view is
// one loop whose cel c reads `title` and c + `firstCount`.
Bytes countView(int cels, int w, int h, const std::string& title, int firstCount) {
    AtsSpec spec;
    spec.animations.emplace_back();
    for (int c = 0; c < cels; ++c)
        spec.animations.back().push_back(
            textBox(w, h, rgb555(4, 10, 4), {title + std::to_string(c + firstCount)}, rgb555(24, 31, 24)));
    return atsBytes(spec);
}

Bytes gaugeView(int loops, int cels, int w, int h) {
    AtsSpec spec;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> frames;
        for (int c = 0; c < cels; ++c) {
            AtsFrame frame = textBox(w, h, rgb555(2, 2, 6), {"Life", std::to_string(cels - 1 - c)}, rgb555(31, 31, 31));
            // The bar: as tall as the lives left, from the foot up.
            const int bar = (h - 2) * (cels - 1 - c) / std::max(1, cels - 1);
            for (int y = h - 1 - bar; y < h - 1; ++y)
                for (int x = 1; x < 5; ++x) {
                    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 2;
                    frame.pixels[at] = rgb555(8, 31, 8) & 0xFF;
                    frame.pixels[at + 1] = rgb555(8, 31, 8) >> 8;
                }
            frames.push_back(frame);
        }
        spec.animations.push_back(frames);
    }
    return atsBytes(spec);
}

// Loops of titled boxes: every cel the title, or the title and the cel's
// number, or (the gun) the title and the shot's flash in cel 1.
enum class CelTitle { Same, Numbered, Flash };

Bytes titledLoops(int loops, int cels, int w, int h, const std::string& title, CelTitle kind, int hotX = 0,
                  int hotY = 0) {
    AtsSpec spec;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> frames;
        for (int c = 0; c < cels; ++c)
            frames.push_back(titledBox(w, h, rgb555(31, 31, 31), rgb555(4 + 2 * l % 28, 8 + c % 24, 20),
                                       kind == CelTitle::Numbered ? title + std::to_string(c)
                                       : kind == CelTitle::Flash && c == 1 ? "BANG"
                                                                           : title,
                                       hotX, hotY));
        spec.animations.push_back(frames);
    }
    return atsBytes(spec);
}

// The panel's animation stands over the mini-map's top row and the switch:
// its box is drawn off to the strip's free corner right of the map, clear
// of every marker, the switch and the right life gauge.
constexpr int kPanelBoxX = 424, kPanelBoxY = 446;

// Backdrops of the four grids.
constexpr int kBackdrops[] = {95130, 95135, 95140, 95155, 95165, 95170, 95175, 95190, 95191, 95192, 95193,
                              95194, 95195, 95196, 95210, 95220, 95230, 95290, 95291, 95292, 95293, 95294,
                              95295, 95310, 95315, 95320, 95390, 95391, 95392, 95393, 95394, 95395};
// Gunmen: appear, shoot, leave, fall; 95322 appears, leaves and falls.
constexpr int kGunmen[] = {95031, 95032, 95035, 95036, 95040, 95041, 95055, 95056, 95057, 95065, 95066,
                           95067, 95071, 95072, 95073, 95075, 95076, 95212, 95213, 95221, 95222, 95223,
                           95224, 95231, 95232, 95233, 95311, 95312, 95313, 95316, 95317, 95318};

const std::vector<ShootDemoView>& viewCatalogue() {
    static const std::vector<ShootDemoView> views = [] {
        std::vector<ShootDemoView> v = {
            {902, 7, 2, 48, 60},     // the gun: a loop per barrel direction, cel 1 the flash
            {615, 12, 2, 8, 8},    // arrows (loops 0-5, 24 by 16), alert light (7, 8; 56 by 16), markers (9-11)
            {619, 3, 4, 40, 20},     // the panel animation
            {621, 1, 3, 56, 20},     // spare magazines 0-2
            {622, 1, 16, 56, 20},    // the clip: a cel per shot
            {623, 2, 6, 40, 60},     // the life gauge, left and right
            {95299, 3, 3, 16, 16},   // the panel switch of each grid family
            {95199, 2, 2, 8, 8},   // the device (loop 0) and the goal markers (loop 1)
            {10020, 1, 1, 512, 400},   // the front of the house
            {95322, 3, 0},           // gunmen: their cels are gunman()'s
        };
        for (int b : kBackdrops) v.push_back({b, 1, 1});
        for (int g : kGunmen) v.push_back({g, 4, 0});
        return v;
    }();
    return views;
}

const std::vector<ShootDemoSound>& soundCatalogue() {
    static const std::vector<ShootDemoSound> sounds = [] {
        std::vector<ShootDemoSound> v = {
            {95000, 200},    // the dry click
            {95001, 300},    // a gunman fires
            {95002, 200},    // the player's shot
            {95003, 600},    // the player is hit: longer and louder than the rest
            {95034, 600},    // ... in the patrol grids
            {95100, 400},    // the device's beep
            {10010, 1000},   // the knock
        };
        for (int n = 95005; n <= 95026; ++n) v.push_back({n, 300});   // deaths and falls
        return v;
    }();
    return sounds;
}

// The streamed lines: the four introductions (95205 the refinery's second
// line) and a clocked run's cues (given away, the fight begins, a gunman
// dies). Short, so a run waits on them hardly at all.
constexpr int kStreamed[] = {95094, 95099, 95200, 95205, 95300, 95053, 95055, 95056};
constexpr int kStreamedMilliseconds = 100;
// Each sequence's song, numbered as its grid.
constexpr int kSongs[] = {95000, 95100, 95200, 95300};

// The cells that show a backdrop, in the four grids' tables.
std::vector<int> cellsShowing(int backdropView) {
    std::vector<int> cells;
    for (const action::GridTable* grid : {&action::grid95000, &action::grid95100, &action::grid95200, &action::grid95300})
        for (const action::CellRow& row : grid->cells)
            if (row.backdrop == backdropView) cells.push_back(row.cell);
    return cells;
}

Bytes backdrop(int number) {
    // Each backdrop its own colour, so a screenshot tells the cells apart,
    // and the cells that show it named at its foot, a few to a line.
    const uint16_t colour = rgb555(4 + number % 7 * 3, 4 + number / 7 % 9 * 3, 6 + number % 5 * 4);
    const std::vector<int> cells = cellsShowing(number);
    std::vector<std::string> lines;
    for (size_t i = 0; i < cells.size(); i += 5) {
        std::string line = i == 0 ? (cells.size() > 1 ? "Cells " : "Cell ") : "";
        for (size_t j = i; j < std::min(cells.size(), i + 5); ++j) line.append(j > i ? " " : "").append(std::to_string(cells[j]));
        lines.push_back(line);
    }
    std::vector<uint16_t> pixels(512u * 400u, colour);
    if (platform::Font* f = font(24)) {
        const int lineHeight = f->metrics().cellHeight;
        int y = 368 - lineHeight * static_cast<int>(lines.size());
        for (const std::string& line : lines) {
            const int w = f->width(line) + 8, x = (512 - w) / 2;
            for (int j = y; j < y + lineHeight; ++j)
                for (int i = x; i < x + w; ++i) pixels[static_cast<size_t>(j) * 512 + static_cast<size_t>(i)] = rgb555(2, 2, 3);
            f->draw(line, pixels.data(), 512, 512, 400, x + 4, y, rgb555(31, 31, 31));
            y += lineHeight;
        }
    }
    AtsSpec spec;
    spec.animations.push_back({atsFrame16(512, 400, pixels)});
    return atsBytes(spec);
}

} // namespace

std::span<const ShootDemoView> shootDemoViews() { return viewCatalogue(); }
std::span<const ShootDemoSound> shootDemoSounds() { return soundCatalogue(); }

bool shootDemoHasView(int number) {
    const auto& v = viewCatalogue();
    return std::any_of(v.begin(), v.end(), [&](const ShootDemoView& e) { return e.number == number; });
}

bool shootDemoHasSound(int number) {
    const auto& v = soundCatalogue();
    return std::any_of(v.begin(), v.end(), [&](const ShootDemoSound& e) { return e.number == number; });
}

void addShootDemo(DataBuilder& builder) {
    for (const ShootDemoView& v : viewCatalogue()) {
        Bytes bytes;
        if (std::find(std::begin(kBackdrops), std::end(kBackdrops), v.number) != std::end(kBackdrops))
            bytes = backdrop(v.number);
        else if (v.number == 95322 || std::find(std::begin(kGunmen), std::end(kGunmen), v.number) != std::end(kGunmen))
            bytes = gunman(v.loops);
        else if (v.number == 615)
            bytes = arrowsView(v.loops, v.cels, v.width, v.height);
        else if (v.number == 622)
            bytes = countView(v.cels, v.width, v.height, "Clip ", 1);
        else if (v.number == 621)
            bytes = countView(v.cels, v.width, v.height, "Spare ", 0);
        else if (v.number == 623)
            bytes = gaugeView(v.loops, v.cels, v.width, v.height);
        else if (v.number == 619)
            bytes = titledLoops(v.loops, v.cels, v.width, v.height, "Panel", CelTitle::Same,
                                action::PANEL_ANIMATION_AT.x - kPanelBoxX, action::PANEL_ANIMATION_AT.y - kPanelBoxY);
        else if (v.number == 95299)
            bytes = titledLoops(v.loops, v.cels, v.width, v.height, "", CelTitle::Numbered);
        else if (v.number == 902)
            bytes = titledLoops(v.loops, v.cels, v.width, v.height, "Gun", CelTitle::Flash);
        else
            bytes = plainView(v.loops, v.cels, v.width, v.height);
        builder.add(TYPE_VIEW, v.number, bytes, 0, Packing::Zlib);
    }
    for (const ShootDemoSound& snd : soundCatalogue()) {
        WavSpec wav;
        const bool playerHit = snd.number == 95003 || snd.number == 95034;
        wav.pcm = pcmRamp(static_cast<uint32_t>(wav.rate / 1000 * snd.milliseconds), wav.bits, wav.channels,
                          playerHit ? 30000 : 12000);
        builder.add(TYPE_SOUND, snd.number, wavBytes(wav), 0, Packing::Stored);
    }
    for (int number : kStreamed) {
        WavSpec wav;
        wav.pcm = pcmRamp(static_cast<uint32_t>(wav.rate / 1000 * kStreamedMilliseconds), wav.bits, wav.channels);
        builder.addStreamed(std::to_string(number) + ".WAV", wavBytes(wav));
    }
    for (int number : kSongs) {
        MidiSpec song;   // two quarters at 120 beats a minute
        song.notes = {{0, 480, 0, 57, 90}, {480, 480, 0, 60, 90}};
        builder.add(TYPE_MUSIC, number, midiBytes(song), 0, Packing::Stored);
    }
    builder.add(TYPE_VIEW, SHOOT_GUNMAN_FOUR_LOOPS, gunman(4), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, SHOOT_GUNMAN_THREE_LOOPS, gunman(3), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, SHOOT_BACKDROP, plainView(1, 1, 512, 400), 0, Packing::Zlib);
}

} // namespace quorvane::mkdata
