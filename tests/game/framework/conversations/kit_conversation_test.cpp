// Conversations built from rows on the demo data (its movies made up): the
// choices in order on their Dialogs, flags set by choosing, the segment to
// the next Dialog, the end cueing the caller, and the room that is left
// with the conversation still up disposing it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "tests/support/demo_game_test.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/conversation_demo.h"

namespace {

using quorvane::mkdata::DEMO_TALK;

constexpr int kLive = 720, kAsked = 721, kMoney = 722, kGoodbye = 723, kOver = 724, kPicked = 725;

void notePicture(DItem&) { storyFlags->set(kPicked); }

// D0: "Ask about the embassy" -> D1, "Say goodbye" (end), a picture -> D1.
// D1: "Offer money" (end), and "Say goodbye" again.
constexpr DialogRow kDialogs[] = {{}, {.first = 10, .last = 19}};
constexpr ChoiceRow kChoices[] = {
    {.line = 0, .next = 1, .setFlag = kAsked},
    {.on = {0, 1, -1, -1}, .line = 2, .setFlag = kGoodbye},
    {.view = DEMO_TALK, .x = 100, .y = 300, .next = 1, .select = notePicture},
    {.on = {1, -1, -1, -1}, .line = 4, .setFlag = kMoney},
};
constexpr ConversationTable kTalk{.movie = "90950.avi", .messages = DEMO_TALK, .dialogs = kDialogs,
                                  .choices = kChoices, .liveFlag = kLive};

class TalkRoom : public KitRoom {
public:
    static constexpr RoomTable kTable{.name = "RmKitTalk", .picture = PICTURE_BLACK, .conversation = &kTalk};
    TalkRoom() : KitRoom(kTable) {}
    void init() override {
        KitRoom::init();
        kitStartConversation(kTalk, this);
    }
    void cue() override { storyFlags->set(kOver); }
};

class KitConversationTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
        registerRoom("RmKitTalk", [] { return static_cast<Room*>(new TalkRoom); }, false);
        registerRoom("RmKitQuiet", nullptr, false);
        kitSwitchRoom("RmKitTalk");
        h.ticks(2);
        ASSERT_EQ(inputMode, MODE_CONVERSATION);
    }
    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        for (int n = 1; DItem* item = conversationChoice(n); ++n)
            texts.push_back(item->isPicture() ? "picture" : "line");
        return texts;
    }
    void choose(int n) {
        DItem* item = conversationChoice(n);
        ASSERT_NE(item, nullptr) << "choice " << n;
        h.click((item->left + item->right) / 2, (item->top + item->bottom) / 2);
    }
};

TEST_F(KitConversationTest, ChoicesLeadOnSetTheirFlagsAndTheEndCuesTheCaller) {
    EXPECT_TRUE(storyFlags->test(kLive));
    EXPECT_EQ(shown(), (std::vector<std::string>{"line", "line", "picture"}));
    choose(1);   // ask: the segment to D1 plays, then D1 shows
    EXPECT_TRUE(storyFlags->test(kAsked));
    h.ticks(600);
    ASSERT_EQ(shown(), (std::vector<std::string>{"line", "line"}));
    choose(2);   // offer money: no next Dialog, the talk is over
    h.ticks(2);
    EXPECT_TRUE(storyFlags->test(kMoney));
    EXPECT_TRUE(storyFlags->test(kOver));
    EXPECT_EQ(inputMode, MODE_NORMAL);
}

TEST_F(KitConversationTest, ThePictureChoiceRunsItsSelectStep) {
    choose(3);
    EXPECT_TRUE(storyFlags->test(kPicked));
}

TEST_F(KitConversationTest, LeavingTheRoomDisposesTheLiveConversation) {
    kitSwitchRoom("RmKitQuiet");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "RmKitQuiet");
    EXPECT_FALSE(storyFlags->test(kLive));
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
}

// The game quit mid-talk: the talk and its Dialogs go with the scene (the
// room cannot end it then: the story flags are already gone).
TEST_F(KitConversationTest, QuittingMidTalkFreesTheTalk) {
    ObjectRef<Conversation> talk(currentConversation);
    ASSERT_NE(talk.get(), nullptr);
    ObjectRef<Dialog> dialog(talk->current.get());
    ASSERT_NE(dialog.get(), nullptr);
    h.quit();
    EXPECT_EQ(talk.get(), nullptr);
    EXPECT_EQ(dialog.get(), nullptr);
    EXPECT_EQ(currentConversation, nullptr);
}

// A live flag that names no conversation of its table (restored from a
// saved game) is cleared; the conversation on screen is another's and stays.
TEST_F(KitConversationTest, AnotherTablesLiveFlagLeavesTheConversationAlone) {
    constexpr int kOtherLive = 726;
    static constexpr ConversationTable kOther{.movie = "90950.avi", .messages = DEMO_TALK, .dialogs = kDialogs,
                                              .choices = kChoices, .liveFlag = kOtherLive};
    Conversation* up = currentConversation;
    ASSERT_NE(up, nullptr);
    storyFlags->set(kOtherLive);
    kitEndConversation(kOther);
    h.ticks(2);
    EXPECT_FALSE(storyFlags->test(kOtherLive));
    EXPECT_EQ(currentConversation, up);
    EXPECT_EQ(inputMode, MODE_CONVERSATION);
    EXPECT_EQ(shown().size(), 3u);
}

} // namespace
