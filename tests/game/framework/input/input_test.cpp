#include <gtest/gtest.h>

#include "dvelt/shell/dirvelt.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/input/key_filter.h"
#include "game/framework/game/main_game.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "tests/game/framework/startup_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class InputTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        startGame();
        gameObject->switchRoom(new ProbeRoom("RmProbe"));
        startupLog.clear();
    }
    size_t systemDialogs() { return hp.dialogs().systemDialogs().size(); }
};

TEST_F(InputTest, AClickWalksTheGameInItsOrder) {
    struct Case {
        const char* label;
        int castTakes, featureTakes;
        int controls;
        Strings seen;
    } cases[] = {
        {"nobody takes it", 0, 0, 1, {"perm.event", "gun.event", "cast.event", "feature.event", "RmProbe.event"}},
        {"the cast takes it", 1, 0, 1, {"perm.event", "gun.event", "cast.event"}},
        {"a feature takes it", 0, 1, 1, {"perm.event", "gun.event", "cast.event", "feature.event"}},
        {"controls off: the game object only", 0, 0, 0, {"perm.event", "gun.event"}},
    };
    auto* perm = new EventProbe("perm", 1);   // a permanent object's answer does not count
    permanentList->add(perm);
    EventProbe gun("gun", 1);
    currentGun = &gun;
    for (const Case& c : cases) {
        auto* castProbe = new EventProbe("cast", c.castTakes);
        auto* featureProbe = new EventProbe("feature", c.featureTakes);
        cast->add(castProbe);
        features->add(featureProbe);
        currentUser->setControls(c.controls);
        startupLog.clear();
        send(onLeftButtonDown, 0, 10, 20);
        EXPECT_EQ(startupLog, c.seen) << c.label;
        EXPECT_EQ(eventType, c.controls ? EVENT_NONE : EVENT_LEFT_DOWN) << c.label;
        cast->dispose();
        features->dispose();
    }
    currentGun = nullptr;
    EXPECT_EQ(systemDialogs(), 0u);
}

TEST_F(InputTest, SystemDialogOnRightButtonUpAndEscape) {
    auto* castProbe = new EventProbe("cast", 0);
    cast->add(castProbe);
    send(onRightButtonUp);
    EXPECT_EQ(systemDialogs(), 1u);
    send(onKeyDown, KEY_ESCAPE);
    EXPECT_EQ(systemDialogs(), 2u);
    send(onRightButtonDown);   // only the button going up opens it
    send(onKeyDown, 'A');
    EXPECT_EQ(systemDialogs(), 2u);
    // Taken in every case: the room and the cast never saw the two.
    EXPECT_EQ(startupLog, (Strings{"cast.event", "RmProbe.event", "cast.event", "RmProbe.event"}));
}

TEST_F(InputTest, SystemDialogRefusedButTheEventStillTaken) {
    struct Case {
        const char* label;
        void (*arrange)();
        void (*undo)();
    } cases[] = {
        {"the opening", [] { currentRoom->name = ROOM_OPENING; }, [] { currentRoom->name = "RmProbe"; }},
        {"rooms refuse it", [] { systemMenuAllowed = 0; }, [] { systemMenuAllowed = 1; }},
        {"controls off", [] { currentUser->setControls(0); }, [] { currentUser->setControls(1); }},
        {"bar disabled", [] { interfaceBar->enabled = 0; }, [] { interfaceBar->enabled = 1; }},
    };
    for (const Case& c : cases) {
        c.arrange();
        startupLog.clear();
        send(onKeyDown, KEY_ESCAPE);
        send(onRightButtonUp);
        EXPECT_EQ(systemDialogs(), 0u) << c.label;
        EXPECT_TRUE(startupLog.empty()) << c.label;
        c.undo();
    }
}

TEST_F(InputTest, QuitFromTheSystemDialogEndsInTheQuitRoom) {
    hp.dialogs().queueSystemDialog(platform::SYSDLG_QUIT);   // the quit question answers Yes
    hp.dialogs().queueAnswer(platform::BoxAnswer::Yes);
    hp.dialogs().queueAnswer(platform::BoxAnswer::No);        // no save before quitting
    send(onRightButtonUp);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(quitting, 1);
    EXPECT_EQ(appQuitRequested(), 1);
    // The quit room carries the name of the room left; the room change kept it.
    EXPECT_EQ(currentRoom->name, "RmProbe");
    EXPECT_EQ(gameObject->previousRoomName, "Rm60500");
}

// The window manager's close asks the quit question in every mode. Where
// the system dialog could save, Yes goes on as the dialog's Quit (the quit
// room asks whether to save first); elsewhere it quits where the game stands.
TEST_F(InputTest, WindowCloseAsksTheQuitQuestionEverywhere) {
    struct Case {
        const char* label;
        void (*arrange)();
        void (*undo)();
    } quitsAtOnce[] = {
        {"a room refusing the dialog (lessons, street runs)", [] { systemMenuAllowed = 0; },
         [] { systemMenuAllowed = 1; }},
        {"controls off (a movie)", [] { currentUser->setControls(0); }, [] { currentUser->setControls(1); }},
        {"a conversation", [] { inputMode = MODE_CONVERSATION; }, [] { inputMode = MODE_NORMAL; }},
        {"an inset", [] { inputMode = MODE_INSET; }, [] { inputMode = MODE_NORMAL; }},
        {"saving disabled", [] { appEnableSave(0); }, [] { appEnableSave(1); }},
    };
    appEnableSave(1);
    hp.dialogs().queueAnswer(platform::BoxAnswer::No);
    onCloseWindow();
    EXPECT_EQ(hp.dialogs().boxes().size(), 1u);
    EXPECT_EQ(quitRequested, 0);
    EXPECT_EQ(quitting, 0);

    for (const Case& c : quitsAtOnce) {
        c.arrange();
        hp.dialogs().clear();
        hp.dialogs().queueAnswer(platform::BoxAnswer::Yes);
        onCloseWindow();
        ASSERT_EQ(hp.dialogs().boxes().size(), 1u) << c.label;
        EXPECT_EQ(hp.dialogs().boxes()[0].text, "Do you really want to quit?") << c.label;
        EXPECT_EQ(quitRequested, 1) << c.label;
        EXPECT_EQ(quitting, 1) << c.label;
        EXPECT_EQ(appQuitRequested(), 1) << c.label;
        EXPECT_EQ(dynamic_cast<QuitRoom*>(currentRoom), nullptr) << c.label;
        onCloseWindow();   // a second close while quitting asks nothing
        EXPECT_EQ(hp.dialogs().boxes().size(), 1u) << c.label;
        c.undo();
        quitRequested = 0;
        quitting = 0;
    }

    hp.dialogs().clear();
    hp.dialogs().queueAnswer(platform::BoxAnswer::Yes);
    hp.dialogs().queueAnswer(platform::BoxAnswer::No);   // no save before quitting
    onCloseWindow();
    EXPECT_EQ(hp.dialogs().systemDialogs().size(), 0u);
    ASSERT_EQ(hp.dialogs().boxes().size(), 2u);
    EXPECT_EQ(hp.dialogs().boxes()[1].text, "Do you wish to Save before quitting?");
    EXPECT_NE(dynamic_cast<QuitRoom*>(currentRoom), nullptr);
    EXPECT_EQ(currentRoom->name, "RmProbe");
    EXPECT_EQ(quitRequested, 1);
}

TEST_F(InputTest, ModeOwnersTakeEverything) {
    auto* castProbe = new EventProbe("cast", 0);
    cast->add(castProbe);
    // A conversation that logs what it is offered instead of showing choices.
    struct ProbeConversation : Conversation {
        int onEvent(EventRecord*) override {
            startupLog.push_back("conversation.event");
            return 0;
        }
    };
    ProbeConversation conversation;
    currentConversation = &conversation;
    inputMode = MODE_CONVERSATION;
    send(onLeftButtonDown);
    send(onRightButtonUp);   // no system dialog outside normal play
    inputMode = MODE_NORMAL;
    currentConversation = nullptr;
    EXPECT_EQ(startupLog, (Strings{"conversation.event", "conversation.event"}));
    EXPECT_EQ(systemDialogs(), 0u);
}

// The Space key with no movie up (the movie tests follow what it skips there).
class KeyFilterTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        cast->add(new EventProbe("cast", 0));
    }
    void space() { send(onKeyDown, KEY_SPACE); }
};

TEST_F(KeyFilterTest, SpaceIsTakenAndOtherKeysPassThrough) {
    hp.clock().set(10000);
    space();
    // While a tool shows movie frames (flag 568) or the target watch runs
    // (flag 125), Space is taken and does nothing.
    for (int flag : {FLAG_VIDEO_TOOL_OPEN, FLAG_TARGET_WATCH_OPEN}) {
        storyFlags->set(flag);
        space();
        storyFlags->clear(flag);
    }
    EXPECT_TRUE(startupLog.empty()) << "the key never reaches the room";
    // Other keys pass through to the room.
    send(onKeyDown, 'X');
    EXPECT_EQ(startupLog, (Strings{"cast.event", "RmProbe.event"}));
}

} // namespace
