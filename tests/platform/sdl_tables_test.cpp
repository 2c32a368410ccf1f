// The pure parts of the SDL backend, checked without a window: the key
// table, the letterbox arithmetic, event translation and the layout and
// behaviour of the system dialog and the volume panel.
#include "platform/sdl/label_font.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/system_dialog_model.h"
#include "platform/sdl/volume_panel_model.h"

#include <gtest/gtest.h>

using namespace platform;

// Each row pairs an SDL keycode with the scancode it came from, and vkeyFromSdl must pick the
// virtual key from both. The keycode decides when it is a Latin letter or a digit, so q on the A
// position gives 'Q'. When the keycode is neither, the scancode's place decides: an ampersand on
// the 1 key gives '1', and a Cyrillic letter on the A key gives 'A'. Keys with no virtual key,
// such as Caps Lock and left Alt, give 0.
TEST(SdlKeys, VirtualKeyTable) {
    struct Case { SDL_Keycode key; SDL_Scancode sc; uint32_t vkey; };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},          {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_q, SDL_SCANCODE_A, 'Q'},          // layout decides (AZERTY's A position)
        {SDLK_0, SDL_SCANCODE_0, '0'},          {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},       {SDLK_F10, SDL_SCANCODE_F10, 0x79},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},   {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27}, {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D}, {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0x09},     {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E}, {SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},   {SDLK_END, SDL_SCANCODE_END, 0x23},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21}, {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10}, {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0x10},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0x11}, {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},   {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD}, {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},  // a shifted layout's digit row
        {0x0444, SDL_SCANCODE_A, 'A'},          // a Cyrillic letter on the A key
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0}, {SDLK_LALT, SDL_SCANCODE_LALT, 0},
    };
    // Each failure prints the key's name and its raw keycode, so a single bad row can be found in
    // the long table.
    for (const auto& c : cases)
        EXPECT_EQ(vkeyFromSdl(c.key, c.sc), c.vkey) << SDL_GetKeyName(c.key) << " " << c.key;

    // Left Alt with F4, F10 with no modifier and right Alt with a letter all count as system keys.
    // Shift with Control on a letter does not, so only Alt and F10 make a key a system key in
    // these cases.
    EXPECT_TRUE(isSystemKey(SDLK_F4, KMOD_LALT));
    EXPECT_TRUE(isSystemKey(SDLK_F10, KMOD_NONE));
    EXPECT_TRUE(isSystemKey(SDLK_a, KMOD_RALT));
    EXPECT_FALSE(isSystemKey(SDLK_a, KMOD_LSHIFT | KMOD_LCTRL));
}

// Letterbox rows hold x, y, w, h of the picture in the window, then the logical size. Only the
// first four are compared below. At 1920x1080 the height binds: 1080/480 is a scale of 2.25,
// giving a width of 1440 and a bar of (1920-1440)/2 = 240. At 1001x480 the 361 spare columns split
// as 180 on the left. A 0x0 window falls back to the logical size at the origin.
TEST(Letterbox, FitsWithAspectKept) {
    struct Case { int ww, wh, lw, lh; Letterbox box; };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480, 640, 480}},       // same size
        {1280, 960, 640, 480, {0, 0, 1280, 960, 640, 480}},     // exact double
        {1920, 1080, 640, 480, {240, 0, 1440, 1080, 640, 480}}, // bars left and right
        {800, 1000, 800, 600, {0, 200, 800, 600, 800, 600}},    // bars above and below
        {1001, 480, 640, 480, {180, 0, 640, 480, 640, 480}},    // odd bar split
        {320, 240, 640, 480, {0, 0, 320, 240, 640, 480}},       // smaller than the screen
        {0, 0, 640, 480, {0, 0, 640, 480, 640, 480}},           // minimised window
    };
    for (const auto& c : cases) {
        const Letterbox b = fitLetterbox(c.ww, c.wh, c.lw, c.lh);
        EXPECT_EQ(b.x, c.box.x) << c.ww << "x" << c.wh;
        EXPECT_EQ(b.y, c.box.y) << c.ww << "x" << c.wh;
        EXPECT_EQ(b.w, c.box.w) << c.ww << "x" << c.wh;
        EXPECT_EQ(b.h, c.box.h) << c.ww << "x" << c.wh;
    }
}

// wholeScale holds only for an integer scale of 1 or more. 1922x1440 is 3x, since 640*3 = 1920
// leaves one column on each side. 2.5x, 2.25x, 1.5x and the width-bound 1000/640 = 1.5625x are not
// whole, and neither is any shrink below 1x.
TEST(Letterbox, RepeatsPixelsOnlyAtWholeScales) {
    struct Case { int ww, wh, lw, lh; bool whole; };
    const Case cases[] = {
        {640, 480, 640, 480, true},     // 1x
        {1280, 960, 640, 480, true},    // 2x
        {1920, 1200, 640, 480, false},  // 2.5x with bars: filtered
        {1000, 1000, 640, 480, false},  // width-bound 1.5625x
        {960, 720, 640, 480, false},    // 1.5x: stripes would beat
        {1920, 1080, 640, 480, false},  // 2.25x
        {1922, 1440, 640, 480, true},   // 3x with a bar split 1 and 1
        {320, 240, 640, 480, false},    // smaller than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeScale(fitLetterbox(c.ww, c.wh, c.lw, c.lh)), c.whole) << c.ww << "x" << c.wh;
}

// windowToLogical floors, never truncates toward zero, and never clamps. At 2x, (2,3) maps to
// (1,1). At 1920x1080, (239-240)/2.25 is about -0.44 and maps to -1, and (0-240)/2.25 is about
// -106.7 and maps to -107. Points in the bars therefore come back just outside the logical screen.
TEST(Letterbox, MapsPointsBothWays) {
    struct Case { int ww, wh, wx, wy, lx, ly; };
    const Case cases[] = {
        {640, 480, 0, 0, 0, 0},        {640, 480, 639, 479, 639, 479},
        {1280, 960, 1, 1, 0, 0},       {1280, 960, 2, 3, 1, 1},
        {1920, 1080, 240, 0, 0, 0},    {1920, 1080, 1679, 1079, 639, 479},
        {1920, 1080, 239, 540, -1, 240},    // left bar: just outside the screen
        {1920, 1080, 1680, 540, 640, 240},  // right bar: just beyond its width
        {1920, 1080, 0, 0, -107, 0},
        {800, 1000, 400, 199, 400, -1},     // top bar
    };
    for (const auto& c : cases) {
        // The 800-wide rows are the 800x600 screen, and every other row uses 640x480.
        const Letterbox box = fitLetterbox(c.ww, c.wh, c.ww == 800 ? 800 : 640, c.ww == 800 ? 600 : 480);
        int lx = 0, ly = 0;
        windowToLogical(box, c.wx, c.wy, lx, ly);
        EXPECT_EQ(lx, c.lx) << c.ww << "x" << c.wh << " at " << c.wx << "," << c.wy;
        EXPECT_EQ(ly, c.ly) << c.ww << "x" << c.wh << " at " << c.wx << "," << c.wy;
    }
    // Warping the pointer to a logical point lands on a window pixel that
    // reads back as the same point, at any size not smaller than the screen.
    const int sizes[][2] = {{640, 480}, {1280, 960}, {1920, 1080}, {733, 517}, {1000, 2000}, {641, 481}};
    // The sizes mix exact, odd, tall and barely-over-1x windows. For each one, logicalToWindow
    // must choose a window pixel whose floored mapping returns the starting point. ASSERT_EQ ends
    // the test at the first mismatch instead of reporting every sampled point.
    for (const auto& s : sizes) {
        const Letterbox box = fitLetterbox(s[0], s[1], 640, 480);
        for (int y = 0; y < 480; y += 7)
            for (int x = 0; x < 640; x += 3) {
                int wx = 0, wy = 0, lx = 0, ly = 0;
                logicalToWindow(box, x, y, wx, wy);
                windowToLogical(box, wx, wy, lx, ly);
                ASSERT_EQ(lx, x) << s[0] << "x" << s[1];
                ASSERT_EQ(ly, y) << s[0] << "x" << s[1];
            }
    }
}

namespace {
// Builds a key press for window 7, the id every translateSdlEvent call below treats as the game's
// window.
SDL_Event keyEvent(SDL_Keycode key, SDL_Scancode sc, uint16_t mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = 7;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event buttonEvent(uint32_t type, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = 7;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// The window id defaults to the game's window 7. Passing another id checks that events for foreign
// windows are dropped.
SDL_Event windowEvent(uint8_t what, uint32_t windowId = 7) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = what;
    return e;
}
} // namespace

// The box is an exact 2x, so window coordinates halve with flooring: motion at (300,41) becomes
// (150,20), and (1279,959) becomes (639,479). In each row, fields the message kind does not use
// must stay zero or false.
TEST(SdlEventTranslation, KeysMouseAndWindow) {
    const Letterbox box = fitLetterbox(1280, 960, 640, 480);
    struct Case { SDL_Event e; MsgKind kind; int x, y; uint32_t vkey; bool shift, control, active; };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 7;
    motion.motion.x = 300;
    motion.motion.y = 41;
    // SDL_QUIT carries no window id, yet it still becomes WindowClose.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A wheel event with all fields zero must translate to None.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Alt+F4 is a system key and gives no message. Caps Lock has no virtual key and also gives
    // None. Focus changes both become Activate, with active set only for a gain. Exposed becomes
    // Paint. The X1 button, a move, and a close for window 8 are all dropped.
    const Case cases[] = {
        {keyEvent(SDLK_a, SDL_SCANCODE_A, KMOD_NONE), MsgKind::KeyDown, 0, 0, 'A', false, false, false},
        {keyEvent(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), MsgKind::KeyDown, 0, 0, 'A', true, false, false},
        {keyEvent(SDLK_s, SDL_SCANCODE_S, KMOD_RCTRL), MsgKind::KeyDown, 0, 0, 'S', false, true, false},
        {keyEvent(SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL | KMOD_RSHIFT), MsgKind::KeyDown, 0, 0, 'S', true, true, false},
        {keyEvent(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT), MsgKind::None, 0, 0, 0, false, false, false},
        {keyEvent(SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_NONE), MsgKind::None, 0, 0, 0, false, false, false},
        {motion, MsgKind::MouseMove, 150, 20, 0, false, false, false},
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 40), MsgKind::LButtonDown, 10, 20, 0, false, false, false},
        {buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 40), MsgKind::LButtonUp, 10, 20, 0, false, false, false},
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1279, 959), MsgKind::RButtonDown, 639, 479, 0, false, false, false},
        {buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0), MsgKind::RButtonUp, 0, 0, 0, false, false, false},
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 4, 4), MsgKind::MButtonDown, 2, 2, 0, false, false, false},
        {buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 4, 4), MsgKind::MButtonUp, 2, 2, 0, false, false, false},
        {buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 4, 4), MsgKind::None, 0, 0, 0, false, false, false},
        {wheel, MsgKind::None, 0, 0, 0, false, false, false},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), MsgKind::Activate, 0, 0, 0, false, false, true},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), MsgKind::Activate, 0, 0, 0, false, false, false},
        {windowEvent(SDL_WINDOWEVENT_EXPOSED), MsgKind::Paint, 0, 0, 0, false, false, false},
        {windowEvent(SDL_WINDOWEVENT_CLOSE), MsgKind::WindowClose, 0, 0, 0, false, false, false},
        {windowEvent(SDL_WINDOWEVENT_CLOSE, 8), MsgKind::None, 0, 0, 0, false, false, false},  // another window
        {windowEvent(SDL_WINDOWEVENT_MOVED), MsgKind::None, 0, 0, 0, false, false, false},
        {quit, MsgKind::WindowClose, 0, 0, 0, false, false, false},
    };
    int i = 0;
    for (const auto& c : cases) {
        const Message m = translateSdlEvent(c.e, box, 7);
        // SDL_Event rows carry no readable label, so the row index is attached to any failure.
        SCOPED_TRACE(i++);
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
        EXPECT_EQ(m.vkey, c.vkey);
        EXPECT_EQ(m.shift, c.shift);
        EXPECT_EQ(m.control, c.control);
        EXPECT_EQ(m.active, c.active);
    }
}

// The dialog's size is exactly the two unit conversions, 100 by 115 pixels. Its buttons fill that
// height from the top, each 22 or 23 pixels high to absorb rounding. buttonAt treats the right
// edge x = 300 as outside, and the left edge at 199 is outside too.
TEST(SystemDialogModel, LayoutInDialogUnits) {
    // 50x71 units at the 8-pixel system font: 100x115 pixels, buttons 23 high.
    EXPECT_EQ(SystemDialogModel::unitsToPixelsX(50), 100);
    EXPECT_EQ(SystemDialogModel::unitsToPixelsY(71), 115);
    SystemDialogModel m({200, 100, true, true}, 640, 480);
    EXPECT_EQ(m.bounds().x, 200);
    EXPECT_EQ(m.bounds().y, 100);
    EXPECT_EQ(m.bounds().w, 100);
    EXPECT_EQ(m.bounds().h, 115);
    int expectedTop = 100;
    for (int i = 0; i < SystemDialogModel::kButtonCount; ++i) {
        const ScreenRect r = m.buttonRect(i);
        EXPECT_EQ(r.x, 200);
        EXPECT_EQ(r.w, 100);
        EXPECT_EQ(r.y, expectedTop) << i;
        EXPECT_GE(r.h, 22);
        EXPECT_LE(r.h, 23);
        expectedTop = r.y + r.h;   // stacked without gaps or overlap
    }
    // The stack must end no lower than the dialog's bottom, 100 + 115 = 215.
    EXPECT_LE(expectedTop, 215);
    EXPECT_EQ(m.buttonAt(250, 100), 0);
    EXPECT_EQ(m.buttonAt(299, 213), 4);
    EXPECT_EQ(m.buttonAt(300, 150), -1);
    EXPECT_EQ(m.buttonAt(199, 150), -1);

    // Kept on the screen when asked for a place over its edge.
    SystemDialogModel edge({600, 470, true, true}, 640, 480);
    // At x = 600 the right edge would be at 700, so x moves to 640-100 = 540. At y = 470, y moves
    // to 480-115 = 365.
    EXPECT_EQ(edge.bounds().x, 540);
    EXPECT_EQ(edge.bounds().y, 365);
    // Negative positions clamp to 0 rather than being shifted by the dialog's size.
    SystemDialogModel negative({-20, -5, true, true}, 640, 480);
    EXPECT_EQ(negative.bounds().x, 0);
    EXPECT_EQ(negative.bounds().y, 0);
}

// keyDown returns a SYSDLG_ choice, or 0 when the key only moves the focus or does nothing. The
// first bool being false greys button 0. Focus movement wraps at both ends and skips greyed
// buttons: Down from 4 lands on 1, and Up from 1 lands on 4. Tab with shift moves back one, from 4
// to 3. Escape chooses Cancel wherever the focus is.
TEST(SystemDialogModel, KeyboardChoosesAndSkipsDisabled) {
    SystemDialogModel m({0, 0, false, true}, 640, 480);
    EXPECT_FALSE(m.enabled(0));
    EXPECT_EQ(m.focus(), 1);   // Save greyed: the focus starts on Restore
    EXPECT_EQ(m.keyDown(VK_RETURN, false), SYSDLG_RESTORE);
    EXPECT_EQ(m.keyDown(VK_DOWN, false), 0);
    EXPECT_EQ(m.keyDown(VK_SPACE, false), SYSDLG_VOLUME);
    m.keyDown(VK_DOWN, false);
    m.keyDown(VK_DOWN, false);
    EXPECT_EQ(m.keyDown(VK_RETURN, false), SYSDLG_CANCEL);
    m.keyDown(VK_DOWN, false);   // wraps past the greyed Save
    EXPECT_EQ(m.focus(), 1);
    m.keyDown(VK_UP, false);     // and back over it
    EXPECT_EQ(m.focus(), 4);
    m.keyDown(VK_TAB, true);
    EXPECT_EQ(m.keyDown(VK_RETURN, false), SYSDLG_QUIT);
    EXPECT_EQ(m.keyDown(VK_ESCAPE, false), SYSDLG_CANCEL);
    EXPECT_EQ(m.keyDown('A', false), 0);

    // With every button enabled, the focus starts on button 0.
    SystemDialogModel all({0, 0, true, true}, 640, 480);
    EXPECT_EQ(all.focus(), 0);
    EXPECT_EQ(all.keyDown(VK_RETURN, false), SYSDLG_SAVE);
}

// A release chooses only the button the press began on. Pressing 2 and releasing on the enabled
// button 4 gives 0, and moving off the pressed button drops its pressed look first. A greyed
// button never takes the press.
TEST(SystemDialogModel, PointerPressesAndReleases) {
    SystemDialogModel m({100, 100, false, true}, 640, 480);
    // The centre uses integer halves, so it lies inside even an odd-sized button.
    const auto centre = [&](int i, int& x, int& y) {
        const ScreenRect r = m.buttonRect(i);
        x = r.x + r.w / 2;
        y = r.y + r.h / 2;
    };
    int x = 0, y = 0;
    centre(3, x, y);
    m.mouseDown(x, y);
    EXPECT_TRUE(m.pressedLook(3));
    EXPECT_EQ(m.mouseUp(x, y), SYSDLG_QUIT);

    // Pressed, dragged off and released elsewhere: nothing.
    centre(2, x, y);
    m.mouseDown(x, y);
    int ox = 0, oy = 0;
    centre(4, ox, oy);
    m.mouseMove(ox, oy);
    EXPECT_FALSE(m.pressedLook(2));
    EXPECT_EQ(m.mouseUp(ox, oy), 0);

    // A greyed button takes no press; releasing on it chooses nothing.
    centre(0, x, y);
    m.mouseDown(x, y);
    EXPECT_FALSE(m.pressedLook(0));
    EXPECT_EQ(m.mouseUp(x, y), 0);
    // Outside every button.
    m.mouseDown(5, 5);
    EXPECT_EQ(m.mouseUp(5, 5), 0);
}

// blend555(a, b, t) runs from a at 0 to b at 255 on each 5-bit channel separately. At 128, between
// 0 and 31, the exact value 31*128/255 is about 15.56, and the expected result is 16, not the
// truncated 15. Red against blue at 255 is pure blue, so the channels do not mix. Bit 15 of an
// input never reaches the result.
TEST(LabelFont, Blend555) {
    EXPECT_EQ(blend555(0x7FFF, 0x0000, 0), 0x7FFF);
    EXPECT_EQ(blend555(0x7FFF, 0x0000, 255), 0x0000);
    EXPECT_EQ(blend555(0x0000, 0x7FFF, 128), (16 << 10) | (16 << 5) | 16);
    EXPECT_EQ(blend555(0x7C00, 0x001F, 255), 0x001F);
    EXPECT_EQ(blend555(0x0000, 0x8000 | 0x7C00, 255), 0x7C00);   // bit 15 never written
}

// Right adds 5 (40 to 45) and Next takes 20 (45 to 25). Home gives 0 and End gives 100. Changed
// comes only when the level really moves, so Left at 0, or Right and Prior at 100, give Stay. The
// focus runs 0, 1, 2, with 2 the OK button. Tab wraps from 2 to 0, and shift-Tab from 0 to 2.
// Space closes only on OK, while Return and Escape close from any focus. Closing leaves the focus
// where it was.
TEST(VolumePanelModel, KeysMoveTheFocusedSliderWithinItsRange) {
    using Outcome = VolumePanelModel::Outcome;
    VolumePanelModel m({40, 100}, 640, 480);
    EXPECT_EQ(m.bounds().x, (640 - VolumePanelModel::kWidth) / 2);
    struct Step {
        uint32_t vkey;
        bool shift;
        Outcome outcome;
        int sound, music, focus;
    } steps[] = {
        {VK_RIGHT, false, Outcome::Changed, 45, 100, 0},
        {VK_NEXT, false, Outcome::Changed, 25, 100, 0},
        {VK_HOME, false, Outcome::Changed, 0, 100, 0},
        {VK_LEFT, false, Outcome::Stay, 0, 100, 0},       // already at its end
        {VK_DOWN, false, Outcome::Stay, 0, 100, 1},
        {VK_RIGHT, false, Outcome::Stay, 0, 100, 1},
        {VK_PRIOR, false, Outcome::Stay, 0, 100, 1},
        {VK_LEFT, false, Outcome::Changed, 0, 95, 1},
        {VK_TAB, false, Outcome::Stay, 0, 95, 2},
        {VK_LEFT, false, Outcome::Stay, 0, 95, 2},        // OK has no level
        {VK_TAB, false, Outcome::Stay, 0, 95, 0},
        {VK_TAB, true, Outcome::Stay, 0, 95, 2},
        {VK_SPACE, false, Outcome::Close, 0, 95, 2},
        {VK_UP, false, Outcome::Stay, 0, 95, 1},
        {VK_END, false, Outcome::Changed, 0, 100, 1},
        {VK_SPACE, false, Outcome::Stay, 0, 100, 1},
        {VK_RETURN, false, Outcome::Close, 0, 100, 1},
        {VK_ESCAPE, false, Outcome::Close, 0, 100, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(m.keyDown(s.vkey, s.shift), s.outcome) << s.vkey;
        EXPECT_EQ(m.levels(), (VolumeLevels{s.sound, s.music})) << s.vkey;
        EXPECT_EQ(m.focus(), s.focus) << s.vkey;
    }
    // Starting levels outside 0..100 are clamped, so -3 becomes 0 and 400 becomes 100.
    VolumePanelModel clamped({-3, 400}, 640, 480);
    EXPECT_EQ(clamped.levels(), (VolumeLevels{0, 100}));
}

TEST(VolumePanelModel, PointerSetsAndDragsASliderAndPressesOk) {
    using Outcome = VolumePanelModel::Outcome;
    VolumePanelModel m({100, 100}, 640, 480);
    // Level positions are measured along the thumb centre's travel. It runs from track.x plus half
    // a thumb, over track.w minus one thumb width, so half the travel reads as 50.
    const ScreenRect track = m.trackRect(1);
    const int y = track.y + track.h / 2;
    const int left = track.x + VolumePanelModel::kThumbWidth / 2;
    const int travel = track.w - VolumePanelModel::kThumbWidth;
    // A press on a track both sets that slider's level and moves the focus to it.
    EXPECT_EQ(m.mouseDown(left + travel / 2, y), Outcome::Changed);
    EXPECT_EQ(m.levels(), (VolumeLevels{100, 50}));
    EXPECT_EQ(m.focus(), 1);
    // The drag follows the pointer even off the track, held at its ends.
    EXPECT_EQ(m.mouseMove(track.x - 50, y + 200), Outcome::Changed);
    EXPECT_EQ(m.level(1), 0);
    // The release still applies its position, here a quarter of the travel, which gives 25, before
    // the drag ends.
    EXPECT_EQ(m.mouseUp(left + travel / 4, y + 200), Outcome::Changed);
    EXPECT_EQ(m.level(1), 25);
    EXPECT_EQ(m.mouseMove(left, y), Outcome::Stay);   // released: no drag
    // The thumb stands where the level says.
    EXPECT_EQ(m.thumbRect(1).x, track.x + travel / 4);

    // OK behaves like a dialog button. The press only shows the pressed look, moving off clears
    // it, and only a release back on OK returns Close. The levels stay as the drag left them.
    const ScreenRect ok = m.okRect();
    const int ox = ok.x + ok.w / 2, oy = ok.y + ok.h / 2;
    EXPECT_EQ(m.mouseDown(ox, oy), Outcome::Stay);
    EXPECT_TRUE(m.okPressedLook());
    m.mouseMove(ok.x - 5, oy);
    EXPECT_FALSE(m.okPressedLook());
    EXPECT_EQ(m.mouseUp(ok.x - 5, oy), Outcome::Stay);   // released elsewhere: still open
    m.mouseDown(ox, oy);
    EXPECT_EQ(m.mouseUp(ox, oy), Outcome::Close);
    EXPECT_EQ(m.levels(), (VolumeLevels{100, 25}));
    // A press on the panel's face does nothing.
    EXPECT_EQ(m.mouseDown(m.bounds().x + 2, m.bounds().y + 2), Outcome::Stay);
}
