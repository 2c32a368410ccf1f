// The saved-game chooser in a real (off-screen) window on SDL's dummy video
// driver: typed names, clicks and keys arrive through SDL's own queue.
#include "platform/file_chooser_model.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/platform/sdl_window_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class SdlChooser : public SdlWindowTest {
protected:
    void SetUp() override {
        saves_ = fs::temp_directory_path() / ("quorvane-chooser-" + std::to_string(::getpid()));
        fs::remove_all(saves_);
        fs::create_directories(saves_ / "folder.sgm");
        for (const char* name : {"one.sgm", "two.SGM", "notes.txt"}) std::ofstream(saves_ / name) << "x";
        setenv("QUORVANE_SAVE_DIR", saves_.c_str(), 1);
        openWindow("640x480");
        folder_ = sdl_->platform().files->savesFolder();
    }
    void TearDown() override {
        SdlWindowTest::TearDown();
        unsetenv("QUORVANE_SAVE_DIR");
        fs::remove_all(saves_);
    }
    void pushClick(int x, int y) {
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y, 1);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y, 1);
    }
    fs::path saves_;
    std::string folder_;
};

} // namespace

TEST_F(SdlChooser, SaveByTypingRestoresTheScreen) {
    uint16_t* px = sdl_->display().pixels();
    for (int i = 0; i < 640 * 480; ++i) px[i] = static_cast<uint16_t>(i * 5 & 0x7FFF);
    const std::vector<uint16_t> before(px, px + 640 * 480);

    // A name with a separator is refused; the field is then emptied and a
    // plain name typed.
    pushText("../up");
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    for (int i = 0; i < 5; ++i) pushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    pushText("slot");
    pushText(" 1");
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(sdl_->dialogs().saveFileDialog("sgm"), folder_ + "/slot 1");
    EXPECT_EQ(std::vector<uint16_t>(px, px + 640 * 480), before);

    Message m;
    EXPECT_FALSE(sdl_->events().poll(m));   // the chooser's input stayed in the chooser

    pushText("x");
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(sdl_->dialogs().saveFileDialog("sgm"), "");
}

TEST_F(SdlChooser, OpenByClickingAListedGame) {
    // 640x480 in a window of the same size: window and screen coordinates agree.
    FileChooserModel layout(ChooserKind::Open, "sgm", {}, 640, 480);
    const ScreenRect row1 = layout.rowRect(1), ok = layout.buttonRect(0);
    pushClick(row1.x + 10, row1.y + row1.h / 2);
    pushClick(ok.x + ok.w / 2, ok.y + ok.h / 2);
    EXPECT_EQ(sdl_->dialogs().openFileDialog("sgm"), folder_ + "/two.SGM");

    // The previous choice is offered again; keys alone move to the first
    // listed game (folders and other files are not listed).
    pushKey(SDLK_UP, SDL_SCANCODE_UP);
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(sdl_->dialogs().openFileDialog("sgm"), folder_ + "/one.sgm");
}

TEST_F(SdlChooser, TypingReplacesTheOfferedNameAndCtrlASelectsAll) {
    pushKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_EQ(sdl_->dialogs().openFileDialog("sgm"), folder_ + "/one.sgm");

    // The game opened last is offered, selected: the name typed replaces it.
    // (Each Escape only ends a chooser that stayed open; one left unread is
    // dropped with drain().)
    pushText("two");
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(sdl_->dialogs().openFileDialog("sgm"), folder_ + "/two.SGM");
    drain();

    // Ctrl+A selects what was typed, and the next name replaces it.
    pushText("x");
    pushKey(SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    pushText("one");
    pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(sdl_->dialogs().openFileDialog("sgm"), folder_ + "/one.sgm");
    drain();
}
