#pragma once
// The SDL backend with a real (off-screen) window: SDL's dummy video driver
// needs no display, so these tests run anywhere. Input is fed through SDL's
// own event queue, the way the window system would deliver it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/sdl/sdl_platform.h"

class SdlWindowTest : public ::testing::Test {
protected:
    // Builds the backend with the logical screen size `screen` ("WxH"),
    // opens its window and drops what the opening queued.
    void openWindow(const char* screen) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUORVANE_SCREEN", screen, 1);
        sdl_ = std::make_unique<platform::SdlPlatform>();
        ASSERT_TRUE(sdl_->display().open("Quorvane"));
        drain();
    }
    void TearDown() override {
        sdl_.reset();
        unsetenv("QUORVANE_SCREEN");
    }
    void drain() {
        platform::Message m;
        while (sdl_->events().poll(m)) {
        }
    }
    uint32_t windowId() { return sdl_->display().windowId(); }

    void pushKey(SDL_Keycode key, SDL_Scancode sc, uint16_t mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId();
        e.key.keysym.sym = key;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void pushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId();
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    void pushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void pushButton(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId();
        e.button.button = button;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void pushWindow(uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<platform::SdlPlatform> sdl_;
};
