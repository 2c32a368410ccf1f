// Reze's office and Rurova's place on the demo data: the rooms' rows as the
// player meets them, the photographs that lead back to each other, the
// folder's sound owned by its script, and the telephones' browser page.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/html_page.h"
#include "tests/support/room_test.h"

namespace {

// Every test runs on the demo data, booted fresh by SetUp.
class ContactRoomsTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    // Looks first in the room's features and then in the open inset's features. It returns null
    // when no element has the name, or when the match is not a Feature.
    Feature* onScreen(const std::string& name) {
        if (Feature* f = feature(name)) return f;
        for (Node* n = insetFeatures ? insetFeatures->firstNode() : nullptr; n; n = n->next)
            if (n->element() && n->element()->name == name) return dynamic_cast<Feature*>(n->element());
        return nullptr;
    }
    // Clicks the centre at once with no pointer rest, then gives two ticks for the click to take
    // effect.
    void press(const std::string& name) {
        Feature* f = onScreen(name);
        ASSERT_NE(f, nullptr) << name;
        h.click((f->left + f->right) / 2, (f->top + f->bottom) / 2);
        h.ticks(2);
    }
    // Returns "none" when no inset is open, so that tests can compare the result as a string.
    std::string inset() { return currentInset ? currentInset->name : "none"; }
    // Returns the number of the HTML page the current puzzle shows, or 0 when there is no puzzle
    // or its screen is not a page.
    int page() {
        auto* p = dynamic_cast<HTMLPage*>(currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr);
        return p ? p->number : 0;
    }
    // The Sound objects playing this sound now.
    int playing(int number) {
        // Counts matches instead of stopping at the first, so a second copy of the same sound
        // shows up as 2.
        int n = 0;
        for (Node* node = sounds ? sounds->firstNode() : nullptr; node; node = node->next)
            if (auto* s = dynamic_cast<Sound*>(node->element()); s && s->number == number && s->isPlaying()) ++n;
        return n;
    }
};

// One expected feature; the four edges are inclusive, so 0 to 511 spans 512 pixels.
struct Row {
    const char* name;
    int left, top, right, bottom;
};

// Every room's features in list order, with their rectangles (inclusive),
// and where each way out leads.
TEST_F(ContactRoomsTest, EachRoomShowsItsRowsInOrderAndItsExitsLeadOn) {
    struct Case {
        const char* room;
        std::vector<Row> rows;
        std::vector<std::pair<const char*, const char*>> leads;
    };
    const Case cases[] = {
        {"Rm26000",
         {{"SouthExit26000", 0, 360, 511, 409}, {"Desk26000", 166, 216, 365, 330},
          {"Photos26000", 401, 80, 460, 154}, {"Map26000", 246, 75, 375, 169}},
         {{"Desk26000", "Rm26100"}, {"SouthExit26000", "Rm1000"}}},
        {"Rm26100",
         {{"SouthExit26100", 0, 360, 511, 409}, {"TravelLetter26100", 2, 75, 131, 149},
          {"Folders26100", 220, 255, 327, 329}},
         {{"SouthExit26100", "Rm26000"}}},
        {"Rm27000",
         {{"SouthExit27000", 0, 360, 511, 409}, {"EastExit27000", 480, 0, 511, 359},
          {"WestExit27000", 0, 90, 31, 359}, {"Photo27000", 259, 55, 308, 99}, {"Phone5000", 6, 210, 75, 284},
          {"Camera27000", 6, 15, 60, 89}},
         {{"EastExit27000", "Rm27200"}, {"WestExit27000", "Rm27100"}, {"SouthExit27000", "Rm1000"}}},
        {"Rm27100",
         {{"SouthExit27100", 0, 360, 511, 409}, {"EastExit27100", 480, 0, 511, 359},
          {"Phone27100", 251, 215, 345, 274}, {"Camera27100", 281, 45, 330, 94}, {"Folder27100", 146, 220, 215, 254}},
         {{"SouthExit27100", "Rm1000"}, {"EastExit27100", "Rm27000"}}},
        {"Rm27200",
         {{"SouthExit27200", 0, 360, 511, 409}, {"WestExit27200", 0, 0, 31, 359}},
         {{"SouthExit27200", "Rm1000"}, {"WestExit27200", "Rm27000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        enter(c.room);
        std::vector<std::string> names;
        // Collects names in list order, skipping nodes without an element.
        for (Node* n = features->firstNode(); n; n = n->next)
            if (n->element()) names.push_back(n->element()->name);
        // An ASSERT here because the loop below indexes names by position.
        ASSERT_EQ(names.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const Row& r = c.rows[i];
            EXPECT_EQ(names[i], r.name);
            Feature* f = feature(r.name);
            ASSERT_NE(f, nullptr) << r.name;
            // Compares the rectangles as vectors so that a failure prints all four edges at once.
            EXPECT_EQ((std::vector<int>{f->left, f->top, f->right, f->bottom}),
                      (std::vector<int>{r.left, r.top, r.right, r.bottom}))
                << r.name;
            // Every feature answers verb 2 with 0; the message names the feature that does not.
            EXPECT_EQ(f->actOnVerb(2), 0) << r.name << " takes the gun";
        }
        // No exit here waits for the pointer to rest.
        for (const auto& [way, to] : c.leads) {
            // Re-enters the room before each exit, because the previous press left it.
            enter(c.room);
            press(way);
            EXPECT_EQ(h.roomName(), to) << way;
        }
    }
}

TEST_F(ContactRoomsTest, ZavizurivLeadsBackToThePhotosOnlyWhenThePlayerLeavesIt) {
    enter("Rm26000");
    press("Photos26000");
    EXPECT_EQ(inset(), "PhotosInset26000");
    press("ZavizurivIFeature26000");
    EXPECT_EQ(inset(), "ZavizurivInset26000");
    // Each of the three inset edges goes back to the photos inset, stays in inset mode, and lets
    // the close-up open again.
    for (const char* edge : {"InsetSouthExit", "InsetEastExit", "InsetWestExit"}) {
        SCOPED_TRACE(edge);
        press(edge);
        EXPECT_EQ(inset(), "PhotosInset26000");
        EXPECT_EQ(inputMode, MODE_INSET);
        press("ZavizurivIFeature26000");
        EXPECT_EQ(inset(), "ZavizurivInset26000");
    }
    // Closed by code: nothing is left open.
    currentInset->dispose();
    h.ticks(2);
    EXPECT_EQ(inset(), "none");
    EXPECT_EQ(inputMode, MODE_NORMAL);
    // The photos' own exit goes back to the room.
    press("Photos26000");
    press("InsetSouthExit");
    EXPECT_EQ(inset(), "none");
    EXPECT_EQ(inputMode, MODE_NORMAL);
    // A game over from the close-up leaves none either.
    press("Photos26000");
    press("ZavizurivIFeature26000");
    // A game over while the close-up is open must still clear both insets and switch to the
    // game-over room.
    gameOver(2);
    h.ticks(2);
    EXPECT_EQ(inset(), "none");
    EXPECT_EQ(h.roomName(), "Rm60000");
}

TEST_F(ContactRoomsTest, TheFolderSoundGoesWithItsScript) {
    enter("Rm26100");
    soundsStartedClear();
    press("Folders26100");
    // The folders open page 98635 and start sound 26010 once, under a script attached to the room.
    EXPECT_EQ(page(), 98635);
    EXPECT_EQ(playing(26010), 1);
    ASSERT_NE(currentRoom->script, nullptr);
    EXPECT_EQ(currentRoom->script->name, "FolderSndScript26100");
    currentPuzzle->close();
    h.ticks(2);
    // Again while it plays: the new script's sound alone is left playing.
    press("Folders26100");
    EXPECT_EQ(page(), 98635);
    // soundsStarted was cleared on entry, so this is the full order of starts since then.
    EXPECT_EQ(soundsStarted(), (std::vector<int>{26010, 26000, 26010}));   // the ambience back between
    EXPECT_EQ(playing(26010), 1);
    // Its end leaves the script idle on the room, its sound freed.
    currentPuzzle->close();
    // 120 ticks are enough for the sound to end on its own.
    h.ticks(120);
    EXPECT_EQ(playing(26010), 0);
    ASSERT_NE(currentRoom->script, nullptr);
    EXPECT_EQ(currentRoom->script->name, "FolderSndScript26100");
    // The room left in the middle of the sound: it stops.
    press("Folders26100");
    currentPuzzle->close();
    h.ticks(2);
    // An ASSERT here, so that the check after the exit only runs when the sound was really
    // playing.
    ASSERT_EQ(playing(26010), 1);
    press("SouthExit26100");
    EXPECT_EQ(h.roomName(), "Rm26000");
    EXPECT_EQ(playing(26010), 0);
    // Runs on past the point where the sound would have ended, now in the other room.
    h.ticks(120);
}

TEST_F(ContactRoomsTest, BothPhonesOpenTheSamePageWithoutMailOrHome) {
    // Both phones go through the same steps, each with its own room, feature, close-up and button
    // names.
    for (const auto& [room, phone, closeUp, button] :
         {std::tuple{"Rm27000", "Phone5000", "PhoneInset27000", "PhoneIFeature27000"},
          std::tuple{"Rm27100", "Phone27100", "PhoneInset27100", "PhoneIFeature27100"}}) {
        SCOPED_TRACE(room);
        enter(room);
        press(phone);
        EXPECT_EQ(inset(), closeUp);
        // The picture outside the button does nothing.
        h.click(100, 300);
        h.ticks(2);
        EXPECT_EQ(inset(), closeUp);
        EXPECT_EQ(currentPuzzle, nullptr);
        press(button);
        ASSERT_NE(currentPuzzle, nullptr);
        EXPECT_EQ(currentPuzzle->name, "Web");
        EXPECT_EQ(page(), 98800);
        ASSERT_NE(comlinkButton.get(), nullptr);
        // Bit 0 of the button's flags marks the mail button as hidden.
        EXPECT_TRUE(comlinkButton->flags & 1u) << "the mail button is hidden";
        ASSERT_NE(webHomeButton.get(), nullptr);
        EXPECT_EQ(webHomeButton->cel, BUTTON_DISABLED);
        EXPECT_EQ(inset(), closeUp) << "the close-up stays under the browser";
        // Closing the browser returns to the close-up, not to the room.
        currentPuzzle->close();
        h.ticks(2);
        EXPECT_EQ(inset(), closeUp);
        press("InsetSouthExit");
        EXPECT_EQ(inset(), "none");
    }
    // The folder's tabs: two pages.
    enter("Rm27100");
    press("Folder27100");
    EXPECT_EQ(inset(), "FolderInset27100");
    for (const auto& [tab, number] : {std::pair{"CorrTabIFeature27100", 98634}, std::pair{"BSTabIFeature27100", 98630}}) {
        press(tab);
        ASSERT_NE(currentPuzzle, nullptr) << tab;
        EXPECT_EQ(currentPuzzle->name, "Yellow");
        EXPECT_EQ(page(), number);
        currentPuzzle->close();
        h.ticks(2);
    }
}

} // namespace
