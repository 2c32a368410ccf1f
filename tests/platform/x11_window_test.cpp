// The SDL backend on a real X server (x11_window.sh starts one): a window
// that another program destroys ends the game with the quit message, and
// nothing the backend does afterwards, its shutdown included, ends the
// process on the X errors that follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_platform.h"

// X's headers last: their macros (None, Bool, Status) would rename what the
// others declare.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

using namespace platform;

namespace {

class X11Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("QUORVANE_X11_TESTS") || !std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs the X server x11_window.sh starts";
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUORVANE_SCREEN", "640x480", 1);
        sdl_ = std::make_unique<SdlPlatform>();
        ASSERT_TRUE(sdl_->ready());
        ASSERT_TRUE(sdl_->display().open("Quorvane"));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(sdl_->display().window(), &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        window_ = info.info.x11.window;
        display_ = info.info.x11.display;
    }
    void TearDown() override { unsetenv("QUORVANE_SCREEN"); }

    // What `xdotool windowclose` does: another client destroys the window.
    void destroyFromOutside() {
        ::Display* other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        XDestroyWindow(other, window_);
        XSync(other, False);
        XCloseDisplay(other);
    }

    // Passes as the game's loop makes them (a picture shown, the messages
    // taken) until the quit message, at most about two seconds.
    bool passUntilQuit(Message& quit) {
        uint16_t* px = sdl_->display().pixels();
        for (int pass = 0; pass < 200; ++pass) {
            px[pass] = 0x7FFF;
            const ScreenRect all{0, 0, 640, 480};
            sdl_->display().present(&all, 1);
            while (sdl_->events().poll(quit))
                if (quit.kind == MsgKind::Quit) return true;
            SDL_Delay(10);
        }
        return false;
    }

    std::unique_ptr<SdlPlatform> sdl_;
    unsigned long window_ = 0;
    ::Display* display_ = nullptr;   // SDL's own connection
};

} // namespace

TEST_F(X11Window, DestroyedByAnotherProgramEndsTheGame) {
    Message m;
    while (sdl_->events().poll(m)) ASSERT_NE(m.kind, MsgKind::Quit);   // a window that is there goes on
    destroyFromOutside();
    ASSERT_TRUE(passUntilQuit(m));
    EXPECT_EQ(m.exitCode, 0);
    EXPECT_FALSE(sdl_->events().poll(m) && m.kind == MsgKind::Quit);   // said once
    // Nothing is shown or asked in a window that is gone: a question gets
    // the answer that changes nothing, a chooser no file, at once.
    EXPECT_EQ(sdl_->display().window(), nullptr);
    EXPECT_EQ(sdl_->dialogs().messageBox("Quit", "Do you really want to quit?", BoxIcon::Question, BoxButtons::YesNo),
              BoxAnswer::No);
    EXPECT_EQ(sdl_->dialogs().openFileDialog("sgm"), "");
    // SDL's shutdown calls on the lost window too.
    sdl_.reset();
}

TEST_F(X11Window, AnyOtherRefusalIsWrittenDownAndPlayGoesOn) {
    // A request on SDL's own connection naming a window that another client
    // made and destroyed: the server answers BadWindow, which is not ours.
    ::Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const ::Window stranger = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(other, stranger);
    XSync(other, False);
    XCloseDisplay(other);

    testing::internal::CaptureStderr();
    XMapWindow(display_, stranger);
    XSync(display_, False);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the X server refused a request (BadWindow"), std::string::npos) << said;

    Message m;
    for (int pass = 0; pass < 5; ++pass) {
        const ScreenRect all{0, 0, 640, 480};
        sdl_->display().present(&all, 1);
        while (sdl_->events().poll(m)) ASSERT_NE(m.kind, MsgKind::Quit);
    }
    EXPECT_NE(sdl_->display().window(), nullptr);
    sdl_.reset();
}
