#pragma once
// The pursuit puzzle's words and its rules as plain functions over them: the
// board's door and content cells, the turn clock, the scan, the agents' words
// (position on the board, health, route, what they know), route search, the
// fight, the four special actions, the health monitor and every ending.
//
// The puzzle's objects (pursuit_puzzle.h, pursuit_agents.h) draw, speak and
// walk; what a rule decides that needs a picture or a line it returns. Chance
// comes from the generator passed in (the game's own in play, so a seeded run
// is the same every time). Nothing here is saved with the game.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/action/pursuit_board.h"
#include "game/framework/story/story_flags.h"

class Flag;

namespace action {

using PursuitRandom = int (*)();

enum AgentType : int { HENDERSON = 0, SCHIFF = 1, WASHINTON = 2, AGUILA = 3 };
inline constexpr int AGENT_TYPES = 4;

// Agent states and order modes.
inline constexpr int32_t AGENT_IDLE = 20;
inline constexpr int32_t AGENT_SELECTED = 21;
inline constexpr int32_t AGENT_MOVING = 22;
inline constexpr int32_t MODE_NONE = 12;
inline constexpr int32_t MODE_MOVE = 24;
inline constexpr int32_t MODE_SPECIAL = 25;

inline constexpr int ROUTE_SIZE = 100;
inline constexpr int ROUTE_LIMIT = 99;   // a route needing more rooms fails
inline constexpr int32_t START_HEALTH = 6;
inline constexpr int32_t START_CHARGES = 10;
inline constexpr int32_t START_ROOM = 8;
inline constexpr int32_t UNSET = -1;     // no saved target or saved map
inline constexpr int32_t KNOWN = CONTENT_SEARCHED;

// Turn limits: time is up at the turn end after the 6th turn, or the 8th
// once the extra turn is won; the fourth and later scans cost 2 turns each.
inline constexpr int TURN_LIMIT = 6;
inline constexpr int TURN_LIMIT_EXTRA = 8;
inline constexpr int FREE_SCANS = 3;
inline constexpr int SCAN_COST = 2;

// Lines (streamed sound files) and effects the rules choose.
inline constexpr int LINE_TIME_UP = 579;
inline constexpr int LINE_TRAP = 546;
inline constexpr int LINE_SCHIFF_BREACH_WANTED = 508;
inline constexpr int LINE_WASHINTON_BREACH_WANTED = 509;
inline constexpr int LINE_NO_SCAN_HENDERSON = 494;
inline constexpr int LINE_NO_SCAN_AGUILA = 495;
inline constexpr int LINE_SUCCESS_FIRST = 448;      // + agent type
inline constexpr int LINE_EXTRA_TURN_WON = 468;
inline constexpr int SOUND_REFUSED = 535;
inline constexpr int SOUND_SCAN = 519;
inline constexpr int SOUND_ORDER = 520;
inline constexpr int SOUND_MAP = 528;
inline constexpr int SOUND_SELECT = 540;

struct AgentWords {
    int32_t successLine = 0;
    int32_t type = HENDERSON;
    int32_t target = 0;
    int32_t savedTarget = UNSET;
    int32_t map = FIRST_MAP;
    int32_t room = START_ROOM;
    int32_t savedMap = UNSET;
    int32_t state = AGENT_IDLE;
    int32_t mode = MODE_NONE;
    int32_t nextRoom = 0;
    int32_t nextX = 0, nextY = 0;
    int32_t crossX = 0, crossY = 0;
    int32_t health = START_HEALTH;
    int32_t breaching = 0;
    int32_t fighting = 0;
    int32_t speaking = 0;
    int32_t extraTurnLine = 0;
    int32_t active = 1;
    int32_t routePos = 0;
    int32_t blocked = 0;
    std::array<int8_t, ROUTE_SIZE> route{};
    int32_t routeLength = 0;
    int32_t knowledge[PURSUIT_MAPS][PURSUIT_ROOMS] = {};
    int32_t breachRoom = UNSET;   // the room it is breaching
    int16_t breachX = 0, breachY = 0;
    int32_t charges = 0;          // Schiff and Washinton only

    bool down() const { return !active; }
};

struct PursuitState {
    int32_t doors[PURSUIT_MAPS][PURSUIT_DOORS] = {};
    int32_t contents[PURSUIT_MAPS][PURSUIT_ROOMS] = {};
    int32_t busy[PURSUIT_MAPS][PURSUIT_ROOMS] = {};   // a fight or breach takes place there
    int32_t currentMap = FIRST_MAP;
    int32_t mapSwitched = 0;
    int32_t refreshCount = 0;
    int32_t over = 0;
    int32_t agentsDown = 0;
    int32_t lineToggle = 0;
    int32_t turns = 0;
    int32_t extraTurn = 0;
    int32_t scans = 0;
    int32_t breachResultA = 0;   // Schiff: 1 into the wanted man's room, 10 into a trap
    int32_t breachResultB = 0;   // Washinton, the same
    int32_t speaking = 0;
    int32_t briefing = 1;
    int32_t extraTurnLineSaid = 0;
    int32_t scanAvailable = 1;
    std::array<AgentWords, AGENT_TYPES> agents{};   // by type

    AgentWords& agent(int type) { return agents[static_cast<size_t>(type)]; }
};

// Alternation counters shared by every puzzle of a program run.
struct PursuitToggles {
    int32_t schiff = 0;
    int32_t washinton = 0;
    int32_t aguila = 0;
    int32_t fight[AGENT_TYPES] = {};
};
extern PursuitToggles pursuitToggles;

// A new puzzle: the board's tables copied in, every counter at its start,
// the four agents in room 8 of map 1.
void resetPursuit(PursuitState& s);

// The door cell on `side` of `room` on `map`; null where the side has none.
int32_t* doorCell(PursuitState& s, int map, int room, int side);
const int32_t* doorCell(const PursuitState& s, int map, int room, int side);
// The side of `from` whose neighbour is `to`; -1 when they are not neighbours.
int sideTowards(int from, int to);
// Every room of `room`'s group on `map` gets `value`.
void setGroup(PursuitState& s, int map, int room, int32_t value);

// ---------------------------------------------------------------- routes

// The order findRoute tries directions in, from where the agent stands
// against the target room's rectangle (0-5).
int routeOrder(int agentX, int agentY, int targetRoom);

struct Route {
    std::array<int8_t, ROUTE_SIZE> rooms{};
    int length = 0;
};
// A path from `from` to `to` on `map` through sides whose door cell is not a
// wall, with the given direction order; false when there is none. Standing
// in the target is success with an empty route.
bool findRoute(const PursuitState& s, int map, int from, int to, int order, Route& out);

// Where an agent at (x, y) in room `agentRoom` crosses into `room`: the
// middle of the side it comes from, which must join its room and `room`
// through a side that is not a wall.
struct CrossPoint {
    bool ok = false;
    int x = 0, y = 0;
    int side = -1;   // the side of `room` it crosses
};
CrossPoint doorPoint(const PursuitState& s, int map, int room, int agentRoom, int agentX, int agentY);

// ---------------------------------------------------------------- scan

struct ScanMark {
    int room = 0;
    int loop = 0;
    int x = 0, y = 0;
};
struct ScanResult {
    bool done = false;              // false: the button was not available
    std::vector<ScanMark> markers;  // the markers drawn (rooms marked without one get none)
    int found = 0;                  // rooms holding an opponent
    int speaker = -1;               // who comments (-1 nobody: that agent is down)
    int line = 0;
};
ScanResult scan(PursuitState& s, PursuitRandom random);
// A drawn marker has played its loop.
void scanMarkerEnded(PursuitState& s);
// Map `map` goes on show; false when it already is (nothing changes).
bool switchMap(PursuitState& s, int map);

// ---------------------------------------------------------------- turns

enum class TurnEnd { Close, TimeUp, Next };
struct TurnOutcome {
    TurnEnd kind = TurnEnd::Next;
    int speaker = -1;   // Next: a reminder to scan, by this agent
    int line = 0;
};
// The turn clock's cue. Close (the puzzle is over) sets flag 175 unless all
// four agents are down; TimeUp leaves the ending to the time-up script.
TurnOutcome endTurn(PursuitState& s, Flag& flags);
// The time-up script's end.
void timeUp(PursuitState& s, Flag& flags);

// ---------------------------------------------------------------- rooms

enum class FightResult { None, Won, Lost };
// What an agent meets in the room it has just entered (its room word is
// already that room): content cells change, a fight is fought out with the
// generator, a lost one puts the agent down. Fought: the room is busy and
// the agent fighting until its fight line ends.
FightResult searchRoom(PursuitState& s, AgentWords& a, int map, int room, PursuitRandom random);

struct Arrival {
    int roomLine = 0;   // the agent's comment on a room of a new group
    bool fought = false;
    FightResult result = FightResult::None;
};
// The agent has crossed from `fromRoom` into its next room: both steps below.
Arrival arrive(PursuitState& s, AgentWords& a, int fromRoom, PursuitRandom random);
// Its room word becomes the next room; the comment on a room of a new group.
int enterRoom(PursuitState& s, AgentWords& a, int fromRoom);
// What it meets there (roomLine stays 0).
Arrival meetRoom(PursuitState& s, AgentWords& a, PursuitRandom random);
// Contents that start a fight.
bool fightsIn(int32_t content);

// The comment on a room of a new group by its content (0 none); the
// extra-turn room's line is said once a visit and marks itself.
int roomLine(PursuitState& s, AgentWords& a, int32_t content);
// The next fight line of an agent (three in turn).
int fightLine(int type);
// The down line (two in turn, one toggle for all); 0 once a breach ended the puzzle.
int downLine(PursuitState& s, int type);

// ---------------------------------------------------------------- specials

struct SpecialOutcome {
    bool acted = false;      // false: refused with the refusal sound
    int line = 0;            // the line to say (0 none)
    bool ending = false;     // a breach ended the puzzle; `line` is said as the agent's success line
    bool breach = false;     // Schiff opened a wall: marker at (markerX, markerY) in breachRoom
    int markerX = 0, markerY = 0;
};
// The agent's special action on `nextRoom` (the room the order chose on the
// map on show).
SpecialOutcome special(PursuitState& s, AgentWords& a, int nextRoom, Flag& flags);

// ---------------------------------------------------------------- monitor

inline constexpr int VIEW_MONITOR_DOWN = 614;
inline constexpr int VIEW_MONITOR_FIGHT = 613;
inline constexpr int VIEW_MONITOR_WEAK = 617;
inline constexpr int VIEW_MONITOR_WELL = 616;
struct MonitorStep {
    bool wentDown = false;   // the agent has just gone down (active 0, counted)
    int view = VIEW_MONITOR_WELL;
};
MonitorStep monitorStep(PursuitState& s, AgentWords& a);

// ---------------------------------------------------------------- entry room

struct EntryOutcome {
    bool caught = false;     // flag 519, on to Kneecap's pad
    int gameOverReason = 0;  // else the game ends for this reason
};
// By the flags' precedence: 175, then 462 (death), 463 (jail), else fired.
EntryOutcome entryOutcome(Flag& flags);

// ---------------------------------------------------------------- words

// The puzzle's and the agents' words by name ("turns", "agentsDown",
// "Henderson.health"), with the range a test or scenario may set.
struct PursuitWord {
    int32_t* word = nullptr;
    int32_t low = 0, high = 0;
};
PursuitWord pursuitWord(PursuitState& s, const char* name);
// Every name pursuitWord knows.
std::vector<std::string> pursuitWordNames();
const char* agentName(int type);

}  // namespace action
