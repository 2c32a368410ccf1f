// The developer rooms on the demo data, reached as the game reaches them: by
// restoring a save that names them. The story points' buttons (each one's
// flags, items, mail and box; any presses undone by "RestartRussia"), the
// connector rooms, and the travel menu's choices leaving at once.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/conversations/dialog.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/home/dev_rooms.h"
#include "tests/support/room_test.h"

namespace {

// Every test boots the demo data and then either restores a save or switches room directly.
class DevRoomsTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    // The demo's saves lead into these rooms.
    void restoreInto(const char* save, const char* room) {
        // The save is read from the demo's folder, and an ASSERT on the room name stops the test
        // if it landed anywhere else.
        ASSERT_TRUE(restoreGameFrom((demo().path() / save).string()));
        h.ticks(4);
        ASSERT_EQ(h.roomName(), room);
    }
    // Buttons are 50 by 25, so an offset of (25, 12) clicks near the centre. Each press must raise
    // exactly one box.
    void pressButton(const StoryButton& b) {
        h.clearBoxes();
        h.click(b.x + 25, b.y + 12);
        h.ticks(1);
        EXPECT_EQ(h.boxes().size(), 1u) << b.name << " confirms in a box";
    }
    // Moves the pointer and waits 12 ticks before clicking, because the south exits here respond
    // only to a rested pointer.
    void leaveBy(const char* exit) {
        Feature* f = feature(exit);
        ASSERT_NE(f, nullptr) << exit;
        const int x = (f->left + f->right) / 2, y = (f->top + f->bottom) / 2;
        h.move(x, y);
        h.ticks(12);   // the south exits answer once the pointer has rested
        h.click(x, y);
        h.ticks(2);
    }
    // Looks for a TextMail with the given page anywhere in the inbox.
    static bool hasTextMail(int page) {
        for (Node* n = mailInbox->firstNode(); n; n = n->next)
            if (auto* m = dynamic_cast<TextMail*>(n->element()); m && m->page == page) return true;
        return false;
    }
    // A flag list ends at its first 0. For example, {12, 40, 0, 7} gives {12, 40}.
    static std::vector<int> listed(const StoryFlagList& flags) {
        std::vector<int> out;
        for (int16_t f : flags) {
            if (f == 0) break;
            out.push_back(f);
        }
        return out;
    }
};

TEST_F(DevRoomsTest, TheStoryPointsPutTheGameInMoscowAndShowTheirButtons) {
    restoreInto("Rm41100.sgm", "Rm41100");
    // These four flags come from the save and must survive every button.
    for (int flag : {222, 10, 11, 43}) EXPECT_TRUE(flagTest(flag)) << flag;
    EXPECT_EQ(MapRegion, 4);
    EXPECT_EQ(MapVariant, 1);
    EXPECT_TRUE(invent->has(ITEM_YINGEBMCATALOG));

    std::vector<std::string> names;
    for (Node* n = features->firstNode(); n; n = n->next) names.push_back(n->element()->name);
    // The expected order is the two exits, then this room's buttons in the order storyButtons
    // lists them.
    std::vector<std::string> wanted = {"SouthExit41100", "NorthExit41100"};
    for (const StoryButton& b : storyButtons())
        if (b.room == 41100) wanted.push_back(b.name);
    EXPECT_EQ(names, wanted);
    for (const StoryButton& b : storyButtons()) {
        if (b.room != 41100) continue;
        auto* f = dynamic_cast<TextFeature*>(feature(b.name));
        ASSERT_NE(f, nullptr) << b.name;
        // Each button's feature covers 50 by 25 pixels from its (x, y), inclusive.
        EXPECT_EQ((std::vector<int>{f->left, f->top, f->right, f->bottom}),
                  (std::vector<int>{b.x, b.y, b.x + 49, b.y + 24}))
            << b.name;
        ASSERT_NE(f->label, nullptr);
        EXPECT_EQ(f->label->text, b.name);
        EXPECT_TRUE(f->label->shown());
    }
    // North to the second room and back; the map from there opens on Moscow.
    h.click(256, 20);
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm41200");
    names.clear();
    for (Node* n = features->firstNode(); n; n = n->next) names.push_back(n->element()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"SouthExit41200", "MakeBSaptAvailable", "MakeYasevnoAvailable"}));
    leaveBy("SouthExit41200");
    EXPECT_EQ(h.roomName(), "Rm41100");
    leaveBy("SouthExit41100");
    EXPECT_EQ(h.roomName(), "Rm1000");
    EXPECT_EQ(MapRegion, 4);
}

TEST_F(DevRoomsTest, EachButtonSetsItsFlagsGivesItsItemsAndSaysSo) {
    restoreInto("Rm41100.sgm", "Rm41100");
    for (const StoryButton& b : storyButtons()) {
        SCOPED_TRACE(b.name);
        // Switches only when the button is in another room. For example, room 41200 gives
        // "Rm41200".
        if (h.roomName() != "Rm" + std::to_string(b.room)) kitSwitchRoom(("Rm" + std::to_string(b.room)).c_str());
        h.ticks(2);
        // The opposite first, so that each effect shows.
        for (int f : listed(b.setFlags)) flagClear(f);
        for (int f : listed(b.clearFlags)) flagSet(f);
        for (int8_t item : b.items)
            if (item) invent->remove(item);
        // Sends the mail first, so that the button's removal of it can be seen.
        if (b.mailPage) TextMail::send("Identify assassination weapon", b.mailPage);
        h.ticks(1);
        pressButton(b);
        for (int f : listed(b.setFlags)) EXPECT_TRUE(flagTest(f)) << f;
        for (int f : listed(b.clearFlags)) EXPECT_FALSE(flagTest(f)) << f;
        for (int8_t item : b.items)
            if (item) {
                EXPECT_TRUE(invent->has(item)) << int(item);
            }
        if (b.mailPage) {
            EXPECT_FALSE(hasTextMail(b.mailPage));
        }
        // The box must say exactly the button's text, and nothing more.
        EXPECT_EQ(h.boxTexts(), std::vector<std::string>{b.box});
        EXPECT_EQ(h.roomName(), "Rm" + std::to_string(b.room));
    }
}

// Whatever was pressed, "RestartRussia" clears what the Russian chapter's
// buttons set, except 458 (it clears 457 instead), and item 5 stays.
TEST_F(DevRoomsTest, RestartRussiaUndoesAnySeededPresses) {
    restoreInto("Rm41100.sgm", "Rm41100");
    const StoryButton* restart = nullptr;
    std::vector<const StoryButton*> chapter;
    for (const StoryButton& b : storyButtons()) {
        if (std::string(b.name) == "RestartRussia") restart = &b;
        else if (b.room == 41100) chapter.push_back(&b);
    }
    ASSERT_NE(restart, nullptr);
    const std::vector<int> cleared = listed(restart->clearFlags);
    // A fixed seed keeps the random presses the same on every run.
    std::mt19937 random(33);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::set<int> set;
        bool brokenYing = false;
        // Six presses per round, drawn from this room's buttons; the same button may be drawn more
        // than once.
        for (int press = 0; press < 6; ++press) {
            const StoryButton* b = chapter[random() % chapter.size()];
            pressButton(*b);
            for (int f : listed(b->setFlags)) set.insert(f);
            brokenYing |= std::string(b->name) == "BrokenYing";
        }
        pressButton(*restart);
        for (int f : set) {
            // Flag 458 is checked on its own after the loop.
            if (f == 458) continue;
            EXPECT_FALSE(flagTest(f)) << f;
            // Each flag a press set must also be on the restart's clear list.
            EXPECT_TRUE(std::find(cleared.begin(), cleared.end(), f) != cleared.end()) << f;
        }
        // 458 is still set after the restart exactly when BrokenYing was pressed this round.
        EXPECT_EQ(flagTest(458) != 0, brokenYing);
        // Cleared here so that the next round starts without it.
        flagClear(458);
        EXPECT_TRUE(invent->has(ITEM_LOCKPICK));
        for (int flag : {222, 10, 11, 43}) EXPECT_TRUE(flagTest(flag)) << flag;
    }
}

// Starts by a direct room switch rather than a save.
TEST_F(DevRoomsTest, TheConnectorsLeadToTheBadmanPuzzleAndBack) {
    kitSwitchRoom("Rm41300");
    h.ticks(2);
    // A click at (250, 270) in Rm41300 goes to Rm41400.
    h.click(250, 270);
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm41400");
    leaveBy("SouthExit41400");
    ASSERT_EQ(h.roomName(), "Rm41300");
    // Back in Rm41400 to try its monitor, which leads on to Rm41500.
    kitSwitchRoom("Rm41400");
    h.ticks(2);
    clickOn("Monitor41400");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm41500");
    kitSwitchRoom("Rm41300");
    h.ticks(2);
    leaveBy("SouthExit41300");
    EXPECT_EQ(h.roomName(), "Rm37000");
}

TEST_F(DevRoomsTest, TheTravelMenuLeavesAtOnceForEachChoice) {
    const auto choices = travelChoices();
    for (size_t i = 0; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i].label);
        // Restores the save for each choice, because choosing leaves the menu's room.
        restoreInto("Rm1.sgm", "Room1");
        ASSERT_EQ(inputMode, MODE_CONVERSATION);
        ASSERT_NE(currentConversation, nullptr);
        // The choices in the table's order, under the title.
        for (size_t n = 0; n < choices.size(); ++n) {
            // Conversation choices are numbered from 1.
            DItem* shown = conversationChoice(static_cast<int>(n) + 1);
            ASSERT_NE(shown, nullptr) << n;
            EXPECT_EQ(shown->print->text, choices[n].label);
            // All choices sit at y 135 or below, under the title.
            EXPECT_GE(shown->top, 135);
        }
        // A weak reference, so the test can see the menu disposed of once its room has gone.
        ObjectRef<Conversation> menu(currentConversation);
        DItem* choice = conversationChoice(static_cast<int>(i) + 1);
        h.move((choice->left + choice->right) / 2, (choice->top + choice->bottom) / 2);
        // One tick after the move, the hovered choice is highlighted before it is clicked.
        h.ticks(1);
        EXPECT_TRUE(choice->highlighted);
        h.click((choice->left + choice->right) / 2, (choice->top + choice->bottom) / 2);
        h.ticks(1);
        // Max's office passes straight on to the room its flags pick.
        const std::string reached = h.roomName() == "Rm36400" ? gameObject->previousRoomName : h.roomName();
        EXPECT_EQ(reached, choices[i].room);
        EXPECT_EQ(menu.get(), nullptr) << "the menu goes with its room";
        const std::string to = choices[i].room;
        // Only these two destinations are checked for normal input mode.
        if (to == "Rm1000" || to == "Rm24000") {
            EXPECT_EQ(inputMode, MODE_NORMAL);
        }
        // Lets the new room run for 30 ticks before the next restore.
        h.ticks(30);
    }
}

} // namespace
