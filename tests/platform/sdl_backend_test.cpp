// The SDL backend itself: its platform, window, input, boxes and dialogs.
#include "platform/sdl/dialog_canvas.h"
#include "platform/sdl/label_font.h"
#include "platform/sdl/message_box_model.h"
#include "platform/sdl/message_box_paint.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/system_dialog_paint.h"
#include "tests/platform/no_fonts.h"
#include "tests/platform/sdl_window_fixture.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

class SdlBackend : public SdlWindowTest {
protected:
    void SetUp() override { openWindow("800x600"); }
};

} // namespace

TEST_F(SdlBackend, PlatformIsComplete) {
    Platform& p = sdl_->platform();
    EXPECT_NE(p.clock, nullptr);
    EXPECT_NE(p.display, nullptr);
    EXPECT_NE(p.events, nullptr);
    EXPECT_NE(p.dialogs, nullptr);
    EXPECT_NE(p.settings, nullptr);
    EXPECT_NE(p.machine, nullptr);
    EXPECT_NE(p.processes, nullptr);
    EXPECT_NE(p.log, nullptr);
    EXPECT_EQ(p.display->width(), 800);
    EXPECT_EQ(p.display->height(), 600);
    EXPECT_EQ(p.display->depthBits(), 16);
    EXPECT_EQ(p.display->pitchPixels(), 800);
    // Presenting odd rectangles (partly or wholly off the screen) is harmless.
    const ScreenRect rects[] = {{-10, -10, 30, 30}, {790, 590, 50, 50}, {900, 0, 5, 5}, {0, 0, 0, 0}};
    p.display->present(rects, 4);
    const uint32_t t0 = p.clock->milliseconds();
    p.clock->pacePass();
    p.clock->pacePass();
    EXPECT_GE(p.clock->milliseconds(), t0);
}

TEST_F(SdlBackend, QueueOrderMergingAndDiscard) {
    Message posted;
    posted.kind = MsgKind::Close;
    pushMotion(10, 10);
    pushMotion(20, 30);
    pushMotion(44, 55);
    pushKey(SDLK_b, SDL_SCANCODE_B);
    pushMotion(1, 2);
    sdl_->events().post(posted);

    Message m;
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::Close);   // posted messages come first
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::MouseMove);   // three waiting moves became the last one
    EXPECT_EQ(m.x, 44);
    EXPECT_EQ(m.y, 55);
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::KeyDown);
    EXPECT_EQ(m.vkey, uint32_t('B'));
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::MouseMove);
    EXPECT_FALSE(sdl_->events().poll(m));

    // Discarding the mouse range drops clicks still waiting in SDL's queue
    // and in ours, and keeps everything else.
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5);
    Message postedMove;
    postedMove.kind = MsgKind::LButtonUp;
    sdl_->events().post(postedMove);
    sdl_->events().discardRange(MsgKind::MouseMove, MsgKind::MouseLast);
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::KeyDown);
    EXPECT_EQ(m.vkey, uint32_t(VK_ESCAPE));
    EXPECT_FALSE(sdl_->events().poll(m));
}

TEST_F(SdlBackend, ActivationOnlyOnChangeAndCloseIsWindowClose) {
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_CLOSE);
    pushWindow(SDL_WINDOWEVENT_EXPOSED);
    Message m;
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::Activate);
    EXPECT_TRUE(m.active);
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::Activate);
    EXPECT_FALSE(m.active);
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::WindowClose);
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::Paint);
    EXPECT_FALSE(sdl_->events().poll(m));
}

TEST_F(SdlBackend, SystemDialogByKeysRestoresTheScreen) {
    uint16_t* px = sdl_->display().pixels();
    for (int i = 0; i < 800 * 600; ++i) px[i] = static_cast<uint16_t>(i * 7 & 0x7FFF);
    const std::vector<uint16_t> before(px, px + 800 * 600);

    pushKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);   // not the dialog's: kept for the game
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(sdl_->dialogs().systemDialog({300, 200, true, true}), SYSDLG_RESTORE);
    EXPECT_EQ(std::vector<uint16_t>(px, px + 800 * 600), before);

    Message m;
    ASSERT_TRUE(sdl_->events().poll(m));
    EXPECT_EQ(m.kind, MsgKind::Activate);
    EXPECT_FALSE(sdl_->events().poll(m));   // the dialog's keys stayed in the dialog

    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(sdl_->dialogs().systemDialog({300, 200, false, true}), SYSDLG_CANCEL);
}

// The quit question is drawn in the window, wherever SDL's own boxes cannot
// show (as on this dummy driver): keys and the pointer answer it, and the
// screen under it comes back.
TEST_F(SdlBackend, MessageBoxesShowInTheWindow) {
    uint16_t* px = sdl_->display().pixels();
    for (int i = 0; i < 800 * 600; ++i) px[i] = static_cast<uint16_t>(i * 3 & 0x7FFF);
    const std::vector<uint16_t> before(px, px + 800 * 600);
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    const MessageBoxModel layout("Quorvane...", "Do you really want to quit?", BoxButtons::YesNo,
                                 [&](const std::string& t) { return font->textWidth(t); }, font->lineHeight(), 800,
                                 600);
    const ScreenRect no = layout.buttonRect(1);

    struct Step {
        const char* what;
        std::function<void()> input;
        BoxAnswer answer;
    };
    const Step steps[] = {
        {"Return on Yes", [&] { pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); }, BoxAnswer::Yes},
        {"arrow to No", [&] {
             pushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
             pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
         }, BoxAnswer::No},
        {"click on No", [&] {
             pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, no.x + 5, no.y + 5);
             pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, no.x + 5, no.y + 5);
         }, BoxAnswer::No},
        {"Y", [&] { pushKey(SDLK_y, SDL_SCANCODE_Y); }, BoxAnswer::Yes},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.input();
        pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);   // ends a box the input did not answer (No)
        EXPECT_EQ(sdl_->dialogs().messageBox("Quorvane...", "Do you really want to quit?", BoxIcon::Question,
                                             BoxButtons::YesNo),
                  step.answer);
        drain();
        EXPECT_EQ(std::vector<uint16_t>(px, px + 800 * 600), before);
    }
    pushKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sdl_->dialogs().messageBox("Info", "two\nlines", BoxIcon::Error, BoxButtons::Ok), BoxAnswer::Ok);
    // Shown in the window, and on standard error too, on one line.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("box \"Info\": two lines\n"), std::string::npos);
}

// On a machine without a single font the quit question is still our own box
// in the window, and written: the labels' face travels inside the program.
// Without it the question fell back to SDL's own box, which a fullscreen
// window hides and which here, with no box to show, answers No to anything.
TEST_F(SdlBackend, TheQuitQuestionIsWrittenInTheWindowOnAMachineWithoutFonts) {
    const NoInstalledFonts none;
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    const MessageBoxModel model("Quorvane...", "Do you really want to quit?", BoxButtons::YesNo,
                                [&](const std::string& t) { return font->textWidth(t); }, font->lineHeight(), 800,
                                600);
    std::vector<uint16_t> px(800 * 600, kDialogFace);
    paintMessageBox(model, px.data(), 800, *font);
    const ScreenRect line = model.lineRect(0);
    int ink = 0;
    for (int y = line.y; y < line.y + line.h; ++y)
        for (int x = line.x; x < line.x + line.w; ++x) ink += px[static_cast<size_t>(y) * 800 + x] == kDialogBlack;
    EXPECT_GT(ink, 30);

    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);   // Yes, in our box only
    EXPECT_EQ(sdl_->dialogs().messageBox("Quorvane...", "Do you really want to quit?", BoxIcon::Question,
                                         BoxButtons::YesNo),
              BoxAnswer::Yes);
}

// The pointer moved over a box reaches the game once the box is gone, so the
// game's own cursor is drawn where the pointer is, not where it was left.
TEST_F(SdlBackend, ThePointerMovedOverADialogReachesTheGameAfterIt) {
    const std::function<void()> dialogs[] = {
        [&] { sdl_->dialogs().messageBox("Info", "text", BoxIcon::Error, BoxButtons::Ok); },
        [&] { sdl_->dialogs().systemDialog({100, 50, false, true}); },
    };
    for (const auto& dialog : dialogs) {
        pushMotion(300, 200);
        pushMotion(310, 215);
        pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        dialog();
        Message m;
        ASSERT_TRUE(sdl_->events().poll(m));
        EXPECT_EQ(m.kind, MsgKind::MouseMove);
        EXPECT_EQ(m.x, 310);
        EXPECT_EQ(m.y, 215);
        EXPECT_FALSE(sdl_->events().poll(m));
    }
}

namespace {
std::atomic<int> forks{0};
}

TEST(SdlNoWindow, BoxWithoutAWindowAnswersTheHarmlessWay) {
    // Without a window there is no box: the text goes to the log and a
    // question is answered No, so a box that cannot show never confirms a
    // quit. Nor is the process forked for a desktop box: a child forked from
    // a process that runs threads can hang in the allocator.
    static const int registered = pthread_atfork([] { ++forks; }, nullptr, nullptr);
    ASSERT_EQ(registered, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlPlatform sdl;
    const int forksBefore = forks;
    EXPECT_EQ(sdl.dialogs().messageBox("Quorvane...", "Do you really want to quit?", BoxIcon::Question,
                                       BoxButtons::YesNo),
              BoxAnswer::No);
    EXPECT_EQ(sdl.dialogs().messageBox("Info", "text", BoxIcon::Error, BoxButtons::Ok), BoxAnswer::Ok);
    EXPECT_EQ(forks, forksBefore);
}

TEST_F(SdlBackend, SystemDialogByPointer) {
    // 800x600 in a window of the same size: window and screen coordinates agree.
    // Save is greyed; a click on it does nothing, a click on Quit Game chooses it.
    const int x = 100 + 50, saveY = 50 + 10, quitY = 50 + 3 * 23 + 10;
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, saveY);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, saveY);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, quitY);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, quitY);
    EXPECT_EQ(sdl_->dialogs().systemDialog({100, 50, false, true}), SYSDLG_QUIT);
}

TEST(SystemDialogPaint, DrawsFacesAndLabels) {
    constexpr int W = 200, H = 150;
    std::vector<uint16_t> px(W * H, 0x1234);
    SystemDialogModel model({40, 20, false, true}, W, H);
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    paintSystemDialog(model, px.data(), W, font.get());

    const ScreenRect b = model.bounds();
    int outside = 0, black = 0, grey = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool in = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
            if (!in && px[y * W + x] != 0x1234) ++outside;
            if (in && y > b.y + 23 + 3 && y < b.y + 46 - 3 && x > b.x + 3 && x < b.x + b.w - 4 &&
                px[y * W + x] == 0)
                ++black;   // Restore's label (and focus frame), inside the bevels
            if (in && y > b.y + 3 && y < b.y + 20 && px[y * W + x] == ((16 << 10) | (16 << 5) | 16))
                ++grey;    // Save's greyed label
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(black, 20);
    EXPECT_GT(grey, 10);
}

// Without a graphics card the window uses SDL's software renderer: it must
// still filter at fractional scales (a black and a white half meet in greys)
// and repeat pixels at whole ones (nothing but black and white).
TEST_F(SdlBackend, FractionalScalesAreFilteredWholeOnesRepeated) {
    Display& d = *sdl_->platform().display;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) d.pixels()[y * d.pitchPixels() + x] = x < d.width() / 2 ? 0 : 0x7FFF;
    const ScreenRect all{0, 0, d.width(), d.height()};
    d.present(&all, 1);
    struct Case {
        int w, h;
        bool greys;
    } cases[] = {{1200, 900, true}, {1600, 1200, false}};
    for (const Case& c : cases) {
        SDL_SetWindowSize(sdl_->display().window(), c.w, c.h);
        drain();
        sdl_->display().redraw();
        SDL_Renderer* renderer = SDL_GetRenderer(sdl_->display().window());
        ASSERT_NE(renderer, nullptr);
        std::vector<uint32_t> row(static_cast<size_t>(c.w));
        const SDL_Rect line{0, c.h / 2, c.w, 1};
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_ARGB8888, row.data(), c.w * 4), 0)
            << SDL_GetError();
        int greys = 0, whites = 0;
        for (uint32_t p : row) {
            const uint32_t green = (p >> 8) & 0xFF;
            greys += green > 16 && green < 240;
            whites += green >= 240;
        }
        EXPECT_GT(whites, c.w / 3) << c.w << "x" << c.h << ": the picture is shown";
        EXPECT_EQ(greys > 0, c.greys) << c.w << "x" << c.h;
    }
}
