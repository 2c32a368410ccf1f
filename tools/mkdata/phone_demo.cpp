#include "tools/mkdata/phone_demo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/rooms/room_kit.h"
#include "game/framework/hypertext/phone_keypad.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/rooms_demo.h"
#include "tools/mkdata/tool_views.h"
#include "platform/fonts.h"

namespace quorvane::mkdata {

namespace {

// One loop of `cels` framed boxes, each a shade lighter.
Bytes boxView(int cels, int width, int height, int red) {
    AtsSpec spec;
    std::vector<AtsFrame> loop;
    for (int c = 0; c < cels; ++c)
        loop.push_back(framedBox(width, height, rgb555(31, 31, 31), rgb555(red, 6 + 2 * c, 10)));
    spec.animations.push_back(loop);
    return atsBytes(spec);
}

// One loop of framed boxes, each cel carrying its label (when a font is
// installed), so a person reads the display and the buttons by sight.
Bytes labelledView(const std::vector<std::string>& labels, int width, int height, int red) {
    std::unique_ptr<platform::Fonts> fonts = demoFonts();
    std::unique_ptr<platform::Font> font = fonts ? fonts->open(2, 16, platform::FONT_BOLD) : nullptr;
    AtsSpec spec;
    std::vector<AtsFrame> loop;
    for (size_t c = 0; c < labels.size(); ++c) {
        const uint16_t border = rgb555(31, 31, 31);
        std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, rgb555(red, 6, 10));
        auto at = [&](int x, int y) -> uint16_t& { return pixels[static_cast<size_t>(y) * width + x]; };
        for (int x = 0; x < width; ++x) at(x, 0) = at(x, height - 1) = border;
        for (int y = 0; y < height; ++y) at(0, y) = at(width - 1, y) = border;
        if (font) font->draw(labels[c], pixels.data(), width, width, height, 4, 4, border);
        loop.push_back(atsFrame16(width, height, pixels, 1, 0, 0));
    }
    spec.animations.push_back(loop);
    return atsBytes(spec);
}

} // namespace

void addPhoneDemo(DataBuilder& builder) {
    // The desk telephone: its keys outlined and named, the way out below.
    // The number keys are named by what they dial.
    static constexpr const char* kKeyLabels[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "#", "*"};
    std::vector<FeatureRow> keys(phoneButtonRows().begin(), phoneButtonRows().end());
    for (size_t k = 0; k < phoneNumberKeyRows().size() && k < 12; ++k) {
        FeatureRow row = phoneNumberKeyRows()[k];
        row.name = kKeyLabels[k];
        keys.push_back(row);
    }
    constexpr ExitRow kWayOut[] = {{.name = "SouthExitPhone"}};
    const RoomTable keypad{.name = "PhoneKeyPad", .picture = PHONE_PICTURE, .exits = kWayOut, .features = keys};
    builder.add(TYPE_PIC, PHONE_PICTURE, roomPlaceholderPicture("PhoneKeyPad", &keypad), 0, Packing::Zlib);
    // The bank's greeting, its messages by code and its closing, and the
    // dial tone: a tenth of a second each, as long as the stand-in they
    // replace, so the calls keep their timing.
    builder.add(TYPE_SOUND, SOUND_BANK_GREETING, toneWav(100));
    for (int message = 0; message <= 17; ++message) builder.add(TYPE_SOUND, phoneBankMessage(message), toneWav(100));
    builder.add(TYPE_SOUND, SOUND_DIAL_TONE, toneWav(100));
    builder.add(TYPE_SOUND, SOUND_RINGING, toneWav(100));
    for (int key = 0; key < 12; ++key)
        if (!std::any_of(builder.entries().begin(), builder.entries().end(), [&](const ArchiveEntry& e) {
                return e.type == TYPE_SOUND && e.number == phoneKeyTone(key);
            }))
            builder.add(TYPE_SOUND, phoneKeyTone(key), toneWav(100));
    builder.add(TYPE_SOUND, 35110, toneWav(100));   // the embassy's second call
    addPage(builder, 99198, "<H2>Photographs</H2>\r\nThe computer's photo page.\r\n");
    // The keypad: key presses by key value, display digits, the three
    // button presses and the message lamp's loop.
    builder.add(TYPE_VIEW, 1310, boxView(12, 42, 22, 20));
    builder.add(TYPE_VIEW, 1320, labelledView({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 26, 34, 4));
    builder.add(TYPE_VIEW, 1330, boxView(3, 75, 20, 24));
    builder.add(TYPE_VIEW, 1340, boxView(4, 16, 16, 31));
    // The computer: screen pictures by office, the program buttons.
    for (int screen : {92010, 92020, 92030}) builder.add(TYPE_VIEW, screen, boxView(1, 512, 384, 2));
    // Program buttons, named by the program each opens; cel 2 is the blink.
    struct ProgramButton {
        int view;
        const char* label;
    };
    constexpr ProgramButton kPrograms[] = {{92051, "Home"},  {92052, "Image"},  {92054, "News"}, {92053, "Track"},
                                           {92055, "Sound"}, {92056, "Cipher"}, {92057, "Photo"}, {92058, "Voice"},
                                           {92059, "Mole"},  {92040, "Books"}};
    for (const ProgramButton& b : kPrograms) {
        AtsSpec button;
        button.animations.emplace_back();
        for (int cel = 0; cel < 3; ++cel)
            button.animations.back().push_back(titledBox(48, 48, rgb555(31, 31, 31),
                                                         cel == 2 ? rgb555(24, 12, 4) : rgb555(12, 6, 10),
                                                         cel == 2 ? std::string(b.label) + "*" : b.label));
        builder.add(TYPE_VIEW, b.view, atsBytes(button));
    }
    // The video call's choices.
    builder.add(TYPE_TEXT, 35010,
                msgBytes({"Hello, Blake.", "I need to ask you something.", "Who is Vavurode?",
                          "Who else knows?", "Can you check a name?", "Then check it.",
                          "Thank you.", "Goodbye."}));
}

} // namespace quorvane::mkdata
