// Tunisia, the refinery and Vilnius: short scene rooms that play their
// movie and hand the player on: Tunisia after its autosave to the street
// grid, the refinery after its one-question talk to the map or the end,
// Vilnius back to the map.
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/game/services.h"
#include "game/rooms/field/red_square.h"

namespace {

// ---------------------------------------------------------------- Tunisia

constexpr int kTunisiaRegion = 19;
constexpr const char* kTunisiaMovie = "93002.avi";

constexpr Step kEnter1070Steps[] = {
    step::wait(2),
    step::movie(kTunisiaMovie, MOVIE_DOUBLE_CLOSE),
    {.setFlag = FLAG_SEQUENCE_STARTING, .end = StepEnd::SwitchRoom, .file = "95309"},
};
constexpr ScriptTable kEnter1070{"EnterScript1070", kEnter1070Steps};

void reachTunisia() {
    fieldAutosave("Rm1070");   // during a restore too, without the box
    MapRegion = kTunisiaRegion;
    if (storyFlags) storyFlags->set(FLAG_TUNISIA_REACHED);
}
constexpr EntryStep kEntry1070[] = {KitStep::RoomInit, reachTunisia, KitStep::BarOff, KitStep::Entry};

}  // namespace

const RoomTable kRm1070Table{.name = "Rm1070", .entry = &kEnter1070, .steps = kEntry1070};

namespace {

// No picture; the autosave is written during a restore too (without its box).
class Rm1070 : public KitRoom {
public:
    Rm1070() : KitRoom(kRm1070Table) {}
    // Left while its movie plays (a restore, a jump to another room): the
    // movie goes without cueing the script that went with the room.
    ~Rm1070() override {
        if (gameMovie && gameMovie->playing && gameMovie->movieName == kTunisiaMovie) gameMovieStopSilently();
    }
};

// ---------------------------------------------------------------- Vilnius

// Seen before (a restore, or the map's button again): straight on to the
// map rather than leaving the player on the picture with the controls off.
constexpr Step kPlayVilnius = {.setFlag = FLAG_VILNIUS_SEEN, .end = StepEnd::Movie, .file = "53000.avi",
                               .mode = MOVIE_DOUBLE_CLOSE, .restore = 1};
constexpr Step kEnter53000Steps[] = {
    step::ifFlag(FLAG_VILNIUS_SEEN, step::switchRoom("Rm1000"), kPlayVilnius),
    step::switchRoom("Rm1000"),
};
constexpr ScriptTable kEnter53000{"EnterScript53000", kEnter53000Steps};

}  // namespace

// The movie plays at once with the controls off; the map that follows hands
// them back.
const RoomTable kRm53000Table{.name = "Rm53000", .picture = 1, .entry = &kEnter53000, .controlsStayOff = true};

namespace {

// ---------------------------------------------------------------- the refinery

constexpr int kRefineryRegion = 6;
constexpr const char* kRefineryMovie = "1079.avi";

constexpr DialogRow kRefineryDialogs[] = {
    {.first = 0, .last = 747, .altFirst = 743, .altLast = 747},
    {.first = 750, .last = 865, .altFirst = 862, .altLast = 865},
    {.first = 900, .last = 1115, .altFirst = 1112, .altLast = 1115},
    {.first = 1125, .last = 1255, .altFirst = 1252, .altLast = 1255},
    {.first = 1275, .last = 1575, .altFirst = 1572, .altLast = 1575},
};
// D0's line leads on by whether Onyx was cuffed, read as the talk is built: one row each way.
constexpr ChoiceRow kRefineryChoices[] = {
    {.line = 1, .next = 1, .made = ChoiceMade::WhileFlagSet, .madeFlag = FLAG_ONYX_CUFFED},
    // Onyx free, the talk ends on D2 with the plot going ahead: a death.
    {.line = 1, .next = 2, .ending = true, .made = ChoiceMade::WhileFlagClear, .madeFlag = FLAG_ONYX_CUFFED},
    // The wrong answers: a death after D3.
    {.on = {1, -1, -1, -1}, .line = 2, .next = 3, .ending = true},
    {.on = {1, -1, -1, -1}, .line = 3, .next = 3, .ending = true},
    // The one right answer.
    {.on = {1, -1, -1, -1}, .line = 4, .next = 4, .setFlag = FLAG_PLOT_FOILED, .name = "PitSaleGood"},
};

}  // namespace

const ConversationTable kRefineryTalk{.movie = kRefineryMovie, .messages = 1075, .dialogs = kRefineryDialogs,
                                          .choices = kRefineryChoices, .liveFlag = FLAG_REFINERY_TALK_LIVE};

namespace {

void refineryOpens(StepScript& s) {
    if (storyFlags) storyFlags->set(FLAG_REFINERY_TALK_LIVE);
    if (interfaceBar) interfaceBar->disable();
    s.playRange(kRefineryMovie, 0, 747, MOVIE_DOUBLE_KEEP_OPEN);
}

void refineryTalks(StepScript& s) { kitStartConversation(kRefineryTalk, &s); }

void refineryEnds(StepScript&) {
    if (interfaceBar) interfaceBar->enable();
    gameMovieStopSilently();
    if (!(storyFlags && storyFlags->test(FLAG_PLOT_FOILED))) {
        gameOver(GAME_OVER_DEAD);
        return;
    }
    sendPlotFoiledMails();
    storyFlags->clear(FLAG_HEIDELBERG_ON_MAP);
    MapRegion = kRefineryRegion;
    kitSwitchRoom("Rm1000");
}

constexpr Step kEnter1075Steps[] = {
    step::wait(2),
    {.setFlag = FLAG_REFINERY_STARTED, .run = refineryOpens},
    step::call(refineryTalks),
    step::call(refineryEnds),
};
constexpr ScriptTable kEnter1075{"EnterScript1075", kEnter1075Steps};

// The room disposes the talk's dialogs while 313 says they exist.
}  // namespace

namespace {
constexpr EntryStep kEntry1075[] = {KitStep::RoomInit, KitStep::BarOff, KitStep::Entry};
}  // namespace

const RoomTable kRm1075Table{.name = "Rm1075", .entry = &kEnter1075, .conversation = &kRefineryTalk,
                             .steps = kEntry1075};

namespace {

// No picture and no bar; its cue does nothing.
class Rm1075 : public KitRoom {
public:
    Rm1075() : KitRoom(kRm1075Table) {}
    void cue() override {}
};

}  // namespace

Room* makeRm1075() { return new Rm1075; }

Room* makeRm1070() { return new Rm1070; }
Room* makeRm53000() { return new KitRoom(kRm53000Table); }
