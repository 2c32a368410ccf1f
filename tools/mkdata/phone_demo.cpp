#include "tools/mkdata/phone_demo.h"

#include <vector>

#include "game/framework/room_kit.h"
#include "game/hypertext/phone_keypad.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/rooms_demo.h"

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
    // The keypad: key presses by key value, display digits, the three
    // button presses and the message lamp's loop.
    builder.add(TYPE_VIEW, 1310, boxView(12, 42, 22, 20));
    builder.add(TYPE_VIEW, 1320, boxView(10, 26, 34, 4));
    builder.add(TYPE_VIEW, 1330, boxView(3, 75, 20, 24));
    builder.add(TYPE_VIEW, 1340, boxView(4, 16, 16, 31));
    // The computer: screen pictures by office, the program buttons.
    for (int screen : {92010, 92020, 92030}) builder.add(TYPE_VIEW, screen, boxView(1, 512, 384, 2));
    for (int button : {92040, 92051, 92052, 92053, 92054, 92055, 92056, 92057, 92058, 92059})
        builder.add(TYPE_VIEW, button, boxView(3, 48, 48, 12 + (button % 10)));
    // The video call's choices.
    builder.add(TYPE_TEXT, 35010,
                msgBytes({"Hello, Blake.", "I need to ask you something.", "Who is Vavurode?",
                          "Who else knows?", "Can you check a name?", "Then check it.",
                          "Thank you.", "Goodbye."}));
}

} // namespace quorvane::mkdata
