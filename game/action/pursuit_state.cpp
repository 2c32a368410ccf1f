/*
 * Runs the rules of a room-by-room pursuit puzzle: routes through doors, scans, turn counting,
 * room searches and fights, each agent type's special action, monitor views and a name-to-field
 * lookup. resetPursuit must run first, since it copies every board map's door and content cells
 * into PursuitState; the other functions read and change those copies and the per-agent
 * AgentWords. Arriving in a room goes enterRoom, which picks a spoken line, then meetRoom, which
 * fights and marks knowledge; arrive calls them in that order. Speech is returned as line numbers,
 * and outcomes reach other code through Flag bits set by endTurn, timeUp and breaches.
 */
#include "game/action/pursuit_state.h"

#include <cstring>
#include <string>

#include "game/framework/story/flags.h"

namespace action {

// Alternation counters for fight and special lines; they live outside PursuitState, so
// resetPursuit leaves their position unchanged.
PursuitToggles pursuitToggles;

namespace {

// Indexed by agent type; agentName returns these and pursuitWord matches the part before the dot
// against them.
constexpr const char* kAgentNames[AGENT_TYPES] = {"Henderson", "Schiff", "Washinton", "Aguila"};

// Directions findRoute tries, per route order.
constexpr int kRouteDirections[6][SIDES] = {
    {WEST, SOUTH, EAST, NORTH}, {WEST, NORTH, EAST, SOUTH}, {EAST, SOUTH, WEST, NORTH},
    {EAST, NORTH, WEST, SOUTH}, {SOUTH, EAST, WEST, NORTH}, {NORTH, EAST, WEST, SOUTH},
};

// Room lines: each agent's block of eleven starts at 401 + 11 * type.
constexpr int kRoomLineFirst = 401;
// Offsets below are added to the block start, e.g. type 2 starts at 401 + 22 = 423 and its trap
// line is 423 + 7 = 430.
constexpr int kRoomLineBlock = 11;
constexpr int kRoomLineFighter = 0;       // content 126
constexpr int kRoomLineThings = 1;        // 127-132
constexpr int kRoomLineTrap = 7;          // 151
constexpr int kRoomLineNewGroup = 8;      // 0 or 123
constexpr int kRoomLineLastThing = 9;     // 133
constexpr int kRoomLineExtraTurn = 10;    // 150

constexpr int kFightLineFirst = 701;
// For type 1 downLine gives 480 or 479, depending on the toggle.
constexpr int kDownLineFirst = 478;       // + 2 * type; the other is one below

// Henderson's listening.
constexpr int kListenWanted = 452;
// Picked by the units digit, so 100, 110 and 120 give 453 and x2 values give 455.
constexpr int kListenOpponentFirst = 453;   // x0, x1, x2 of 100, 110, 120
constexpr int kListenNothing = 456;
constexpr int kListenThingFirst = 457;      // 127-133

// Each two-entry pair is indexed by nextOf on a toggle, so repeated calls alternate between the
// two lines.
constexpr int kSchiffNoCharge[2] = {472, 471};
constexpr int kSchiffBreach[2] = {467, 466};
constexpr int kWashintonNoCharge[2] = {474, 473};
constexpr int kWashintonGrenade[2] = {465, 464};
constexpr int kAguilaCheck[2] = {476, 475};
constexpr int kAguilaNothingThere = 476;
constexpr int32_t kGrenadeHurt = 5;

// Scan comments after the first, second, third and later scans, for
// Henderson, Washinton and Aguila.
constexpr int kScanLines[4][3] = {{487, 486, 485}, {490, 489, 488}, {493, 492, 491}, {490, 492, 491}};
// Markers with a closed south door are also drawn 14 right of the room's x instead of 10.
constexpr int kScanMarkerWithDoor = 1;     // a closed south door
constexpr int kScanMarkerOpen = 0;

// Returns the low bit and stores its opposite, so calls give 0, 1, 0, ...; a stored 5 returns 1
// and becomes 0.
int nextOf(int32_t& toggle) {
    const int which = toggle & 1;
    toggle = which ^ 1;
    return which;
}

// Every room on the map sharing the room's group becomes KNOWN, not only the room itself; map and
// room are not checked here.
void markGroupKnown(AgentWords& a, int map, int room) {
    const auto& groups = boardMaps[static_cast<size_t>(map)].group;
    for (int r = 0; r < PURSUIT_ROOMS; ++r)
        if (groups[static_cast<size_t>(r)] == groups[static_cast<size_t>(room)]) a.knowledge[map][r] = KNOWN;
}

const BoardRect& rectOf(int room) { return boardRooms[static_cast<size_t>(room)].rect; }

// The middle of a side of a room.
void sideMiddle(int room, int side, int& x, int& y) {
    const BoardRect& r = rectOf(room);
    switch (side) {
    case NORTH: x = r.centreX(); y = r.y; break;
    case EAST: x = r.right(); y = r.centreY(); break;
    case SOUTH: x = r.centreX(); y = r.bottom(); break;
    default: x = r.x; y = r.centreY(); break;
    }
}

} // namespace

// Returns an empty string for an out-of-range type.
const char* agentName(int type) { return type >= 0 && type < AGENT_TYPES ? kAgentNames[type] : ""; }

// The memcpy sizes come from the destination arrays, so each board's door and content arrays must
// hold at least that many cells. Only Schiff and Washinton start with charges.
void resetPursuit(PursuitState& s) {
    s = PursuitState{};
    for (int m = 0; m < PURSUIT_MAPS; ++m) {
        const BoardMap& board = boardMaps[static_cast<size_t>(m)];
        std::memcpy(s.doors[m], board.doors.data(), sizeof s.doors[m]);
        std::memcpy(s.contents[m], board.contents.data(), sizeof s.contents[m]);
    }
    for (int t = 0; t < AGENT_TYPES; ++t) {
        AgentWords& a = s.agent(t);
        a = AgentWords{};
        a.type = t;
        a.charges = (t == SCHIFF || t == WASHINTON) ? START_CHARGES : 0;
    }
}

// Forwards to the const overload so both share its checks; the const_cast only removes const that
// was added here.
int32_t* doorCell(PursuitState& s, int map, int room, int side) {
    return const_cast<int32_t*>(doorCell(static_cast<const PursuitState&>(s), map, room, side));
}

// Null for a bad map, room or side, or when the room's door index on that side is negative or past
// PURSUIT_DOORS.
const int32_t* doorCell(const PursuitState& s, int map, int room, int side) {
    if (!validMap(map) || !validRoom(room) || side < 0 || side >= SIDES) return nullptr;
    const int door = boardRooms[static_cast<size_t>(room)].door[static_cast<size_t>(side)];
    if (door < 0 || door >= PURSUIT_DOORS) return nullptr;
    return &s.doors[map][door];
}

// Gives the first side whose neighbour is to, or -1 when the rooms are not neighbours or either is
// invalid.
int sideTowards(int from, int to) {
    if (!validRoom(from) || !validRoom(to)) return -1;
    for (int side = 0; side < SIDES; ++side)
        if (boardRooms[static_cast<size_t>(from)].neighbour[static_cast<size_t>(side)] == to) return side;
    return -1;
}

// Writes value into every room of the map that shares the room's group.
void setGroup(PursuitState& s, int map, int room, int32_t value) {
    if (!validMap(map) || !validRoom(room)) return;
    const auto& groups = boardMaps[static_cast<size_t>(map)].group;
    for (int r = 0; r < PURSUIT_ROOMS; ++r)
        if (groups[static_cast<size_t>(r)] == groups[static_cast<size_t>(room)]) s.contents[map][r] = value;
}

// ---------------------------------------------------------------- routes

int routeOrder(int agentX, int agentY, int targetRoom) {
    // Chooses findRoute's direction order from the agent's position relative to the target room:
    // east of it gives 0 or 1, west 2 or 3, otherwise 4 or 5, with the even value when the agent
    // is above the room's top. An agent to the east and level with the room gets 1, trying WEST
    // first.
    if (!validRoom(targetRoom)) return 0;
    const BoardRect& r = rectOf(targetRoom);
    const bool above = agentY < r.y;
    if (agentX > r.right()) return above ? 0 : 1;
    if (agentX < r.x) return above ? 2 : 3;
    return above ? 4 : 5;
}

// Walks greedily from from, each step taking the first direction in the order that has a
// neighbour, is not the room just left, is still open and is not a wall. The route lists rooms
// after from and ends with to; from == to succeeds with an empty route. It fails when from has no
// usable exit or the route would pass ROUTE_LIMIT.
bool findRoute(const PursuitState& s, int map, int from, int to, int order, Route& out) {
    out = Route{};
    if (!validMap(map) || !validRoom(from) || !validRoom(to) || order < 0 || order > 5) return false;
    if (from == to) return true;
    // The search's own copy of the sides: an edge that led into a dead end
    // or back into the route is taken out and the search starts again, so
    // it ends after at most one restart per edge.
    bool open[PURSUIT_ROOMS][SIDES];
    for (int r = 0; r < PURSUIT_ROOMS; ++r)
        for (int side = 0; side < SIDES; ++side) open[r][side] = doorCell(s, map, r, side) != nullptr;
    const int* directions = kRouteDirections[order];

    for (;;) {
        out.length = 0;
        // lastFrom and lastSide remember the edge into current, so a dead end can close exactly
        // that edge.
        int current = from, previous = -1, lastFrom = -1, lastSide = -1;
        bool restart = false;
        while (!restart) {
            int side = -1, next = NO_ROOM;
            for (int i = 0; i < SIDES; ++i) {
                const int d = directions[i];
                const int neighbour = boardRooms[static_cast<size_t>(current)].neighbour[static_cast<size_t>(d)];
                if (neighbour == NO_ROOM || neighbour == previous || !open[current][d]) continue;
                if (*doorCell(s, map, current, d) == DOOR_WALL) continue;
                side = d;
                next = neighbour;
                break;
            }
            // No exit at from itself means no route; otherwise the edge into this dead end is
            // closed and the walk restarts from from.
            if (side < 0) {
                if (out.length == 0) return false;
                open[lastFrom][lastSide] = false;
                restart = true;
                continue;
            }
            // Checked before appending, so a route of exactly ROUTE_LIMIT rooms can still end at
            // to.
            if (out.length >= ROUTE_LIMIT) {
                out = Route{};
                return false;
            }
            // A step back to from or to a room already on the route closes that edge; the appended
            // room is discarded when the restart resets length.
            bool seen = next == from;
            for (int i = 0; i < out.length && !seen; ++i) seen = out.rooms[static_cast<size_t>(i)] == next;
            out.rooms[static_cast<size_t>(out.length++)] = static_cast<int8_t>(next);
            if (seen) {
                open[current][side] = false;
                restart = true;
                continue;
            }
            if (next == to) return true;
            previous = current;
            lastFrom = current;
            lastSide = side;
            current = next;
        }
    }
}

// The side facing the agent is chosen with east and west tested first, so an agent diagonal to the
// room uses the east or west side. The agent's room must be the neighbour on that side, and the
// point returned is the middle of that side.
CrossPoint doorPoint(const PursuitState& s, int map, int room, int agentRoom, int agentX, int agentY) {
    CrossPoint p;
    if (!validMap(map) || !validRoom(room) || !validRoom(agentRoom)) return p;
    const BoardRect& r = rectOf(room);
    int side;
    if (agentX > r.right()) side = EAST;
    else if (agentX < r.x) side = WEST;
    else if (agentY < r.y) side = NORTH;
    else if (agentY > r.bottom()) side = SOUTH;
    else return p;
    if (boardRooms[static_cast<size_t>(room)].neighbour[static_cast<size_t>(side)] != agentRoom) return p;
    // A side without a door cell counts as open.
    const int32_t* cell = doorCell(s, map, room, side);
    if (cell && *cell == DOOR_WALL) return p;
    p.ok = true;
    p.side = side;
    sideMiddle(room, side, p.x, p.y);
    return p;
}

// ---------------------------------------------------------------- scan

ScanResult scan(PursuitState& s, PursuitRandom random) {
    // scanAvailable is cleared only when an opponent is found; scanMarkerEnded sets it again. A
    // room gets a marker when its south door is closed (loop 1), or when neither door blocks:
    // south present and north present and not closed, or no south door and north absent or not
    // closed (loop 0).
    ScanResult out;
    if (!s.scanAvailable) return out;
    out.done = true;
    const int map = s.currentMap;
    for (int room = 0; room < PURSUIT_GRID_ROOMS; ++room) {
        const int32_t content = s.contents[map][room];
        if (content < 1 || content > CONTENT_OPPONENT_LAST) continue;
        ++out.found;
        s.scanAvailable = 0;
        const int32_t* south = doorCell(s, map, room, SOUTH);
        const int32_t* north = doorCell(s, map, room, NORTH);
        int loop;
        if (south && *south == DOOR_CLOSED) loop = kScanMarkerWithDoor;
        else if (south && (!north || *north == DOOR_CLOSED)) continue;   // no marker for this room
        else if (!south && north && *north == DOOR_CLOSED) continue;
        else loop = kScanMarkerOpen;
        const BoardRect& r = rectOf(room);
        out.markers.push_back({room, loop, r.x + (loop == kScanMarkerWithDoor ? 14 : 10), r.y + 12});
    }
    // Scans are counted even when nothing is found; each scan after FREE_SCANS adds SCAN_COST
    // turns.
    ++s.scans;
    if (s.scans > FREE_SCANS) s.turns += SCAN_COST;

    // Without a random source r is 0 and Aguila speaks. r = 6 picks Henderson, r = 5 Washinton, r
    // = 4 Aguila.
    const int r = random ? random() : 0;
    int who;   // 0 Henderson, 1 Washinton, 2 Aguila
    if (r & 2) who = 0;
    else if (r % 4 == 1) who = 1;
    else who = 2;
    constexpr int kSpeakers[3] = {HENDERSON, WASHINTON, AGUILA};
    // scans is at least 1 here, so rows 0 to 2 follow the first three scans and row 3 all later
    // ones.
    const int row = s.scans < 4 ? s.scans - 1 : 3;
    // An inactive speaker leaves the result without a line.
    if (s.agent(kSpeakers[who]).active) {
        out.speaker = kSpeakers[who];
        out.line = kScanLines[row][who];
    }
    return out;
}

void scanMarkerEnded(PursuitState& s) { s.scanAvailable = 1; }

// An invalid or unchanged map returns false and changes nothing.
bool switchMap(PursuitState& s, int map) {
    if (!validMap(map) || map == s.currentMap) return false;
    s.mapSwitched = 1;
    s.currentMap = map;
    s.scanAvailable = 1;
    return true;
}

// ---------------------------------------------------------------- turns

TurnOutcome endTurn(PursuitState& s, Flag& flags) {
    // Once over is set, each call closes and sets the caught flag unless every agent is down.
    // Otherwise the turn counts, and time runs out past TURN_LIMIT without the extra turn or past
    // TURN_LIMIT_EXTRA even with it. Before any scan, odd turns give a reminder line.
    TurnOutcome out;
    if (s.over) {
        out.kind = TurnEnd::Close;
        if (s.agentsDown < AGENT_TYPES) flags.set(FLAG_PURSUIT_CAUGHT);
        return out;
    }
    ++s.turns;
    if ((s.turns > TURN_LIMIT && !s.extraTurn) || s.turns > TURN_LIMIT_EXTRA) {
        out.kind = TurnEnd::TimeUp;
        s.over = 1;
        s.speaking = 1;
        return out;
    }
    if (s.scans == 0 && (s.turns & 1)) {
        if (s.agent(HENDERSON).active) {
            out.speaker = HENDERSON;
            out.line = LINE_NO_SCAN_HENDERSON;
        } else if (s.agent(AGUILA).active) {
            out.speaker = AGUILA;
            out.line = LINE_NO_SCAN_AGUILA;
        }
    }
    return out;
}

// Only sets the time-up flag; the state is not read.
void timeUp(PursuitState&, Flag& flags) { flags.set(FLAG_PURSUIT_TIME_UP); }

// ---------------------------------------------------------------- rooms

FightResult searchRoom(PursuitState& s, AgentWords& a, int map, int room, PursuitRandom random) {
    // Nothing or grenaded rooms become searched with no fight; values below 1, CONTENT_EMPTY and
    // things are left as they are. A fight needs content % 10 + 1 rounds; each random value with
    // bit 8 set costs the agent one health instead. Without a random source the agent never loses
    // health.
    if (!validMap(map) || !validRoom(room)) return FightResult::None;
    int32_t& content = s.contents[map][room];
    if (content == CONTENT_NOTHING || content == CONTENT_GRENADED) {
        content = CONTENT_SEARCHED;
        return FightResult::None;
    }
    if (content < 1 || content == CONTENT_EMPTY || content >= CONTENT_THING_FIRST) return FightResult::None;
    // 1-122, the wanted man or the fighter who stays.
    s.busy[map][room] = 1;
    a.fighting = 1;
    int left = content % 10 + 1;
    while (left > 0 && a.health > 0) {
        const int r = random ? random() : 0;
        if (r & 8) --a.health;
        else --left;
    }
    // On a loss opponent content becomes rounds left + 119, so 2 rounds left gives 121, and 121 %
    // 10 + 1 asks the next fight for exactly those 2 rounds.
    if (a.health <= 0 && left > 0) {
        if (content != CONTENT_WANTED && content != CONTENT_FIGHTER) content = left + 119;
        return FightResult::Lost;
    }
    // A win clears the whole group, but the wanted man's room keeps its content.
    if (content != CONTENT_WANTED) setGroup(s, map, room, CONTENT_SEARCHED);
    return FightResult::Won;
}

// meetRoom reads this before searchRoom changes the content, to report whether a fight happened.
bool fightsIn(int32_t content) {
    return (content >= 1 && content <= CONTENT_OPPONENT_LAST) || content == CONTENT_WANTED || content == CONTENT_FIGHTER;
}

// Moves the agent into a.nextRoom; a line is returned only when the room is not yet KNOWN and lies
// in a different group from fromRoom, or fromRoom is invalid.
int enterRoom(PursuitState& s, AgentWords& a, int fromRoom) {
    const int map = a.map;
    const int room = a.nextRoom;
    if (!validMap(map) || !validRoom(room)) return 0;
    a.room = room;
    const auto& groups = boardMaps[static_cast<size_t>(map)].group;
    const bool newGroup = !validRoom(fromRoom) || groups[static_cast<size_t>(room)] != groups[static_cast<size_t>(fromRoom)];
    if (a.knowledge[map][room] == KNOWN || !newGroup) return 0;
    return roomLine(s, a, s.contents[map][room]);
}

// Nothing and corridor rooms are marked known without a search. A lost fight makes the agent
// inactive; otherwise the group is marked known except for wanted, extra-turn and trapped content.
Arrival meetRoom(PursuitState& s, AgentWords& a, PursuitRandom random) {
    Arrival out;
    const int map = a.map;
    const int room = a.room;
    if (!validMap(map) || !validRoom(room)) return out;
    const int32_t content = s.contents[map][room];
    if (content == CONTENT_NOTHING || content == CONTENT_CORRIDOR) {
        markGroupKnown(a, map, room);
        return out;
    }
    out.fought = fightsIn(content);
    out.result = searchRoom(s, a, map, room, random);
    if (out.result == FightResult::Lost) a.active = 0;
    else if (content != CONTENT_WANTED && content != CONTENT_EXTRA_TURN && content != CONTENT_TRAPPED)
        markGroupKnown(a, map, room);
    return out;
}

// enterRoom runs first so its line is chosen from the content before meetRoom's search replaces
// it.
Arrival arrive(PursuitState& s, AgentWords& a, int fromRoom, PursuitRandom random) {
    const int line = enterRoom(s, a, fromRoom);
    Arrival out = meetRoom(s, a, random);
    out.roomLine = line;
    return out;
}

// Lines come from the agent's block: things below CONTENT_THING_LAST take offsets from 1, the last
// thing offset 9. The extra-turn line is given at most once per state and only before the extra
// turn is won; any other content gives 0.
int roomLine(PursuitState& s, AgentWords& a, int32_t content) {
    const int first = kRoomLineFirst + kRoomLineBlock * a.type;
    if (content == CONTENT_NOTHING || content == CONTENT_GRENADED) return first + kRoomLineNewGroup;
    if (content == CONTENT_FIGHTER) return first + kRoomLineFighter;
    if (content >= CONTENT_THING_FIRST && content < CONTENT_THING_LAST) return first + kRoomLineThings + (content - CONTENT_THING_FIRST);
    if (content == CONTENT_THING_LAST) return first + kRoomLineLastThing;
    if (content == CONTENT_TRAPPED) return first + kRoomLineTrap;
    if (content == CONTENT_EXTRA_TURN && !s.extraTurn && !s.extraTurnLineSaid) {
        s.extraTurnLineSaid = 1;
        a.extraTurnLine = 1;
        return first + kRoomLineExtraTurn;
    }
    return 0;
}

// Cycles 0, 1, 2 per agent type, so type 1 gives 704, 705, 706, 704 across calls and across
// resets.
int fightLine(int type) {
    if (type < 0 || type >= AGENT_TYPES) return 0;
    int32_t& counter = pursuitToggles.fight[type];
    const int which = counter % 3;
    counter = (which + 1) % 3;
    return kFightLineFirst + 3 * type + which;
}

// Gives 0 once either breach result is set; type 0 alternates between 478 and 477.
int downLine(PursuitState& s, int type) {
    if (s.breachResultA || s.breachResultB || type < 0 || type >= AGENT_TYPES) return 0;
    return kDownLineFirst + 2 * type - nextOf(s.lineToggle);
}

// ---------------------------------------------------------------- specials

namespace {

// Only the nine listed opponent values get an opponent line, chosen by units digit; other opponent
// values and all other content give the nothing line.
int listenLine(int32_t content) {
    if (content == CONTENT_WANTED) return kListenWanted;
    if (content >= CONTENT_THING_FIRST && content <= CONTENT_THING_LAST) return kListenThingFirst + (content - CONTENT_THING_FIRST);
    if ((content == 100 || content == 110 || content == 120 || content == 101 || content == 111 ||
         content == 121 || content == 102 || content == 112 || content == 122))
        return kListenOpponentFirst + content % 10;
    return kListenNothing;
}

// A breach into the wanted man's room or a trapped one ends the puzzle: the
// line is said as the agent's success line, whose end closes the puzzle.
void breachEnding(PursuitState& s, Flag& flags, int32_t content, int wantedLine,
                  int32_t& result, SpecialOutcome& out) {
    // Result 1 marks the wanted man and 10 a trap; over makes the next endTurn close the puzzle.
    if (content == CONTENT_WANTED) {
        result = 1;
        out.line = wantedLine;
    } else {
        flags.set(FLAG_PURSUIT_TRAP);
        result = 10;
        out.line = LINE_TRAP;
    }
    s.over = 1;
    out.ending = true;
}

} // namespace

// The door cell lies between a.room and nextRoom and is null when they are not neighbours or that
// side has no cell. Leaving acted false tells the caller nothing was done.
SpecialOutcome special(PursuitState& s, AgentWords& a, int nextRoom, Flag& flags) {
    SpecialOutcome out;
    const int map = s.currentMap;
    if (!validMap(map) || !validRoom(nextRoom) || !validRoom(a.room)) return out;
    const int side = sideTowards(a.room, nextRoom);
    int32_t* cell = side >= 0 ? doorCell(s, map, a.room, side) : nullptr;
    const int32_t content = s.contents[map][nextRoom];

    switch (a.type) {
    case HENDERSON:
        out.acted = true;
        if (side >= 0 && !(cell && *cell == DOOR_CLOSED)) out.line = listenLine(content);
        return out;

    case SCHIFF:
        if (a.charges <= 0 || a.breaching) {
            out.acted = true;
            out.line = kSchiffNoCharge[nextOf(pursuitToggles.schiff)];
            return out;
        }
        // Schiff only breaches a wall, turning it into DOOR_BREACH and spending a charge.
        if (!cell || *cell != DOOR_WALL) return out;
        out.acted = true;
        *cell = DOOR_BREACH;
        --a.charges;
        if (content == CONTENT_WANTED || content == CONTENT_TRAPPED) {
            breachEnding(s, flags, content, LINE_SCHIFF_BREACH_WANTED, s.breachResultA, out);
            return out;
        }
        a.breachRoom = nextRoom;
        out.breach = true;
        sideMiddle(a.room, side, out.markerX, out.markerY);
        out.line = kSchiffBreach[nextOf(pursuitToggles.schiff)];
        return out;

    case WASHINTON:
        if (a.charges <= 0) {
            out.acted = true;
            out.line = kWashintonNoCharge[nextOf(pursuitToggles.washinton)];
            return out;
        }
        // Washinton needs a door cell that is not a wall; the charge is spent even when the
        // grenade ends the puzzle.
        if (!cell || *cell == DOOR_WALL) return out;
        out.acted = true;
        if (content == CONTENT_WANTED || content == CONTENT_TRAPPED)
            breachEnding(s, flags, content, LINE_WASHINTON_BREACH_WANTED, s.breachResultB, out);
        else out.line = kWashintonGrenade[nextOf(pursuitToggles.washinton)];
        --a.charges;
        // Every other agent in the target room on this map loses 5 health, which may take it to 0
        // or below.
        for (AgentWords& other : s.agents)
            if (other.type != WASHINTON && other.room == nextRoom && other.map == map) other.health -= kGrenadeHurt;
        // The extra-turn room keeps its content; any other room's group becomes grenaded, after a
        // breach ending too.
        if (content != CONTENT_EXTRA_TURN) setGroup(s, map, nextRoom, CONTENT_GRENADED);
        return out;

    default:   // Aguila
        out.acted = true;
        // Another room with no door cell, or only a wall, between gives the nothing-there line;
        // otherwise standing in the extra-turn room wins the extra turn once.
        if (nextRoom != a.room && !(cell && *cell != DOOR_WALL)) out.line = kAguilaNothingThere;
        else if (s.contents[map][a.room] == CONTENT_EXTRA_TURN && !s.extraTurn) {
            out.line = LINE_EXTRA_TURN_WON;
            s.extraTurn = 1;
        } else {
            out.line = kAguilaCheck[nextOf(pursuitToggles.aguila)];
        }
        return out;
    }
}

// ---------------------------------------------------------------- monitor

MonitorStep monitorStep(PursuitState& s, AgentWords& a) {
    // An agent goes down once, only when out of health while active and neither speaking nor
    // fighting; agentsDown counts it. The view checks down, then fighting, then health below 4.
    MonitorStep out;
    if (a.health <= 0 && a.active && !a.speaking && !a.fighting) {
        a.active = 0;
        ++s.agentsDown;
        out.wentDown = true;
    }
    if (!a.active && !a.speaking) out.view = VIEW_MONITOR_DOWN;
    else if (a.fighting) out.view = VIEW_MONITOR_FIGHT;
    else if (a.health < 4) out.view = VIEW_MONITOR_WEAK;
    else out.view = VIEW_MONITOR_WELL;
    return out;
}

// ---------------------------------------------------------------- entry room

EntryOutcome entryOutcome(Flag& flags) {
    // Flags are tested in the order caught, trap, time up; with none set the reason is 4.
    EntryOutcome out;
    if (flags.test(FLAG_PURSUIT_CAUGHT)) out.caught = true;
    else if (flags.test(FLAG_PURSUIT_TRAP)) out.gameOverReason = 2;
    else if (flags.test(FLAG_PURSUIT_TIME_UP)) out.gameOverReason = 1;
    else out.gameOverReason = 4;
    return out;
}

// ---------------------------------------------------------------- words

namespace {

// Each row pairs a field with the range reported alongside its pointer.
struct PuzzleWordRow {
    const char* name;
    int32_t PursuitState::*word;
    int32_t low, high;
};
constexpr PuzzleWordRow kPuzzleWords[] = {
    {"turns", &PursuitState::turns, 0, 99},
    {"scans", &PursuitState::scans, 0, 999},
    {"extraTurn", &PursuitState::extraTurn, 0, 1},
    {"agentsDown", &PursuitState::agentsDown, 0, AGENT_TYPES},
    {"over", &PursuitState::over, 0, 1},
    {"currentMap", &PursuitState::currentMap, 0, PURSUIT_MAPS - 1},
    {"speaking", &PursuitState::speaking, 0, 1},
    {"briefing", &PursuitState::briefing, 0, 1},
    {"breachResultA", &PursuitState::breachResultA, 0, 10},
    {"breachResultB", &PursuitState::breachResultB, 0, 10},
    {"scanAvailable", &PursuitState::scanAvailable, 0, 1},
};

struct AgentWordRow {
    const char* name;
    int32_t AgentWords::*word;
    int32_t low, high;
};
constexpr AgentWordRow kAgentWords[] = {
    {"health", &AgentWords::health, 0, START_HEALTH},
    {"charges", &AgentWords::charges, 0, START_CHARGES},
    {"room", &AgentWords::room, 0, PURSUIT_ROOMS - 1},
    {"map", &AgentWords::map, 0, PURSUIT_MAPS - 1},
    {"active", &AgentWords::active, 0, 1},
    {"state", &AgentWords::state, AGENT_IDLE, AGENT_MOVING},
    {"mode", &AgentWords::mode, MODE_NONE, MODE_SPECIAL},
    {"fighting", &AgentWords::fighting, 0, 1},
    {"speaking", &AgentWords::speaking, 0, 1},
    {"successLine", &AgentWords::successLine, 0, 999},
};

} // namespace

// A plain name looks up a puzzle field; "Agent.field" needs the agent name to match exactly up to
// the dot, so a prefix does not match. Unknown names give an empty PursuitWord, and a found
// pointer points into s.
PursuitWord pursuitWord(PursuitState& s, const char* name) {
    if (!name) return {};
    const char* dot = std::strchr(name, '.');
    if (!dot) {
        for (const PuzzleWordRow& row : kPuzzleWords)
            if (std::strcmp(row.name, name) == 0) return {&(s.*row.word), row.low, row.high};
        return {};
    }
    for (int t = 0; t < AGENT_TYPES; ++t) {
        const size_t length = std::strlen(kAgentNames[t]);
        if (static_cast<size_t>(dot - name) != length || std::strncmp(name, kAgentNames[t], length) != 0) continue;
        for (const AgentWordRow& row : kAgentWords)
            if (std::strcmp(row.name, dot + 1) == 0) return {&(s.agent(t).*row.word), row.low, row.high};
    }
    return {};
}

// Puzzle names come first, then every agent crossed with every agent field, in the form
// pursuitWord accepts.
std::vector<std::string> pursuitWordNames() {
    std::vector<std::string> names;
    for (const PuzzleWordRow& row : kPuzzleWords) names.emplace_back(row.name);
    for (const char* agent : kAgentNames)
        for (const AgentWordRow& row : kAgentWords) names.push_back(std::string(agent) + "." + row.name);
    return names;
}

}  // namespace action
