#include "tools/mkdata/watch_demo.h"

#include <memory>
#include <string>
#include <vector>

#include "game/action/watch_data.h"
#include "platform/fonts.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"

namespace quorvane::mkdata {

namespace {

using namespace action;

// The plan fills the play area from its top offset down to the foot of the
// overlay toggles: the toggles are drawn on it, each showing whether its
// overlay is on in the cel that shows it. The browser's buttons cover the
// plan's top rows, so its caption stands at its foot, over the toggles.
constexpr int kPlanWidth = 480;
constexpr int kPlanHeight = WATCH_FREQUENCY_TOGGLE.y + WATCH_FREQUENCY_TOGGLE.height - WATCH_PLAN_AT.y;
constexpr const char* kCelNames[] = {"no overlay", "figures and frequency", "frequency", "figures"};
constexpr bool kFrequencyOn[] = {false, true, true, false};
constexpr bool kFiguresOn[] = {false, true, false, true};

struct Plan {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(static_cast<size_t>(kPlanWidth) * kPlanHeight);
    std::unique_ptr<platform::Fonts> fonts = demoFonts();
    std::unique_ptr<platform::Font> label = fonts ? fonts->open(2, 13, 0) : nullptr;

    void put(int x, int y, uint16_t colour) {
        y -= WATCH_PLAN_AT.y;   // screen rows to picture rows
        if (x >= 0 && y >= 0 && x < kPlanWidth && y < kPlanHeight)
            pixels[static_cast<size_t>(y) * kPlanWidth + static_cast<size_t>(x)] = colour;
    }
    // Screen coordinates, edges included.
    void outline(const char* name, int left, int top, int right, int bottom, uint16_t colour) {
        for (int x = left; x <= right; ++x) {
            put(x, top, colour);
            put(x, bottom, colour);
        }
        for (int y = top; y <= bottom; ++y) {
            put(left, y, colour);
            put(right, y, colour);
        }
        text(name, left + 3, top + 2, colour);
    }
    void fill(int left, int top, int width, int height, uint16_t colour) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) put(x, y, colour);
    }
    void text(const std::string& s, int x, int y, uint16_t colour) {
        if (label) label->draw(s, pixels.data(), kPlanWidth, kPlanWidth, kPlanHeight, x, y - WATCH_PLAN_AT.y, colour);
    }
    // An overlay toggle: lit while its overlay shows.
    void toggle(const WatchToggleBox& box, const char* name, bool on) {
        const uint16_t colour = on ? rgb555(31, 31, 8) : rgb555(20, 20, 20);
        fill(box.x, box.y, box.width, box.height, on ? rgb555(10, 8, 0) : rgb555(3, 3, 4));
        outline("", box.x, box.y, box.x + box.width - 1, box.y + box.height - 1, colour);
        text(std::string(name) + (on ? ": on" : ": off"), box.x + 6, box.y + (box.height - 13) / 2, colour);
    }
};

Bytes planView() {
    AtsSpec view;
    view.animations.emplace_back();
    for (int cel = 0; cel < 4; ++cel) {
        Plan plan;
        plan.pixels.assign(plan.pixels.size(), rgb555(6 + 3 * cel, 4, 4));
        plan.text(std::string("Red Square plan: ") + kCelNames[cel], 8, WATCH_FREQUENCY_TOGGLE.y - 16,
                  rgb555(31, 31, 31));
        plan.outline("target", WATCH_TARGET.left, WATCH_TARGET.top, WATCH_TARGET.right, WATCH_TARGET.bottom,
                     rgb555(31, 8, 8));
        // The blocked areas' open bounds, drawn on their inside edges.
        plan.outline("left block", 0, LEFT_BLOCK_TOP + 1, LEFT_BLOCK_RIGHT - 1, LEFT_BLOCK_BOTTOM - 1,
                     rgb555(8, 31, 8));
        plan.outline("right block", RIGHT_BLOCK_LEFT + 1, RIGHT_BLOCK_TOP + 1, RIGHT_BLOCK_RIGHT - 1,
                     RIGHT_BLOCK_BOTTOM - 1, rgb555(8, 31, 8));
        plan.toggle(WATCH_FREQUENCY_TOGGLE, "Frequency", kFrequencyOn[cel]);
        plan.toggle(WATCH_FIGURES_TOGGLE, "Figures", kFiguresOn[cel]);
        view.animations.back().push_back(atsFrame16(kPlanWidth, kPlanHeight, plan.pixels));
    }
    return atsBytes(view);
}

// Centred boxes, shaded by loop and cel.
std::vector<AtsFrame> boxes(int loop, int cels, int w, int h) {
    std::vector<AtsFrame> frames;
    for (int c = 0; c < cels; ++c)
        frames.push_back(framedBox(w, h, rgb555(31, 31, 31), rgb555(8 + 4 * loop % 24, 6 + 4 * c % 24, 20), w / 2, h / 2));
    return frames;
}

Bytes spriteView() {
    AtsSpec view;
    view.animations.push_back(boxes(0, 1, 24, 12));   // the live light
    for (int loop = 1; loop <= 3; ++loop) view.animations.push_back(boxes(loop, 4, 10, 10));   // signal markers
    view.animations.push_back(boxes(4, 6, 8, 14));    // the figures, one cel each
    view.animations.push_back(boxes(5, 2, 12, 12));   // the marker and its blink
    return atsBytes(view);
}

}  // namespace

void addWatchDemo(DataBuilder& builder) {
    builder.add(TYPE_VIEW, WATCH_PLAN_VIEW, planView(), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, WATCH_SPRITE_VIEW, spriteView(), 0, Packing::Zlib);
    addPage(builder, YALTA_MAIL_PAGE, "<H2>On to Yalta</H2>\r\nReze and Zuduz meet you in Yalta.\r\n");
}

}  // namespace quorvane::mkdata
