// The bullpen where Ying is held, and its side view. While Ying is here and
// the interrogation has not begun, entering starts it at once; what follows
// its close depends on the flags it left: jail after the breakdown, a mail
// that sends the player on after the talk, or Ying moved to the
// interrogation room after the player walked out.
#include "dvelt/shell/apperror.h"
#include "game/action/ying_interrogation.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/ying_rooms.h"

namespace {

constexpr int kPicture = 25000;
constexpr int kAmbience = 25000;
constexpr int kMailDelaySeconds = 10;

void setFlag(int n, bool on = true) {
    if (!storyFlags) return;
    if (on) storyFlags->set(n);
    else storyFlags->clear(n);
}

// ---------------------------------------------------------------- the scene

void interrogationStarts(StepScript&) {
    setFlag(FLAG_INTERROGATION_BEGUN);
    if (normalCursor) normalCursor->showNormalImage();
    if (interfaceBar) interfaceBar->disable();
    if (currentRoom) currentRoom->drawPic(PICTURE_BLACK);
    // The room's script runs only in the normal input mode: the second it
    // waits next counts once the interrogation has closed.
    new action::YingInterrogation(false);
}

void readTheResults(StepScript& s) {
    if (flagOn(FLAG_YING_BROKE_DOWN)) {
        s.playMovie("25013.avi", MOVIE_DOUBLE_CLOSE, 1);
        return;
    }
    if (flagOn(FLAG_YING_TALKED)) {
        setFlag(FLAG_YING_TALK_STORY);
        setFlag(FLAG_YING_TALK_STORY_2);
        TextMail::sendLater("Killers for hire: Ziduzu, Rurova A.", PAGE_KILLERS_FOR_HIRE, FLAG_KILLERS_MAIL_READ,
                            kMailDelaySeconds);
    } else {
        setFlag(FLAG_YING_IN_BULLPEN, false);
        setFlag(FLAG_INTERROGATION_BEGUN, false);
        setFlag(FLAG_INTERROGATION_UNDER_WAY, false);
        setFlag(FLAG_YING_MOVED);
        TextMail::sendLater("I've moved Ying: Rezoza, Vavezi M.", PAGE_YING_MOVED, 0, kMailDelaySeconds);
    }
    kitSwitchRoom("Rm1000");
}

void jail(StepScript&) { gameOver(GAME_OVER_JAIL); }

constexpr Step kEnterSteps[] = {
    step::wait(2),
    {.run = interrogationStarts, .end = StepEnd::Seconds, .count = 1},
    step::blockAndWait(10),
    step::call(readTheResults),
    step::call(jail),
};
constexpr ScriptTable kBullpenEnterScript{"EnterScript25000", kEnterSteps};

// ---------------------------------------------------------------- rooms

// The interrogation starts on entry once Ying is in the bullpen, unless the
// bullpen is locked out.
const ScriptTable* interrogationScene() {
    if (flagOn(FLAG_INI_FIRST_LINE) || !flagOn(FLAG_YING_IN_BULLPEN) || flagOn(FLAG_INTERROGATION_BEGUN))
        return nullptr;
    return &kBullpenEnterScript;
}
void showBullpen(KitRoom& room) { room.drawPic(kPicture); }
void noteLockedOut() {
    if (flagOn(FLAG_INI_FIRST_LINE)) errInfo("Bullpen has been locked out.");
}
constexpr EntryStep kEntry25000[] = {KitStep::RoomInit,   KitStep::Build,      KitStep::BarEntered,
                                     KitStep::Scene,      showBullpen,         KitStep::ControlsOn,
                                     KitStep::Ambience,   noteLockedOut};

constexpr ExitRow kExits25000[] = {
    {.name = "SouthExit25000", .base = ExitBase::Exit, .rect = SOUTH_EXIT_RECT, .cursor = KitCursor::South,
     .to = "Rm1000"},
};
constexpr CloseUpTable kControlPanel{.name = "ControlPanelInset25000", .view = 25020, .rect = {0, 15, 512, 385}};
constexpr FeatureRow kFeatures25000[] = {
    {.name = "Control Panel", .rect = {124, 93, 152, 148}, .closeUp = &kControlPanel},
};

constexpr ExitRow kExits25100[] = {
    {.name = "WestExit25100", .rect = {0, 0, 30, 330}, .cursor = KitCursor::West, .to = "Rm25000"},
};

class Rm25000 : public KitRoom {
public:
    Rm25000() : KitRoom(kRm25000Table) {}
    ~Rm25000() override {
        if (ambientSound) ambientSound->stop();
    }

    int onEvent(EventRecord*) override { return 0; }
};

class Rm25100 : public KitRoom {
public:
    Rm25100() : KitRoom(kRm25100Table) {}
    int onEvent(EventRecord*) override { return 0; }
};

constexpr ScriptTable kScripts25000[] = {kBullpenEnterScript};

} // namespace

const RoomTable kRm25000Table{.name = "Rm25000", .ambience = kAmbience, .ambienceMode = ROOM_MUSIC_DIGITAL,
                              .exits = kExits25000, .features = kFeatures25000, .scripts = kScripts25000,
                              .steps = kEntry25000, .scene = interrogationScene};
const RoomTable kRm25100Table{.name = "Rm25100", .picture = 25100, .exits = kExits25100};

Room* makeRm25000() { return new Rm25000; }
Room* makeRm25100() { return new Rm25100; }
