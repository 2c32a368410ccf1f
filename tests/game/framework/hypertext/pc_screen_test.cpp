// The office computer on the demo data through the headless harness: which
// buttons the words enable and where they sit, what each opens, the
// blinkers, the return from a program and the caller cued after a close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_screen.h"
#include "dvelt/shell/playarea.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"

namespace {

struct CueCounter : public Object {
    int cues = 0;
    void cue() override { ++cues; }
};

class PCScreenTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    // Words 0-9 and flags, then the room, then the screen over it.
    PCScreen* open(int room, const std::vector<int16_t>& words, const std::vector<int>& flags = {},
                   Object* cueAfter = nullptr) {
        std::fill(std::begin(storyFlags->words), std::end(storyFlags->words), 0u);
        for (int f : flags) storyFlags->set(f);
        std::fill(std::begin(pcTools), std::end(pcTools), int16_t{0});
        std::copy(words.begin(), words.end(), std::begin(pcTools));
        mailInbox->dispose();   // no mail waits (disposing a list empties it)
        kitSwitchRoom(("Rm" + std::to_string(room)).c_str());
        // The lesson room would start its lessons, which open a screen of
        // their own: held here, so the screen under test is the only one.
        if (room == 5100 && currentRoom) {
            currentRoom->attachScript(nullptr);
            gameObject->unblockInput();
        }
        h.ticks(3);
        auto* screen = PCScreen::withCue(room, cueAfter);
        h.ticks(1);
        return screen;
    }
    void press(int type) {
        PCScreen* screen = pcScreen.get();
        ASSERT_NE(screen, nullptr);
        std::vector<int> types = screen->buttonTypes();
        auto at = std::find(types.begin(), types.end(), type);
        ASSERT_NE(at, types.end()) << "no button " << type;
        const int x = buttonX[static_cast<size_t>(at - types.begin())];
        h.click(x + PC_BUTTON_SIZE / 2, PC_BUTTON_Y + PC_BUTTON_SIZE / 2);
        h.ticks(2);
    }
    // The program's browser closes (the disconnect button's last step; a
    // report due for the page shown would stop the button itself).
    void closeBrowser() {
        if (currentPuzzle) currentPuzzle->close();
        h.ticks(6);
    }
    PCButtonView* button(int type) {
        for (auto& ref : pcScreen->buttons)
            if (ref.get() && ref->type == type) return ref.get();
        return nullptr;
    }
    int shownPage() {
        ToolScreen* s = currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr;
        if (auto* page = dynamic_cast<HTMLPage*>(s)) return page->number;
        if (dynamic_cast<Homepage*>(s)) return 0;
        if (s && s->historyEntry.get()) return -s->historyEntry->toolNumber;
        return -1000;
    }
};

TEST_F(PCScreenTest, TheWordsDecideTheButtonsAndTheirPlaces) {
    struct Case {
        const char* what;
        int room;
        std::vector<int16_t> words;
        std::vector<int> flags;
        std::vector<int> types;
    };
    const std::vector<int16_t> all{1, 1, 31, 1, 1, 44, 1, 1, 1, 0};
    const Case cases[] = {
        {"nothing enabled", 24100, {}, {}, {}},
        {"all in the Langley office: 2, 7 and 3 are dropped", 24100, all, {2, 10}, {0, 1, 4, 5, 6, 8, 9}},
        {"the Langley office's own come last", 24100, {1, 1, 0, 0, 0, 0, 0, 1}, {2}, {0, 2, 7, 3}},
        {"one dropped: 3 goes first", 24100, {1, 1, 31, 0, 1, 44, 0, 1}, {2, 43}, {0, 1, 4, 5, 9, 2, 7}},
        {"the Langley office's own elsewhere", 35100, {0, 1, 0, 0, 0, 0, 0, 1}, {2}, {}},
        {"room 5000", 5000, {0, 0, 35, 0, 0, 0, 1}, {11}, {1, 6, 9}},
        {"room 5100", 5100, {1, 0, 0, 0, 0, 0, 0, 0, 1}, {}, {0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PCScreen* screen = open(c.room, c.words, c.flags);
        EXPECT_EQ(screen->buttonTypes(), c.types);
        for (size_t i = 0; i < screen->buttons.size(); ++i) {
            PCButtonView* b = screen->buttons[i].get();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->x, buttonX[i]);
            EXPECT_EQ(b->y, PC_BUTTON_Y);
            ASSERT_NE(b->feature.get(), nullptr);
            EXPECT_EQ(b->feature->left, buttonX[i]);
            EXPECT_EQ(b->feature->type, b->type);
        }
        EXPECT_EQ(inputMode, MODE_INSET);
        EXPECT_NE(storyFlags->test(FLAG_PC_SCREEN_UP), 0);
        screen->dispose();
        h.ticks(2);
        EXPECT_EQ(pcScreen.get(), nullptr);
    }
    EXPECT_EQ(buttonX, (std::array<int32_t, 7>{233, 174, 293, 114, 352, 55, 411}));
    EXPECT_TRUE(h.boxTexts().empty());
}

// The Langley office's screen with five buttons (golden/phone.txt).
TEST_F(PCScreenTest, TheScreenLooksAsBefore) {
    open(24100, {1, 1, 31, 0, 1}, {2});
    h.ticks(2);
    golden::expectHash(std::string(QUORVANE_GOLDEN_DIR) + "/phone.txt", "computer_screen", h.playArea(),
                       APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

TEST_F(PCScreenTest, ScreenPictureByRoomAndAnUnknownRoomSaysSo) {
    struct Case {
        int room;
        int picture;
    };
    for (const Case& c : {Case{24100, 92020}, Case{35100, 92030}, Case{5000, 92010}, Case{1234, 92010}}) {
        SCOPED_TRACE(c.room);
        h.clearBoxes();
        PCScreen* screen = open(c.room, {1});
        ASSERT_NE(screen->picture, nullptr);
        EXPECT_EQ(screen->picture->view, c.picture);
        EXPECT_EQ(h.boxTexts(), c.room == 1234 ? std::vector<std::string>{"Unknown Room number 1234"}
                                               : std::vector<std::string>{});
        screen->dispose();
        h.ticks(2);
    }
}

// Each button opens its program in a new browser.
TEST_F(PCScreenTest, EachButtonOpensItsProgram) {
    struct Case {
        const char* what;
        int room;
        std::vector<int16_t> words;
        std::vector<int> flags;
        int type;
        int shown;                 // page number; 0 the home page; -N tool N; -1000 none
        std::vector<int> flagsAfter;
        int mailHidden, homeDisabled;   // -1: the page's own business
        bool closesAfter;
    };
    const Case cases[] = {
        {"home page", 24100, {1}, {}, 0, 0, {}, -1, -1, false},
        {"plate puzzle page", 24100, {0, 0, 31}, {}, 1, 99169, {}, true, true, true},
        {"tank puzzle page", 24100, {0, 0, 34}, {}, 1, 99170, {}, true, true, true},
        {"orrin puzzle page", 24100, {0, 0, 35}, {}, 1, 99171, {}, true, true, true},
        {"an image word naming no puzzle", 24100, {0, 0, 2}, {}, 1, -1000, {}, false, true, false},
        {"image puzzle 36", 24100, {0, 0, 36}, {}, 1, -36, {}, false, true, false},
        {"image puzzle 37", 24100, {0, 0, 37}, {}, 1, -37, {}, false, true, false},
        {"office news", 24100, {}, {2}, 2, 99900, {FLAG_PC_PAGE_99900_SEEN}, false, false, false},
        {"sound analysis", 24100, {0, 0, 0, 0, 1}, {}, 4, -1, {}, false, false, false},
        {"cipher page", 24100, {0, 0, 0, 0, 0, 44}, {}, 5, 99130, {}, false, false, false},
        {"a cipher word naming no puzzle", 24100, {0, 0, 0, 0, 0, 7}, {}, 5, -1000, {}, false, false, false},
        {"photo page", 24100, {0, 0, 0, 0, 0, 0, 1}, {}, 6, 99198, {}, false, false, false},
        {"voice-mail page", 24100, {0, 0, 0, 0, 0, 0, 0, 1}, {}, 7, 99655, {}, false, false, false},
        {"button 8", 24100, {0, 0, 0, 0, 0, 0, 0, 0, 1}, {}, 8, 97726, {FLAG_MOLE_HUNT_DUE}, false, false,
         false},
        {"button 9", 5000, {}, {43}, 9, 97670, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.room, c.words, c.flags);
        press(c.type);
        ASSERT_NE(currentPuzzle, nullptr);
        EXPECT_EQ(currentPuzzle->name, "Web");
        EXPECT_EQ(pressedButton, c.type);
        EXPECT_EQ(shownPage(), c.shown);
        for (int f : c.flagsAfter) EXPECT_NE(storyFlags->test(f), 0) << f;
        ASSERT_NE(comlinkButton.get(), nullptr);
        if (c.mailHidden >= 0) {
            EXPECT_EQ((comlinkButton->flags & 1u) != 0, c.mailHidden == 1);
        }
        ASSERT_NE(webHomeButton.get(), nullptr);
        if (c.homeDisabled >= 0) {
            EXPECT_EQ(webHomeButton->cel == 2, c.homeDisabled == 1);
        }
        // The help button works over an empty browser too.
        if (c.shown == -1000) {
            webShowHelp();
            h.ticks(2);
            EXPECT_EQ(shownPage(), DEFAULT_HELP_PAGE);
        }
        closeBrowser();
        EXPECT_EQ(currentPuzzle, nullptr);
        EXPECT_EQ(pcScreen.get() == nullptr, c.closesAfter);
        EXPECT_EQ(currentInset == nullptr, c.closesAfter);
        EXPECT_EQ(storyFlags->test(FLAG_PC_SCREEN_UP), 0);
        if (PCScreen* s = pcScreen.get()) s->dispose();
        h.ticks(3);
    }
}

TEST_F(PCScreenTest, TheTrajectoryButtonPlaysTheMovieThenItsPage) {
    open(24100, {0, 1});
    moviePlaysClear();
    press(3);
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(pcScreenActive, 0);
    for (int i = 0; i < 3000 && !currentPuzzle; ++i) h.ticks(1);
    ASSERT_FALSE(moviePlays().empty());
    EXPECT_EQ(moviePlays().front().file, PC_TRAJECTORY_MOVIE);
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(shownPage(), 99104);
    EXPECT_EQ(pcScreenActive, 1);
    closeBrowser();
    EXPECT_NE(pcScreen.get(), nullptr);
    EXPECT_EQ(pcScreen->buttonTypes(), std::vector<int>{3});
    EXPECT_EQ(inputMode, MODE_INSET);
}

TEST_F(PCScreenTest, AButtonAProgramEnablesShowsOnTheReturn) {
    open(24100, {1});
    press(0);
    pcTools[PC_PHOTO_DOCTORING] = 1;
    storyFlags->set(2);
    closeBrowser();
    ASSERT_NE(pcScreen.get(), nullptr);
    EXPECT_EQ(pcScreen->buttonTypes(), (std::vector<int>{0, 6, 2}));
    EXPECT_EQ(inputMode, MODE_INSET);
}

// The caller hears of every close one tick later, whoever closes.
TEST_F(PCScreenTest, TheCallerIsCuedOneTickAfterTheScreenCloses) {
    CueCounter caller;
    open(24100, {1}, {}, &caller);
    h.click(256, 380);   // the inset's south band
    EXPECT_EQ(pcScreen.get(), nullptr);
    EXPECT_EQ(caller.cues, 0);
    EXPECT_EQ(currentUser->controls, 0);
    h.ticks(1);
    EXPECT_EQ(caller.cues, 1);
    EXPECT_NE(currentUser->controls, 0);
    h.ticks(3);
    EXPECT_EQ(caller.cues, 1);

    // The plate puzzle's page closes the screen when its browser closes.
    open(24100, {0, 0, 31}, {}, &caller);
    press(1);
    closeBrowser();
    EXPECT_EQ(pcScreen.get(), nullptr);
    EXPECT_EQ(caller.cues, 2);
    EXPECT_EQ(inputMode, MODE_NORMAL);
}

TEST_F(PCScreenTest, TheHomeButtonBlinksWhileDueMailWaits) {
    open(24100, {1, 0, 35});
    PCButtonView* home = button(0);
    ASSERT_NE(home, nullptr);
    h.ticks(60 * 5);
    EXPECT_EQ(home->blinker.get(), nullptr);
    EXPECT_EQ(home->cel, 0);
    // A mail due now: the next update (within 4 s) starts the blinker.
    VideoMail::send("Now", "1.avi");
    int ticks = 0;
    while (ticks < 60 * 4 + 2 && !home->blinker.get()) ticks += h.ticks(1);
    ASSERT_NE(home->blinker.get(), nullptr);
    std::vector<int> cels;
    for (int i = 0; i < 4; ++i) {
        h.ticks(31);
        cels.push_back(home->cel);
    }
    EXPECT_EQ(cels, (std::vector<int>{2, 0, 2, 0}));
    // Read: the blinker goes at the next update and the button shows cel 0.
    mailBoxMode = MAILBOX_INBOX;   // as the mail page reads it
    mailInbox->at(0)->dispose();
    h.ticks(60 * 4 + 2);
    EXPECT_EQ(home->blinker.get(), nullptr);
    EXPECT_EQ(home->cel, 0);
    // The image-puzzle button blinks in room 5100 only.
    EXPECT_EQ(button(1)->blinker.get(), nullptr);
}

TEST_F(PCScreenTest, TheImagePuzzleButtonBlinksInRoom5100AndNotBehindAProgram) {
    open(5100, {1, 0, 31});
    PCButtonView* image = button(1);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->blinker.get(), nullptr);
    h.ticks(31);
    EXPECT_EQ(image->cel, 2);
    // Behind the browser (not input mode 4) it stands still.
    press(0);
    const int cel = image->cel;
    h.ticks(100);
    EXPECT_EQ(image->cel, cel);
    closeBrowser();
    EXPECT_EQ(pcScreen.get()->roomNumber, 5100);
}

// Closing with blinkers running, a close from inside a program, a screen
// reopened before the old timer noticed: nothing reaches a freed object
// (the sanitizer build checks).
TEST_F(PCScreenTest, ClosingAndReopeningLeaveNoStalePointers) {
    PCScreen* first = open(5100, {1, 0, 31});
    ASSERT_NE(button(1)->blinker.get(), nullptr);
    first->dispose();
    h.ticks(2);
    PCScreen* second = PCScreen::withCue(5100, nullptr);
    h.ticks(60 * 9);
    EXPECT_EQ(pcScreen.get(), second);
    ASSERT_NE(pcUpdateTimer.get(), nullptr);
    EXPECT_EQ(pcUpdateTimer->screen.get(), second);
    int timers = 0;
    for (Node* n = permanentList->firstNode(); n; n = n->next)
        if (n->element() && n->element()->script && n->element()->script->name == "PCScreenUpdateTimer") ++timers;
    EXPECT_EQ(timers, 1);

    // The screen closed while the program runs: the press script's return
    // rebuilds nothing and still gives the controls back.
    press(0);
    second->dispose();
    closeBrowser();
    EXPECT_EQ(pcScreen.get(), nullptr);
    EXPECT_EQ(storyFlags->test(FLAG_PC_SCREEN_UP), 0);
    EXPECT_NE(currentUser->controls, 0);
    h.ticks(60 * 5);
    EXPECT_EQ(pcUpdateTimer.get(), nullptr);
}

} // namespace
