// The game-over room: the closing movie of the reason, then back to the
// start menu. Reason 0 (a saved game that names this room) offers Restore
// and Quit in place; a reason it does not know shows picture 60000 only.
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/story/story_flags.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/menu_buttons.h"

namespace {

constexpr int kMenuPicture = 60000;

// "Show cel 1 and draw again at its place", then the action.
void pressedRestore(ButtonView60000& button) {
    button.setCel(1);
    button.setPosition(200, 250);
    restoreSavedGame();
}
void pressedQuit(ButtonView60000& button) {
    button.setCel(1);
    button.setPosition(200, 315);
    quitGame();
}

constexpr ButtonView60000::Row kRestore{.name = "RestoreView60000", .view = 60001, .x = 200, .y = 250,
                                        .opaque = true, .action = pressedRestore};
constexpr ButtonView60000::Row kQuit{.name = "QuitView60000", .view = 60002, .x = 200, .y = 315, .opaque = true,
                                     .action = pressedQuit};

// Jail, death and fired share one sequence.
constexpr Step kJailSteps[] = {
    step::blockAndWait(120),
    step::movie("60000.avi", MOVIE_DOUBLE_CLOSE),
    step::switchRoom("Rm60500"),
};
constexpr Step kDeadSteps[] = {
    step::blockAndWait(120),
    step::movie("60050.avi", MOVIE_DOUBLE_CLOSE),
    step::switchRoom("Rm60500"),
};
constexpr Step kFiredSteps[] = {
    step::blockAndWait(120),
    step::movie("60100.avi", MOVIE_DOUBLE_CLOSE),
    step::switchRoom("Rm60500"),
};

// The closing sequence, in segments of one movie kept open between them:
// flag 256 picks the versions of two segments, flag 176 drops one (the movie
// is then stopped without a cue and the script goes on).
constexpr const char* kClosing = "60010.avi";

void skipRefinery(StepScript&) {
    gameMovie->client = nullptr;
    gameMovie->stop();
}

constexpr Step kMeetingShort = step::range(kClosing, 1275, 2094, MOVIE_DOUBLE_KEEP_OPEN);
constexpr Step kFarewellShort = step::range(kClosing, 2670, 3111, MOVIE_DOUBLE_KEEP_OPEN);
constexpr Step kRefinery = step::range(kClosing, 3180, 3952, MOVIE_DOUBLE_CLOSE);

constexpr Step kEndGameSteps[] = {
    step::blockAndWait(120),
    step::range(kClosing, 60, 629, MOVIE_DOUBLE_KEEP_OPEN),
    step::range(kClosing, 0, 56, MOVIE_DOUBLE_KEEP_OPEN),
    step::ifFlag(FLAG_BEST_ENDING, step::range(kClosing, 645, 1211, MOVIE_DOUBLE_KEEP_OPEN), kMeetingShort),
    step::ifFlag(FLAG_BEST_ENDING, step::range(kClosing, 2130, 2660, MOVIE_DOUBLE_KEEP_OPEN), kFarewellShort),
    step::ifFlag(FLAG_PLOT_FOILED, step::call(skipRefinery, StepEnd::CueSelf), kRefinery),
    step::movie("200.avi", MOVIE_OWN_SIZE_CLOSE),
    step::wait(1),
    step::switchRoom("Rm60500"),
};

// By reason: 1 jail, 2 and 3 death, 4 fired, 5 the end.
constexpr ScriptTable kScripts[] = {
    {"JailScript60000", kJailSteps},
    {"DeadScript60000", kDeadSteps},
    {"FiredScript60000", kFiredSteps},
    {"EndGameScript60000", kEndGameSteps},
};
constexpr int kScriptOfReason[] = {-1, 0, 1, 1, 2, 3};

class Rm60000 : public KitRoom {
public:
    explicit Rm60000(int why) : KitRoom(kRm60000Table), reason(why) {}
    ~Rm60000() override {
        if (interfaceBar) interfaceBar->enable();
    }

    void init() override {
        if (interfaceBar) interfaceBar->disable();
        switch (reason) {
        case GAME_OVER_MENU:
            drawPic(kMenuPicture);
            Room::init();
            gameObject->unblockInput();
            new ButtonView60000(kRestore);
            new ButtonView60000(kQuit);
            return;
        case GAME_OVER_JAIL:
        case GAME_OVER_SHOT:
            drawPic(PICTURE_BLACK);
            Room::init();
            break;
        case GAME_OVER_DEAD:
        case GAME_OVER_FIRED:
        case GAME_OVER_END:
            Room::init();   // the last room's picture stays behind the movie
            break;
        default:
            drawPic(kMenuPicture);
            Room::init();
            gameObject->unblockInput();
            return;
        }
        attachScript(new StepScript(kScripts[kScriptOfReason[reason]]));
    }

    int32_t reason;
};

} // namespace

const RoomTable kRm60000Table{.name = "Rm60000", .picture = kMenuPicture, .scripts = kScripts};

Room* makeRm60000(int reason) { return new Rm60000(reason); }
Room* makeRm60000WithoutReason() { return new Rm60000(GAME_OVER_MENU); }

int gameOverReasonOf(const Room* room) {
    const auto* over = dynamic_cast<const Rm60000*>(room);
    return over ? over->reason : -1;
}
