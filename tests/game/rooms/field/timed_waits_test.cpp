// Every timed wait of the rooms' scripts against the unit its scene is
// written in: a wait of "2 seconds" lasts 120 game ticks, one of "2 ticks"
// two, one of "2 cycles" two main-loop passes (about one tick at the
// program's 120 passes a second). The table below is the whole list; a
// timed row of a room script that is not in it (or a row of it no room
// has) fails, so a new wait gets its line here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dvelt/shell/dirvelt.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/hotel_rooms.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/field/onyx_rooms.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"

namespace {

// A script's row by state; "/else" marks the row a flag branch runs instead.
enum class Unit { Ticks, Seconds, Cycles };
struct Wait {
    const char* row;   // "ExplodeSound:3"
    Unit unit;         // as the scene is written
    int count;
};
constexpr Unit T = Unit::Ticks, S = Unit::Seconds, C = Unit::Cycles;

constexpr Wait kWaits[] = {
    {"HandOverFileScript38100:1", T, 2},
    {"ProcatTeamScript38100:0", T, 2},
    {"ProcatTeamScript38100:2", T, 2},
    {"ProcatTeamScript38100:4", T, 2},
    {"StupidRaduzScript38100:2", T, 2},
    {"EnterBlackScreenScript56001:1", T, 2},
    {"ArrestPlayerScript57000:0", S, 30},
    {"ArrestPlayerScript57000:2", T, 2},
    {"LockPickScript36200:1", T, 2},
    {"LockPickScript36200:3", T, 2},
    {"EnterScript32003:0", S, 10},
    {"EnterScript32003:2", S, 10},
    {"AnotherScript35700:0", T, 2},
    {"EnterStickScript37200:0", T, 2},
    {"EnterStickScript37200:2", T, 2},
    {"EnterCarrotScript37200:0", T, 2},
    {"EnterCarrotScript37200:2", T, 2},
    {"IDKneeScript35000:0", T, 2},
    {"UnfoldMusicSwanScript35100:1", T, 20},
    {"UnfoldMusicSwanScript35100:2", T, 20},
    {"UnfoldMusicSwanScript35100:3", T, 20},
    {"ExitScript96200:1", T, 2},
    {"Script93000:0", T, 180},
    {"Script93000:5", T, 2},
    {"BlakeDeathScript:0", T, 180},
    {"Script93500:0", T, 2},
    {"Script79000:2", T, 2},
    {"HeliTimerStart:1", T, 2},
    {"BackpackSound:1", T, 2},
    {"BackpackSound:3", T, 2},
    {"PowerBookSnd:1", T, 15},
    {"PowerBookSnd:3", T, 15},
    {"PowerBookSnd:5", T, 5},
    {"OkButtonClick:0", T, 5},
    {"OkButtonClick:1", T, 2},
    {"OkButtonClick:3", T, 2},
    {"CancelButtonScript:0", T, 5},
    {"StopButtonClick:0", T, 5},
    {"StopButtonClick:3", T, 2},
    {"ExplodeSound:0", S, 2},
    {"ExplodeSound:1", S, 5},
    {"ExplodeSound:3", S, 2},
    {"HeliTransferScript:0", S, 5},
    {"HeliTransferScript:2", T, 2},
    {"HeliBlowupScript:1", T, 2},
    {"EnterScript1070:0", T, 2},
    {"EnterScript1075:0", T, 2},
    {"EnterScript69000:0", C, 2},
    {"OnyxScript69000:1", C, 2},
    {"OnyxScript69000:3", C, 2},
    {"ClosetOpen69100:1", C, 2},
    {"ClosetClose69100:1", C, 2},
    {"HandcuffSound69100:1", C, 2},
    {"HelloScript1091:0", C, 100},
    {"ISaidHelloScript1091:0", C, 40},
    {"BlakeReturnsScript80000:1", S, 15},
    {"BlakeReturnsScript80000:3", C, 2},
    {"BlakeDialogScript80000:4", C, 2},
    {"EnterScriptOnyx48000:0", C, 2},
    {"EnterScript48500:1", C, 2},
    {"JailScript60000:0", T, 120},
    {"DeadScript60000:0", T, 120},
    {"FiredScript60000:0", T, 120},
    {"EndGameScript60000:0", T, 120},
    {"EndGameScript60000:7", T, 1},
    {"NewspaperScript1270:0", T, 2},
    {"Script12000:0", T, 2},
    {"NewspaperScript1270:2", T, 10},
    {"NewspaperScript1270:5", T, 10},
    {"EnterScript41500:1", T, 15},
    {"EnterScript25000:0", T, 2},
    {"EnterScript25000:1", S, 1},
    {"EnterScript25000:2", T, 10},
    {"PhoneWomanScript2100:0", T, 16},
    {"PhoneMessagesScript2100:0", T, 16},
    {"PhoneMessagesScript2100:2", T, 16},
    {"AdamsPhoneScript2100:0", T, 16},
    {"GoAwayScript18000:0", T, 1},
    {"NewsScript5000Plus:0", T, 10},
    {"TimeoutScript5000:2", T, 2},
    {"LicenseScript5100:0", T, 1},
    {"TanksScript5100:0", T, 1},
};

struct Found {
    std::string row;
    const Step* step;
};

void collect(const ScriptTable& script, std::vector<Found>& out, std::set<std::string>& seen) {
    if (!seen.insert(script.name).second) return;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        std::string key = std::string(script.name) + ":" + std::to_string(i);
        for (const Step* s = &script.steps[i]; s; s = s->otherwise, key += "/else")
            if (s->end == StepEnd::Ticks || s->end == StepEnd::Seconds || s->end == StepEnd::Cycles)
                out.push_back({key, s});
    }
}

class TimedWaitsTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    // Every timed row of every room's scripts.
    std::vector<Found> roomWaits() {
        std::vector<Found> out;
        std::set<std::string> seen;
        for (auto rows : {fieldRoomRows(), hotelRoomRows(), houseRoomRows(), onyxRoomRows(), stakeoutRoomRows(),
                          homeRoomRows()})
            for (const RoomRow& r : rows) {
                if (!r.make) continue;
                Room* room = r.make();
                if (auto* kit = dynamic_cast<KitRoom*>(room)) {
                    if (kit->table().entry) collect(*kit->table().entry, out, seen);
                    for (const ScriptTable& s : kit->table().scripts) collect(s, out, seen);
                }
                objDestroy(room);
            }
        return out;
    }
    // The row's wait alone, run by a real script on the room at the
    // program's pace: the game ticks from the pass that first sees the wait
    // (its start) until the script goes on; in the unit the scene is
    // written in, so a wait of cycles is counted in the game's passes.
    // The start is put on the beginning of a game second, so seconds count
    // whole, and the first pass runs there with the clock still.
    int measure(const Step& row, Unit unit) {
        while (gameClock % 60 != 0) h.ticks(1);
        probe_[0] = {.end = row.end, .count = row.count};
        probe_[1] = step::call(noteProbeEnd);
        probeEndPass = 0;
        auto* script = new StepScript("TimedWaitProbe", std::span<const Step>(probe_, 2));
        const uint32_t firstPass = appPassCount();
        const uint32_t start = gameClock;
        currentRoom->attachScript(script);
        h.pass();
        for (int i = 0; probeEndPass == 0 && i < 100000; ++i) h.ticks(1);
        currentRoom->attachScript(nullptr);
        return static_cast<int>(unit == Unit::Cycles ? probeEndPass - firstPass : probeEndTick - start);
    }
    // The pass and the game tick the probe went on in.
    static void noteProbeEnd(StepScript&) {
        probeEndPass = appPassCount();
        probeEndTick = gameClock;
    }
    static inline uint32_t probeEndPass = 0, probeEndTick = 0;
    Step probe_[2];
};

TEST_F(TimedWaitsTest, EveryRoomScriptWaitLastsWhatItsSceneSays) {
    std::map<std::string, Wait> want;
    for (const Wait& w : kWaits) want[w.row] = w;
    std::set<std::string> found;
    for (const Found& f : roomWaits()) {
        SCOPED_TRACE(f.row);
        found.insert(f.row);
        auto it = want.find(f.row);
        if (it == want.end()) {
            ADD_FAILURE() << "a timed wait missing from the table: " << f.row << " "
                          << static_cast<int>(f.step->end) << " " << f.step->count;
            continue;
        }
        EXPECT_EQ(measure(*f.step, it->second.unit), it->second.unit == Unit::Seconds ? it->second.count * 60 : it->second.count);
    }
    for (const Wait& w : kWaits) EXPECT_TRUE(found.count(w.row)) << "no room script has " << w.row;
}

} // namespace
