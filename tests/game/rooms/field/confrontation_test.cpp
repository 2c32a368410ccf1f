// The final confrontation: its decisions, and on the whole game each road
// through the standoffs with the icons clicked or left alone.
#include <gtest/gtest.h>

#include <string>

#include "game/action/shoot_state.h"
#include "game/framework/story/flags.h"
#include "game/framework/toolhost/heli_handover.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/objects/script.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/confrontation_logic.h"
#include "game/rooms/field/confrontation_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"

namespace {

TEST(ConfrontationRules, DeathMovieAndReentryCell) {
    EXPECT_STREQ(deathMovie(false, false).file, "93011.avi");
    EXPECT_EQ(deathMovie(false, false).last, 44);
    EXPECT_STREQ(deathMovie(true, false).file, "93012.avi");
    EXPECT_EQ(deathMovie(true, false).last, 42);
    EXPECT_STREQ(deathMovie(true, true).file, "93013.avi");
    EXPECT_EQ(deathMovie(true, true).last, 30);
    for (int cell : {95201, 95203, 95204, 95206, 95209}) EXPECT_EQ(reentryCell(cell), cell);
    for (int cell : {0, 95202, 95200, -1}) EXPECT_EQ(reentryCell(cell), 0) << cell;
}

class ConfrontationGameTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        moviePlaysClear();
    }
    // Waits for the icon and clicks it once the movie is past the frame.
    void clickIcon(const char* name, int afterFrame = 0) {
        for (int i = 0; i < 20000 && (!castMember(name) || gameMovie->currentFrame() <= afterFrame); ++i) h.ticks(1);
        Feature* v = castMember(name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(v->actOnVerb(VERB_NORMAL), 1);
        h.ticks(1);
    }
};

TEST_F(ConfrontationGameTest, NoClickIsTheShot) {
    kitSwitchRoom("Rm93000");
    ASSERT_TRUE(runUntilRoom("Rm60000"));
    EXPECT_TRUE(played("93000.avi", 0, 216));
    EXPECT_TRUE(played("93000.avi", 217, 270));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 2);
    EXPECT_FALSE(flag(FLAG_GUN_DROPPED));
    EXPECT_EQ(systemMenuAllowed, 1);
}

TEST_F(ConfrontationGameTest, DroppedButNotTakenIsDeath) {
    kitSwitchRoom("Rm93000");
    clickIcon("DropGunIcon");
    ASSERT_TRUE(runUntilRoom("Rm60000"));
    EXPECT_TRUE(played("93000.avi", 300, 389));
    EXPECT_TRUE(played("93000.avi", 770, 931));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 2);
}

// Dropped and taken: without a shot the backpack scene without 636; the
// backpack leads to the mail room, which sends its mail once.
TEST_F(ConfrontationGameTest, TheGunTakenLeadsToTheBackpackAndTheMail) {
    kitSwitchRoom("Rm93000");
    clickIcon("DropGunIcon");
    clickIcon("GetGunIcon");
    ASSERT_TRUE(runUntilRoom("Rm93010"));
    EXPECT_TRUE(played("93001.avi", 280, 365));
    EXPECT_TRUE(played("93001.avi", 585, 656));
    EXPECT_TRUE(flag(FLAG_STANDOFF_THIRD));
    EXPECT_FALSE(flag(FLAG_BLAKE_SHOT));
    h.ticks(2);
    EXPECT_TRUE(flag(FLAG_BACKPACK_LIVE));
    ASSERT_NE(feature("Backpack"), nullptr);
    EXPECT_EQ(feature("BackpackOff"), nullptr);
    storyFlags->clear(FLAG_BACKPACK_LIVE);
    EXPECT_EQ(feature("Backpack")->actOnVerb(VERB_NORMAL), 0) << "asleep without 182";
    storyFlags->set(FLAG_BACKPACK_LIVE);
    clickOn("Backpack");
    ASSERT_TRUE(runUntilRoom("Rm93020", 20));
    EXPECT_TRUE(flag(FLAG_HELI_MAIL_SENT));
    // The mail went out once: taken away, it does not come again when the
    // room is entered again.
    EXPECT_EQ(removeVideoMail(mailInbox, "93100.avi"), 1);
    h.ticks(1);
    enter("Rm93020");
    EXPECT_EQ(removeVideoMail(mailInbox, "93100.avi"), 0) << "a second mail";

    // The mail read, a closing tool screen hands over to the helicopter.
    Script* heli = makeToHeliTransfer();
    ASSERT_NE(heli, nullptr);
    EXPECT_EQ(heli->name, "ToHeliTransfer");
    moviePlaysClear();
    currentRoom->attachScript(heli);
    ASSERT_TRUE(runUntilRoom("Rm90000"));
    EXPECT_TRUE(played("93003.avi", -1, -1));
    // The helicopter saves on entry, after telling the player.
    EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Autosaving in Chopper"});
}

// A shot in the second stretch: the second death movie, then the backpack
// scene with Blake shot.
TEST_F(ConfrontationGameTest, ShootingBlakePlaysTheStretchsDeath) {
    kitSwitchRoom("Rm93000");
    clickIcon("DropGunIcon");
    clickIcon("GetGunIcon");
    clickIcon("ShootBlakeIcon", 300);
    ASSERT_TRUE(runUntilRoom("Rm93010"));
    EXPECT_TRUE(played("93012.avi", 0, 42));
    EXPECT_TRUE(flag(FLAG_BLAKE_SHOT));
    EXPECT_FALSE(played("93001.avi", 366, 584));
    h.ticks(2);
    EXPECT_NE(feature("BackpackOff"), nullptr);
}

TEST_F(ConfrontationGameTest, ShootingGrendalReentersTheShootout) {
    kitSwitchRoom("Rm93500");
    ASSERT_TRUE(runUntilRoom("Rm60000"));
    EXPECT_TRUE(played("1082.avi", 120, 263));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 2);

    action::shootState->targetCell = 95204;
    moviePlaysClear();
    kitSwitchRoom("Rm93500");
    clickIcon("ShootBlakeIcon");
    ASSERT_TRUE(runUntilRoom("95204"));
    EXPECT_TRUE(played("1082.avi", 270, 394));
    EXPECT_TRUE(flag(FLAG_SHOOTOUT_REENTERED));
    EXPECT_TRUE(flag(FLAG_GRENDAL_SHOT));
}

} // namespace
