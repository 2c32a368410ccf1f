// The pursuit puzzle's board and rules on the real tables, the real flag
// store and scripted or seeded chance.
#include "game/action/pursuit_state.h"

#include <deque>
#include <queue>
#include <string>

#include <gtest/gtest.h>

#include "dvelt/shell/engine.h"
#include "game/framework/story/flags.h"
#include "game/framework/objects/random.h"
#include "game/framework/game/services.h"
#include "game/framework/hypertext/mail.h"
#include "platform/headless/headless_platform.h"

namespace action {
namespace {

// Chance as a test wants it: the numbers queued, then 0.
std::deque<int> queued;
// Replaces the random draw. It pops the queued numbers in order and returns 0 once the queue is
// empty. For example, queuing {8} yields 8, then 0, 0 and so on.
int scripted() {
    if (queued.empty()) return 0;
    const int r = queued.front();
    queued.pop_front();
    return r;
}

class PursuitLogic : public ::testing::Test {
protected:
    void SetUp() override {
        engSetPlatform(&headless.platform());
        installStandInServices();
        mailBootLists();
        // storyFlags is a global pointer. A new Flag per test keeps flags set by one test from
        // reaching the next, and TearDown deletes and nulls it.
        storyFlags = new Flag;
        // A fixed seed keeps any draw not taken from scripted the same from run to run.
        gameSeedRandom(4321);
        resetPursuit(s);
        // fightLine takes only an agent type, so the line rotation lives outside s. Resetting the
        // toggles here makes each test start its rotations at the first line.
        pursuitToggles = PursuitToggles{};
        queued.clear();
    }
    void TearDown() override {
        delete storyFlags;
        storyFlags = nullptr;
        mailShutdownLists();
    }
    Flag& flags() { return *storyFlags; }
    // Puts an agent in a room of the map on show, standing at its centre.
    AgentWords& place(int type, int room, int map = -1) {
        // A map below 0 means the map on show. The reference is returned so callers can set
        // health, nextRoom and similar fields.
        AgentWords& a = s.agent(type);
        a.map = map < 0 ? s.currentMap : map;
        a.room = room;
        return a;
    }

    platform::HeadlessPlatform headless;
    PursuitState s;
};

// ---------------------------------------------------------------- board

TEST_F(PursuitLogic, EachDoorCellJoinsTwoNeighbouringRoomsOnOppositeSides) {
    // Counts how often each door is used. Every door must be shared by exactly two rooms.
    int uses[PURSUIT_DOORS] = {};
    for (int room = 0; room < PURSUIT_ROOMS; ++room) {
        for (int side = 0; side < SIDES; ++side) {
            const int door = boardRooms[room].door[side];
            const int neighbour = boardRooms[room].neighbour[side];
            // A side has a door exactly when it has a neighbour.
            ASSERT_EQ(door == NO_DOOR, neighbour == NO_ROOM) << "room " << room << " side " << side;
            if (door == NO_DOOR) continue;
            ++uses[door];
            // The facing side is side + 2 wrapped by SIDES. With four sides, side 0 faces side 2.
            const int opposite = (side + 2) % SIDES;
            EXPECT_EQ(boardRooms[neighbour].neighbour[opposite], room) << "room " << room << " side " << side;
            EXPECT_EQ(boardRooms[neighbour].door[opposite], door) << "room " << room << " side " << side;
        }
    }
    for (int door = 0; door < PURSUIT_DOORS; ++door) EXPECT_EQ(uses[door], 2) << "door " << door;
}

// Scans the starting tables, not s.
TEST_F(PursuitLogic, NoOpponentFightsMoreThanThreeExchanges) {
    for (int map = 0; map < PURSUIT_MAPS; ++map)
        for (int room = 0; room < PURSUIT_ROOMS; ++room) {
            const int32_t c = boardMaps[map].contents[room];
            if (c >= 1 && c <= CONTENT_OPPONENT_LAST) {
                // For opponent codes, the last digit plus one is the number of exchanges. For
                // example, 112 gives 3 and 120 gives 1, and none may exceed 3.
                EXPECT_LE(c % 10 + 1, 3) << "map " << map << " room " << room;
            }
        }
}

// ---------------------------------------------------------------- routes

// Rooms that connect through sides that are not walls (a plain search).
bool connected(const PursuitState& st, int map, int from, int to) {
    // A breadth-first search written independently of findRoute, used as the reference answer. A
    // side is passable when it has a neighbour and a door cell that is not a wall, so closed doors
    // pass. The search returns true when from == to.
    bool seen[PURSUIT_ROOMS] = {};
    std::queue<int> open;
    open.push(from);
    seen[from] = true;
    while (!open.empty()) {
        const int r = open.front();
        open.pop();
        if (r == to) return true;
        for (int side = 0; side < SIDES; ++side) {
            const int n = boardRooms[r].neighbour[side];
            const int32_t* cell = doorCell(st, map, r, side);
            if (n == NO_ROOM || seen[n] || !cell || *cell == DOOR_WALL) continue;
            seen[n] = true;
            open.push(n);
        }
    }
    return false;
}

TEST_F(PursuitLogic, ARouteExistsExactlyWhenTheRoomsConnectAndCrossesOneOpenSidePerStep) {
    for (int map = 0; map < PURSUIT_MAPS; ++map)
        for (int from = 0; from < PURSUIT_ROOMS; ++from)
            for (int to = 0; to < PURSUIT_ROOMS; ++to)
                for (int order = 0; order < 6; ++order) {
                    SCOPED_TRACE("map " + std::to_string(map) + " " + std::to_string(from) + " to " +
                                 std::to_string(to) + " order " + std::to_string(order));
                    Route route;
                    // For every map, room pair and order 0–5, findRoute must agree with the
                    // search. On failure or when from == to the length is 0. Otherwise route.rooms
                    // excludes the start and ends at the target.
                    const bool found = findRoute(s, map, from, to, order, route);
                    ASSERT_EQ(found, connected(s, map, from, to));
                    if (!found) {
                        EXPECT_EQ(route.length, 0);
                        continue;
                    }
                    if (from == to) {
                        EXPECT_EQ(route.length, 0);
                        continue;
                    }
                    ASSERT_GT(route.length, 0);
                    EXPECT_EQ(route.rooms[route.length - 1], to);
                    // The start counts as visited, so a route that passes back through it fails.
                    bool visited[PURSUIT_ROOMS] = {};
                    visited[from] = true;
                    int at = from;
                    for (int i = 0; i < route.length; ++i) {
                        const int next = route.rooms[i];
                        ASSERT_FALSE(visited[next]) << "room " << next << " twice";
                        visited[next] = true;
                        // A negative side means the two rooms are not neighbours, so the step is
                        // illegal.
                        const int side = sideTowards(at, next);
                        ASSERT_GE(side, 0) << at << " and " << next << " are not neighbours";
                        EXPECT_NE(*doorCell(s, map, at, side), DOOR_WALL) << at << " to " << next;
                        at = next;
                    }
                }
}

// Expected route rooms, excluding the starting room.
struct TracedRoute {
    int map, from, to, order;
    std::vector<int> rooms;   // empty: no route
};

TEST_F(PursuitLogic, HandTracedRoutes) {
    // The last two cases are empty for different reasons: map 0 has no way from 8 to 1, and 8 to 8
    // is found with nothing to walk.
    const TracedRoute cases[] = {
        {1, 11, 8, 0, {10, 9, 8}},
        {1, 8, 14, 0, {9, 10, 14}},
        {2, 20, 2, 2, {8, 9, 10, 6, 2}},
        {0, 8, 1, 0, {}},
        {1, 8, 8, 3, {}},
    };
    for (const TracedRoute& c : cases) {
        Route route;
        const bool found = findRoute(s, c.map, c.from, c.to, c.order, route);
        std::vector<int> got(route.rooms.begin(), route.rooms.begin() + route.length);
        EXPECT_EQ(got, c.rooms) << "map " << c.map << " " << c.from << " to " << c.to;
        // An empty route still counts as found when the start is the target.
        EXPECT_EQ(found, !c.rooms.empty() || c.from == c.to);
    }
}

// Map 3, a NO_ROOM start, an UNSET target and order 6 (beyond 0–5) are each refused. The last
// refusal leaves route.length at 0.
TEST_F(PursuitLogic, BadRoomsMapsAndOrdersFindNoRoute) {
    Route route;
    EXPECT_FALSE(findRoute(s, 3, 0, 1, 0, route));
    EXPECT_FALSE(findRoute(s, 1, NO_ROOM, 1, 0, route));
    EXPECT_FALSE(findRoute(s, 1, 0, UNSET, 0, route));
    EXPECT_FALSE(findRoute(s, 1, 0, 1, 6, route));
    EXPECT_EQ(route.length, 0);
}

TEST_F(PursuitLogic, RouteOrderFollowsWhereTheAgentStandsAgainstTheTarget) {
    // Room 9 covers x 148-229, y 201-248.
    struct Case { int x, y, order; } cases[] = {
        {300, 100, 0}, {300, 230, 1}, {100, 100, 2}, {100, 300, 3}, {189, 100, 4}, {189, 300, 5}, {189, 225, 5},
    };
    // Each point is placed against room 9's box. Right and above gives 0, right and within y gives
    // 1, left and above gives 2, left and below gives 3. Within x and above gives 4, and within x
    // and below or inside gives 5.
    for (const auto& c : cases) EXPECT_EQ(routeOrder(c.x, c.y, 9), c.order) << c.x << "," << c.y;
}

TEST_F(PursuitLogic, DoorPointIsTheMiddleOfTheSideTheAgentComesFrom) {
    // Map 1. Room 9 (148-229 x 201-248) entered from each neighbour, and
    // the walls and wrong rooms that refuse.
    struct Case { int room, agentRoom, x, y; bool ok; int px, py; } cases[] = {
        {9, 10, 260, 225, true, 229, 225},   // from the east (door 16, closed)
        {9, 8, 100, 225, true, 148, 225},    // from the west (door 15, closed)
        {9, 5, 189, 170, true, 189, 201},    // from the north (door 11, open)
        {9, 13, 189, 270, true, 189, 248},   // from the south (door 20, open)
        {9, 9, 189, 225, false, 0, 0},       // inside
        {9, 4, 100, 225, false, 0, 0},       // not the neighbour on that side
        {8, 20, 40, 225, true, 65, 225},     // from the west side room (door 14, open)
    };
    // The point lies on the edge of the room facing the agent's room. Entering room 9 from 10
    // gives x 229, its east edge, and entering from 5 gives y 201, its north edge. Closed doors
    // are accepted. An agent inside the room, or in a room that is not the neighbour on its side,
    // is refused.
    for (const auto& c : cases) {
        const CrossPoint p = doorPoint(s, 1, c.room, c.agentRoom, c.x, c.y);
        EXPECT_EQ(p.ok, c.ok) << c.room << " from " << c.agentRoom;
        if (p.ok) {
            EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(c.px, c.py)) << c.room << " from " << c.agentRoom;
        }
    }
    // Making door 11 a wall turns the accepted north case into a refusal.
    s.doors[1][11] = DOOR_WALL;
    EXPECT_FALSE(doorPoint(s, 1, 9, 5, 189, 170).ok) << "a wall refuses";
}

// ---------------------------------------------------------------- scan

TEST_F(PursuitLogic, ScanMarksOpponentsByTheirDoors) {
    // Queues a single 0 for the scan's draw. The scan runs on the map left on show by
    // resetPursuit.
    queued = {0};
    const ScanResult r = scan(s, scripted);   // map 1
    ASSERT_TRUE(r.done);
    // found counts every opponent, but a marker is given only where the doors allow one. That is
    // why room 19 raises the count without a marker.
    EXPECT_EQ(r.found, 4);
    ASSERT_EQ(r.markers.size(), 3u);   // room 19 (closed door north, no south) gets none
    const ScanMark want[] = {{14, 0, 239, 261}, {15, 1, 326, 261}, {18, 0, 239, 309}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.markers[i].room, want[i].room);
        EXPECT_EQ(r.markers[i].loop, want[i].loop);
        EXPECT_EQ(r.markers[i].x, want[i].x);
        EXPECT_EQ(r.markers[i].y, want[i].y);
    }
    // A scan that finds someone takes the button out until scanMarkerEnded runs. Until then scan
    // returns done = false.
    EXPECT_FALSE(s.scanAvailable);
    EXPECT_FALSE(scan(s, scripted).done) << "no scan while the button is out";
    scanMarkerEnded(s);
    EXPECT_TRUE(s.scanAvailable);

    ASSERT_TRUE(switchMap(s, 0));
    const ScanResult none = scan(s, scripted);
    EXPECT_TRUE(none.done);
    EXPECT_EQ(none.found, 0);
    EXPECT_TRUE(s.scanAvailable) << "a scan that finds nobody leaves the button available";
    EXPECT_FALSE(switchMap(s, 0)) << "the map on show";
}

TEST_F(PursuitLogic, OnlyUnmarkedFindsKeepTheButtonOutUntilAMapSwitch) {
    // Map 2 holds opponents in 3, 6, 7, 13, 15, 17, 18, 19; none of them is
    // given a marker when their doors say so; then nothing brings the
    // button back but a map switch.
    ASSERT_TRUE(switchMap(s, 2));
    // Empties map 2, then puts one opponent in room 19, so the single find gets no marker.
    for (int room = 0; room < PURSUIT_GRID_ROOMS; ++room) s.contents[2][room] = 0;
    s.contents[2][19] = 112;   // north door 29 closed, no south: no marker
    const ScanResult r = scan(s, scripted);
    EXPECT_EQ(r.found, 1);
    EXPECT_TRUE(r.markers.empty());
    EXPECT_FALSE(s.scanAvailable);
    ASSERT_TRUE(switchMap(s, 1));
    EXPECT_TRUE(s.scanAvailable);
}

TEST_F(PursuitLogic, ThreeScansAreFreeAndEachLaterOneCostsTwoTurns) {
    // The first three scans cost nothing and each later one adds 2 turns. After 30 scans, 27 paid
    // scans × 2 = 54 turns.
    const int costAfter[] = {0, 0, 0, 2, 4, 6};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(scan(s, scripted).done);
        scanMarkerEnded(s);
        EXPECT_EQ(s.turns, costAfter[i]) << "scan " << i + 1;
    }
    for (int i = 6; i < 30; ++i) {
        ASSERT_TRUE(scan(s, scripted).done);
        scanMarkerEnded(s);
    }
    EXPECT_EQ(s.scans, 30);
    EXPECT_EQ(s.turns, 54);
}

TEST_F(PursuitLogic, ScanCommentsBySpeakerAndScanNumber) {
    // r & 2: Henderson; else r % 4 == 1: Washinton; else Aguila.
    struct Case { int r; int speaker; int lines[4]; } cases[] = {
        {2, HENDERSON, {487, 490, 493, 490}},
        {1, WASHINTON, {486, 489, 492, 492}},
        {4, AGUILA, {485, 488, 491, 491}},
    };
    for (const auto& c : cases) {
        // Each speaker starts from a fresh state, so the scan count restarts. The fourth scan
        // repeats an earlier line, for example Henderson 487, 490, 493, then 490.
        resetPursuit(s);
        for (int n = 0; n < 4; ++n) {
            queued = {c.r};
            const ScanResult r = scan(s, scripted);
            scanMarkerEnded(s);
            EXPECT_EQ(r.speaker, c.speaker);
            EXPECT_EQ(r.line, c.lines[n]) << "scan " << n + 1;
        }
    }
    resetPursuit(s);
    s.agent(WASHINTON).active = 0;
    queued = {1};
    const ScanResult quiet = scan(s, scripted);
    EXPECT_EQ(quiet.speaker, -1) << "a down agent says nothing";
    EXPECT_EQ(quiet.line, 0);
}

// ---------------------------------------------------------------- turns

TEST_F(PursuitLogic, TurnEnds) {
    struct Case {
        const char* name;
        int turns, scans, extraTurn;
        bool hendersonUp, aguilaUp;
        TurnEnd kind;
        int speaker, line;
    } cases[] = {
        {"first turn, no scan", 0, 0, 0, true, true, TurnEnd::Next, HENDERSON, 494},
        {"second turn is quiet", 1, 0, 0, true, true, TurnEnd::Next, -1, 0},
        {"Aguila when Henderson is down", 2, 0, 0, false, true, TurnEnd::Next, AGUILA, 495},
        {"nobody when both are down", 2, 0, 0, false, false, TurnEnd::Next, -1, 0},
        {"no reminder after a scan", 0, 1, 0, true, true, TurnEnd::Next, -1, 0},
        {"sixth turn still plays", 5, 1, 0, true, true, TurnEnd::Next, -1, 0},
        {"time up at the seventh", 6, 1, 0, true, true, TurnEnd::TimeUp, -1, 0},
        {"extra turn: eighth plays", 7, 1, 1, true, true, TurnEnd::Next, -1, 0},
        {"extra turn: time up at the ninth", 8, 1, 1, true, true, TurnEnd::TimeUp, -1, 0},
    };
    // endTurn always adds one turn. Time runs out when a seventh turn ends, or a ninth turn with
    // the extra turn. Only a TimeUp ending sets over.
    for (const Case& c : cases) {
        resetPursuit(s);
        s.turns = c.turns;
        s.scans = c.scans;
        s.extraTurn = c.extraTurn;
        s.agent(HENDERSON).active = c.hendersonUp;
        s.agent(AGUILA).active = c.aguilaUp;
        const TurnOutcome t = endTurn(s, flags());
        EXPECT_EQ(t.kind, c.kind) << c.name;
        EXPECT_EQ(t.speaker, c.speaker) << c.name;
        EXPECT_EQ(t.line, c.line) << c.name;
        EXPECT_EQ(s.turns, c.turns + 1) << c.name;
        EXPECT_EQ(s.over, c.kind == TurnEnd::TimeUp) << c.name;
    }
    // No plain turn end marks the pursuit as caught.
    EXPECT_FALSE(flags().test(FLAG_PURSUIT_CAUGHT));
}

TEST_F(PursuitLogic, TheTurnEndOfAFinishedPuzzleClosesItCaughtUnlessEveryoneIsDown) {
    // Once the puzzle is over, the turn end closes it and adds no turn. It marks caught with 3
    // agents down but not when all 4 are down.
    s.over = 1;
    s.agentsDown = 3;
    EXPECT_EQ(endTurn(s, flags()).kind, TurnEnd::Close);
    EXPECT_TRUE(flags().test(FLAG_PURSUIT_CAUGHT));
    flags().clear(FLAG_PURSUIT_CAUGHT);
    s.agentsDown = 4;
    EXPECT_EQ(endTurn(s, flags()).kind, TurnEnd::Close);
    EXPECT_FALSE(flags().test(FLAG_PURSUIT_CAUGHT));
    EXPECT_EQ(s.turns, 0);
    // timeUp writes the time-up flag that the entry room reads later.
    timeUp(s, flags());
    EXPECT_TRUE(flags().test(FLAG_PURSUIT_TIME_UP));
}

// ---------------------------------------------------------------- fights

TEST_F(PursuitLogic, Fights) {
    // Only bit 3 of a draw decides a hit, so 8 | 7 counts as a hit and 7 alone as a miss.
    constexpr int HIT = 8, MISS = 0;   // bit 3 of the draw: the agent is hit
    struct Case {
        const char* name;
        int32_t content;
        int32_t health;
        std::deque<int> draws;
        FightResult result;
        int32_t contentAfter;     // of the room fought in
        int32_t groupMateAfter;   // of room 18, same group as 14 on map 1? (see below)
        int32_t healthAfter;
    } cases[] = {
        {"three exchanges won", 112, 6, {MISS, HIT, MISS, MISS}, FightResult::Won, 140, 140, 5},
        {"lost with two left writes 121", 112, 2, {MISS, HIT, HIT}, FightResult::Lost, 121, 0, 0},
        {"lost at once writes 122", 122, 1, {HIT}, FightResult::Lost, 122, 0, 0},
        {"bit 3 alone counts", 110, 6, {HIT | 7, 7}, FightResult::Won, 140, 140, 5},
        {"the wanted man stays when beaten", 125, 6, {}, FightResult::Won, 125, 0, 6},
        {"the wanted man stays when he wins", 125, 1, {HIT}, FightResult::Lost, 125, 0, 0},
        {"the fighter stays when he wins", 126, 1, {HIT}, FightResult::Lost, 126, 0, 0},
        {"the fighter beaten clears his group", 126, 6, {}, FightResult::Won, 140, 140, 6},
        // The grenade takes 5 at a time: an agent it left below 0 is down
        // and cannot fight on until the room is beaten.
        {"an agent below 0 health loses at once", 110, -4, {}, FightResult::Lost, 120, 0, -4},
        {"an agent at 0 health loses at once", 126, 0, {}, FightResult::Lost, 126, 0, 0},
        {"nothing becomes searched", 0, 6, {}, FightResult::None, 140, 0, 6},
        {"a grenaded room becomes searched", 123, 6, {}, FightResult::None, 140, 0, 6},
        {"things are left alone", 129, 6, {}, FightResult::None, 129, 0, 6},
        {"the empty room is left alone", 124, 6, {}, FightResult::None, 124, 0, 6},
    };
    // Map 2: rooms 12 and 16 form one group; the fight is in 12.
    for (const Case& c : cases) {
        // Map 2: rooms 12 and 16 form one group. 16 is zeroed each time, so its value afterwards
        // shows only what the fight wrote into the group.
        resetPursuit(s);
        s.contents[2][12] = c.content;
        s.contents[2][16] = 0;
        AgentWords& a = place(SCHIFF, 12, 2);
        a.health = c.health;
        queued = c.draws;
        // A won fight against an ordinary opponent makes the room and its group 140, and each hit
        // costs 1 health. An agent at or below 0 loses at once. Non-opponent contents are searched
        // or left without a fight.
        EXPECT_EQ(searchRoom(s, a, 2, 12, scripted), c.result) << c.name;
        EXPECT_EQ(s.contents[2][12], c.contentAfter) << c.name;
        EXPECT_EQ(s.contents[2][16], c.groupMateAfter) << c.name;
        EXPECT_EQ(a.health, c.healthAfter) << c.name;
        // fighting and busy[2][12] are set exactly when a fight took place.
        const bool fought = c.result != FightResult::None;
        EXPECT_EQ(a.fighting, fought) << c.name;
        EXPECT_EQ(s.busy[2][12], fought) << c.name;
    }
}

TEST_F(PursuitLogic, ArrivingCommentsOnNewGroupsAndLearnsWhatItSearched) {
    // Map 1, Washinton from corridor 9 into 13 (a thing; group 13 with 17).
    AgentWords& a = place(WASHINTON, 9, 1);
    a.nextRoom = 13;
    Arrival in = arrive(s, a, 9, scripted);
    EXPECT_EQ(a.room, 13);
    EXPECT_EQ(in.roomLine, 424 + (128 - 127));
    EXPECT_FALSE(in.fought);
    EXPECT_EQ(a.knowledge[1][13], KNOWN);
    EXPECT_EQ(a.knowledge[1][17], KNOWN);
    EXPECT_NE(a.knowledge[1][12], KNOWN);
    // Into 17, the same group: no comment.
    a.nextRoom = 17;
    in = arrive(s, a, 13, scripted);
    EXPECT_EQ(in.roomLine, 0);
    // Into 12 from 13 after coming back: a new group.
    a.nextRoom = 13;
    // 13 belongs to the group already learned, so returning there says nothing. Room 12 is a new
    // group with content 129, giving 426.
    EXPECT_EQ(arrive(s, a, 17, scripted).roomLine, 0);
    a.nextRoom = 12;
    EXPECT_EQ(arrive(s, a, 13, scripted).roomLine, 424 + (129 - 127));

    // A lost fight puts the agent down.
    AgentWords& h = place(HENDERSON, 10, 1);
    h.health = 1;
    h.nextRoom = 14;   // 120: one exchange
    queued = {8};
    in = arrive(s, h, 10, scripted);
    // Losing the fight makes the agent inactive, and the room is not learned.
    EXPECT_TRUE(in.fought);
    EXPECT_EQ(in.result, FightResult::Lost);
    EXPECT_FALSE(h.active);
    EXPECT_NE(h.knowledge[1][14], KNOWN);
}

TEST_F(PursuitLogic, TheExtraTurnRoomIsMentionedOnceAVisitAndNotOnceWon) {
    AgentWords& a = place(AGUILA, 2, 0);
    EXPECT_EQ(roomLine(s, a, CONTENT_EXTRA_TURN), 444);
    EXPECT_TRUE(s.extraTurnLineSaid);
    EXPECT_EQ(roomLine(s, s.agent(HENDERSON), CONTENT_EXTRA_TURN), 0) << "while it is said";
    s.extraTurnLineSaid = 0;
    s.extraTurn = 1;
    EXPECT_EQ(roomLine(s, a, CONTENT_EXTRA_TURN), 0) << "once won";
    const struct { int type; int32_t content; int line; } lines[] = {
        {HENDERSON, 0, 409}, {SCHIFF, 123, 420}, {WASHINTON, 126, 423}, {AGUILA, 132, 440},
        {HENDERSON, 133, 410}, {SCHIFF, 151, 419}, {AGUILA, 141, 0}, {HENDERSON, 112, 0},
    };
    // Each pair is an agent type and a content, mapped to that agent's line. Some contents, such
    // as 141 and 112 here, give no line.
    for (const auto& l : lines) EXPECT_EQ(roomLine(s, s.agent(l.type), l.content), l.line) << l.type << "/" << l.content;
}

TEST_F(PursuitLogic, FightAndDownLinesTakeTurns) {
    // Schiff's fight lines rotate 704, 705, 706 and back to 704. Aguila's rotation runs separately
    // and is not advanced by Schiff's calls.
    EXPECT_EQ(fightLine(SCHIFF), 704);
    EXPECT_EQ(fightLine(SCHIFF), 705);
    EXPECT_EQ(fightLine(AGUILA), 710);
    EXPECT_EQ(fightLine(SCHIFF), 706);
    EXPECT_EQ(fightLine(SCHIFF), 704);
    // The down lines share one toggle across agents. Once breachResultA is set, no down line is
    // given.
    EXPECT_EQ(downLine(s, HENDERSON), 478);
    EXPECT_EQ(downLine(s, WASHINTON), 481) << "one toggle for all";
    EXPECT_EQ(downLine(s, AGUILA), 484);
    s.breachResultA = 1;
    EXPECT_EQ(downLine(s, AGUILA), 0) << "no down line once a breach ended it";
}

// ---------------------------------------------------------------- specials

TEST_F(PursuitLogic, HendersonListensThroughAnythingButAClosedDoor) {
    // Map 1: from 10 east to 11 (door 17 closed), south to 14 (door 21 open,
    // 120), north to 6 (door 12 wall, 131), west to 9 (door 16 closed).
    place(HENDERSON, 10, 1);
    const struct { int next; int32_t content; int line; } cases[] = {
        {14, 120, 453}, {14, 111, 454}, {14, 102, 455}, {14, 125, 452}, {14, 127, 457}, {14, 133, 463},
        {14, 141, 456}, {6, 131, 461}, {11, 120, 0}, {9, 125, 0}, {18, 125, 0},
    };
    for (const auto& c : cases) {
        s.contents[1][c.next] = c.content;
        const SpecialOutcome o = special(s, s.agent(HENDERSON), c.next, flags());
        EXPECT_TRUE(o.acted);
        EXPECT_EQ(o.line, c.line) << "room " << c.next << " holding " << c.content;
    }
}

TEST_F(PursuitLogic, SchiffBreachesWallsOnlyAndRunsOutOfCharges) {
    AgentWords& a = place(SCHIFF, 10, 1);   // north of 10 is a wall (door 12) into 6
    // A breach needs a wall. It turns door 12 into DOOR_BREACH, uses one charge and records the
    // target room. The marker sits at (270, 201) on the side shared by rooms 10 and 6.
    SpecialOutcome o = special(s, a, 6, flags());
    EXPECT_TRUE(o.acted);
    EXPECT_EQ(o.line, 467);
    EXPECT_TRUE(o.breach);
    EXPECT_EQ(std::make_pair(o.markerX, o.markerY), std::make_pair(270, 201));
    EXPECT_EQ(s.doors[1][12], DOOR_BREACH);
    EXPECT_EQ(a.charges, 9);
    EXPECT_EQ(a.breachRoom, 6);
    EXPECT_FALSE(special(s, a, 14, flags()).acted) << "no wall towards 14: refused";
    a.breachRoom = UNSET;
    a.breaching = 1;
    // A breach in progress refuses with 471. With no charges, the first refusal is 472 and the
    // next is 471, and the closed door 16 stays closed.
    EXPECT_EQ(special(s, a, 9, flags()).line, 471) << "a breach in progress";
    a.breaching = 0;
    a.charges = 0;
    EXPECT_EQ(special(s, a, 9, flags()).line, 472);
    EXPECT_EQ(special(s, a, 9, flags()).line, 471);
    EXPECT_EQ(s.doors[1][16], DOOR_CLOSED);
}

TEST_F(PursuitLogic, BreachesIntoTheWantedMansRoomOrATrapEndThePuzzle) {
    struct Case {
        int type, map, from, next;
        int32_t content;
        int line;
        int32_t resultA, resultB;
        bool trapFlag;
    } cases[] = {
        // Map 2: 1 to 2 through door 1 (wall); 2 holds the wanted man.
        {SCHIFF, 2, 1, 2, 125, 508, 1, 0, false},
        {SCHIFF, 2, 1, 2, 151, 546, 10, 0, true},
        // Map 0: 8 to 9 through door 15 (open).
        {WASHINTON, 0, 8, 9, 125, 509, 0, 1, false},
        {WASHINTON, 0, 8, 9, 151, 546, 0, 10, true},
    };
    // A breach or grenade into the wanted man's room (125) ends the puzzle with result 1. A breach
    // into the trap room (151) does so with 10 and sets the trap flag. Schiff writes result A and
    // Washinton writes result B. Each uses one charge and none marks caught.
    for (const Case& c : cases) {
        resetPursuit(s);
        flags().clear(FLAG_PURSUIT_TRAP);
        s.currentMap = c.map;
        s.contents[c.map][c.next] = c.content;
        AgentWords& a = place(c.type, c.from);
        const SpecialOutcome o = special(s, a, c.next, flags());
        EXPECT_TRUE(o.ending);
        EXPECT_EQ(o.line, c.line);
        EXPECT_TRUE(s.over);
        EXPECT_EQ(s.breachResultA, c.resultA);
        EXPECT_EQ(s.breachResultB, c.resultB);
        EXPECT_EQ(static_cast<bool>(flags().test(FLAG_PURSUIT_TRAP)), c.trapFlag);
        EXPECT_EQ(a.charges, 9);
        EXPECT_FALSE(flags().test(FLAG_PURSUIT_CAUGHT));
    }
}

TEST_F(PursuitLogic, WashintonsGrenadeHurtsTheOthersInTheRoomAndClearsItsGroup) {
    // Map 0: from 8 into 9 (door 15 open); 9 is trapped-free here: 0, and
    // its group (5) is 5, 6, 9, 10, 13, 14.
    s.currentMap = 0;
    // Empties room 9's group, so the grenade finds no opponent.
    for (int r : {5, 6, 9, 10, 13, 14}) s.contents[0][r] = 0;
    AgentWords& w = place(WASHINTON, 8);
    place(HENDERSON, 9);
    place(AGUILA, 9, 1);   // the same room on another map
    place(SCHIFF, 9);
    // The grenade leaves the other agents in room 9 on the same map at health 1. Aguila, standing
    // in room 9 on map 1, is untouched. Every room of the group becomes CONTENT_GRENADED.
    const SpecialOutcome o = special(s, w, 9, flags());
    EXPECT_EQ(o.line, 465);
    EXPECT_EQ(w.charges, 9);
    EXPECT_EQ(s.agent(HENDERSON).health, 1);
    EXPECT_EQ(s.agent(SCHIFF).health, 1);
    EXPECT_EQ(s.agent(AGUILA).health, START_HEALTH);
    for (int r : {5, 6, 9, 10, 13, 14}) EXPECT_EQ(s.contents[0][r], CONTENT_GRENADED) << r;
    EXPECT_EQ(special(s, w, 9, flags()).line, 464);

    // Never into the extra-turn room's content; a wall or a far room refuses.
    s.contents[0][4] = CONTENT_EXTRA_TURN;
    // The grenade goes through the open door 10 and gives its usual line, but the extra-turn
    // content survives.
    EXPECT_EQ(special(s, w, 4, flags()).line, 465);   // door 10 open
    EXPECT_EQ(s.contents[0][4], CONTENT_EXTRA_TURN);
    s.doors[0][19] = DOOR_WALL;
    EXPECT_FALSE(special(s, w, 12, flags()).acted);
    EXPECT_FALSE(special(s, w, 15, flags()).acted);
    // The no-charge lines share the grenade lines' toggle (three thrown: odd).
    w.charges = 0;
    // The no-charge lines share the grenade lines' toggle. After three throws they alternate 473,
    // then 474.
    EXPECT_EQ(special(s, w, 9, flags()).line, 473);
    EXPECT_EQ(special(s, w, 9, flags()).line, 474);
}

TEST_F(PursuitLogic, AguilaChecksHerRoomAndWinsTheExtraTurnOnce) {
    s.currentMap = 0;
    AgentWords& a = place(AGUILA, 3);   // 150 on map 0
    // Aguila checking a room that is not a neighbour, or one behind a wall, gives 476. Her own
    // room (150) wins the extra turn once, and checking it again gives 476. A neighbour behind a
    // closed door gives 475.
    EXPECT_EQ(special(s, a, 0, flags()).line, 476) << "not a neighbour";
    EXPECT_EQ(special(s, a, 2, flags()).line, 476) << "a wall between (door 2)";
    EXPECT_EQ(special(s, a, 3, flags()).line, LINE_EXTRA_TURN_WON);
    EXPECT_TRUE(s.extraTurn);
    EXPECT_EQ(special(s, a, 3, flags()).line, 476);
    EXPECT_EQ(special(s, a, 7, flags()).line, 475) << "door 6 closed but passable";
}

// ---------------------------------------------------------------- monitor

TEST_F(PursuitLogic, MonitorPutsAnAgentDownOnceItIsQuietAndShowsItsState) {
    struct Case {
        const char* name;
        int32_t health, active, speaking, fighting;
        bool wentDown;
        int view;
    } cases[] = {
        {"well", 6, 1, 0, 0, false, 616},
        {"weak", 3, 1, 0, 0, false, 617},
        {"fighting", 3, 1, 0, 1, false, 613},
        {"hurt to 0 but still speaking", 0, 1, 1, 0, false, 617},
        {"hurt to 0 while fighting", 0, 1, 0, 1, false, 613},
        {"hurt to 0 and quiet", 0, 1, 0, 0, true, 614},
        {"below 0 and quiet", -4, 1, 0, 0, true, 614},
        {"already down", 0, 0, 0, 0, false, 614},
        {"down and saying its down line", 0, 0, 1, 0, false, 617},
    };
    // Fighting (613) outranks speaking (617), which outranks the other views. Otherwise the view
    // follows health and whether the agent is down. An active agent at or below 0 health goes down
    // only when neither speaking nor fighting, which adds one to agentsDown.
    for (const Case& c : cases) {
        resetPursuit(s);
        AgentWords& a = s.agent(SCHIFF);
        a.health = c.health;
        a.active = c.active;
        a.speaking = c.speaking;
        a.fighting = c.fighting;
        const MonitorStep m = monitorStep(s, a);
        EXPECT_EQ(m.wentDown, c.wentDown) << c.name;
        EXPECT_EQ(m.view, c.view) << c.name;
        EXPECT_EQ(s.agentsDown, c.wentDown ? 1 : 0) << c.name;
    }
}

// ---------------------------------------------------------------- entry room and words

TEST_F(PursuitLogic, TheEntryRoomReadsTheOutcomeByPrecedence) {
    struct Case { bool caught, trap, time; bool wantCaught; int reason; } cases[] = {
        {true, true, true, true, 0}, {true, false, false, true, 0}, {false, true, true, false, 2},
        {false, false, true, false, 1}, {false, false, false, false, 4},
    };
    // Caught outranks everything. Trap (reason 2) outranks time up (1), and no flag gives 4. The
    // reason is only checked when the pursuit is not caught.
    for (const auto& c : cases) {
        for (int f : {FLAG_PURSUIT_CAUGHT, FLAG_PURSUIT_TRAP, FLAG_PURSUIT_TIME_UP}) flags().clear(f);
        if (c.caught) flags().set(FLAG_PURSUIT_CAUGHT);
        if (c.trap) flags().set(FLAG_PURSUIT_TRAP);
        if (c.time) flags().set(FLAG_PURSUIT_TIME_UP);
        const EntryOutcome o = entryOutcome(flags());
        EXPECT_EQ(o.caught, c.wantCaught);
        if (!c.wantCaught) {
            EXPECT_EQ(o.gameOverReason, c.reason);
        }
    }
}

TEST_F(PursuitLogic, WordsByName) {
    // pursuitWord resolves a plain field name, or "Agent.field", to a pointer into s along with
    // its upper bound. The word written through the pointer shows up in s.turns.
    PursuitWord w = pursuitWord(s, "turns");
    ASSERT_NE(w.word, nullptr);
    *w.word = 5;
    EXPECT_EQ(s.turns, 5);
    w = pursuitWord(s, "Washinton.health");
    ASSERT_NE(w.word, nullptr);
    EXPECT_EQ(w.word, &s.agent(WASHINTON).health);
    EXPECT_EQ(w.high, START_HEALTH);
    for (const std::string& name : pursuitWordNames()) EXPECT_NE(pursuitWord(s, name.c_str()).word, nullptr) << name;
    // Empty names, a bare agent, a trailing dot, a partial or misspelt agent, and an unknown field
    // all give a null word.
    for (const char* bad : {"", "Henderson", "Henderson.", "Hender.health", "Washington.health", "nope", "Aguila.nope"})
        EXPECT_EQ(pursuitWord(s, bad).word, nullptr) << bad;
}

} // namespace
} // namespace action
