// The helicopter's blow-up raced from its decision: once the countdown has
// run out, whatever is clicked, the blow-up film's room and the game over
// follow with the controls off.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/story/flags.h"
#include "game/rooms/field/heli_rooms.h"
#include "tests/support/ending_race.h"
#include "tests/support/room_test.h"

namespace {

class HeliEndingRace : public RoomGameTest {
protected:
    void SetUp() override { ASSERT_TRUE(bootDemo(true)); }
};

Script* countdown() {
    for (Node* n = permanentList ? permanentList->firstNode() : nullptr; n; n = n->next)
        if (Object* o = n->element(); o && o->script && o->script->name == "CountDownScript90000") return o->script;
    return nullptr;
}

TEST_F(HeliEndingRace, TheCountdownsEndBlowsUpWhateverIsClicked) {
    storyFlags->set(FLAG_BACKPACK_OPEN);
    enter("Rm90001");
    clickCast("ClosedPowerBook");
    h.ticks(1);
    ASSERT_TRUE(runUntil(heliCountdownRuns, 300));
    Script* s = countdown();
    ASSERT_NE(s, nullptr);
    s->cycles = 0;
    s->seconds = 0;
    s->ticks = 3;   // the time runs out now
    s->tickStamp = gameClock;
    h.clearBoxes();
    ASSERT_TRUE(runUntilRoom("Rm90004", 60));
    raceTheEnding(h, {.rooms = {"Rm90004", "Rm60000"}, .reason = GAME_OVER_DEAD});
}

} // namespace
