// The final confrontation. Movies play over a black play area while an icon
// (a cel of view 911) waits for a click: the click sets the icon's flag,
// stops the movie (which cues the script that played it, and that script,
// finding the flag, ends) and attaches the outcome's script; a range run out
// takes the default road.
#include "game/rooms/field/confrontation_rooms.h"

#include <string>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "game/action/shoot_state.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/heli_handover.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/confrontation_logic.h"

namespace {

constexpr int kIconView = 911;
constexpr int kShotSound = 95001;
constexpr const char* kStandoff = "93000.avi";
constexpr const char* kCaught = "93001.avi";
constexpr const char* kGrendal = "1082.avi";

void stopMovie() {
    if (gameMovie) gameMovie->stop();
}
void unblock() {
    if (gameObject) gameObject->unblockInput();
}

// ---------------------------------------------------------------- icons

enum class Icon { DropGun, GetGun, ShootBlake, ShootGrendal };

struct IconRow {
    const char* name;
    int loop;
    int flag;
    const ScriptTable* outcome;
};
const IconRow& iconRow(Icon which);

// The one icon up at a time; the room's cast disposes it with the room.
ObjectRef<View> shownIcon;

class ConfrontIcon : public View {
public:
    explicit ConfrontIcon(Icon which) : row_(iconRow(which)) {
        name = row_.name;
        addVerb(VERB_NORMAL);
        setView(kIconView);
        setLoop(row_.loop);
        makeOpaque();
        init(206, 400);
    }
    // Acts inside its click: the flag, the stop (its script ends on the
    // flag), the outcome, then the icon goes.
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        flagSet(row_.flag);
        stopMovie();
        if (currentRoom) currentRoom->attachScript(new StepScript(*row_.outcome));
        dispose();
        return 1;
    }

private:
    const IconRow& row_;
};

// ShootBlakeIcon's kind: 1 Blake, 0 Grendal.
View* shootBlakeIcon(int kind) { return new ConfrontIcon(kind ? Icon::ShootBlake : Icon::ShootGrendal); }

void showIcon(View* icon) { shownIcon = icon; }
void removeIcon() {
    if (View* icon = shownIcon.get()) icon->dispose();
    shownIcon = nullptr;
}

// A range of one of the scenes, the movie kept open for the next.
constexpr Step play(const char* file, int first, int last) {
    return step::range(file, first, last, MOVIE_DOUBLE_KEEP_OPEN);
}
// The icon's flag set: the outcome has taken over, this script ends.
void endOnFlag(StepScript& s, int flag) {
    if (flagTest(flag)) s.dispose();
    else s.cue();
}
void toTheBackpack(StepScript&) {
    stopMovie();
    if (interfaceBar) interfaceBar->enable();
    kitSwitchRoom("Rm93010");
}
void dead(StepScript&) {
    stopMovie();
    gameOver(GAME_OVER_DEAD);
}

// ---------------------------------------------------------------- the first standoff

void offerDropGun(StepScript& s) {
    unblock();
    showIcon(new ConfrontIcon(Icon::DropGun));
    s.playRange(kStandoff, 217, 270, MOVIE_DOUBLE_KEEP_OPEN);
}
// Not dropped in time: the icon goes now, so no late click can put another
// script in place of this one while its shot sounds.
void droppedOrNot(StepScript& s) {
    if (flagTest(FLAG_GUN_DROPPED)) {
        s.dispose();
        return;
    }
    removeIcon();
    s.cue();
}
// The stop cues this script into its wait before the shot starts.
void theShot(StepScript& s) {
    stopMovie();
    s.playSound(kShotSound);
}
void shotDead(StepScript& s) {
    s.freeSound();
    gameOver(GAME_OVER_DEAD);
}
constexpr Step kScript93000Steps[] = {
    step::wait(180),
    play(kStandoff, 0, 216),
    step::call(offerDropGun),
    step::call(droppedOrNot),
    step::ending(step::call(theShot)),
    step::wait(2),
    step::call(shotDead),
};
constexpr ScriptTable kScript93000{"Script93000", kScript93000Steps};

constexpr Step kScript93001Steps[] = {
    play(kStandoff, 390, 704),
    step::call([](StepScript& s) {
        showIcon(new ConfrontIcon(Icon::GetGun));
        s.playRange(kStandoff, 705, 769, MOVIE_DOUBLE_KEEP_OPEN);
    }),
    step::call([](StepScript& s) { endOnFlag(s, FLAG_GUN_TAKEN); }),
    step::ending(step::call([](StepScript& s) {
        removeIcon();
        s.playRange(kStandoff, 770, 931, MOVIE_DOUBLE_KEEP_OPEN);
    })),
    step::call(dead),
};
constexpr ScriptTable kScript93001{"Script93001", kScript93001Steps};

constexpr Step kDropGunSteps[] = {
    play(kStandoff, 300, 389),
    step::call([](StepScript&) {
        stopMovie();
        if (currentRoom) currentRoom->attachScript(new StepScript(kScript93001));
    }),
};

// ---------------------------------------------------------------- Blake

void blakeShotOrNot(StepScript& s) { endOnFlag(s, FLAG_BLAKE_SHOT); }
constexpr Step kBlakeCaughtSteps[] = {
    play(kCaught, 0, 89),
    step::call([](StepScript& s) {
        showIcon(shootBlakeIcon(1));
        s.playRange(kCaught, 90, 279, MOVIE_DOUBLE_KEEP_OPEN);
    }),
    step::call(blakeShotOrNot),
    {.setFlag = FLAG_STANDOFF_SECOND, .end = StepEnd::Movie, .file = kCaught, .first = 280, .last = 365,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(blakeShotOrNot),
    {.setFlag = FLAG_STANDOFF_THIRD, .end = StepEnd::Movie, .file = kCaught, .first = 366, .last = 584,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(blakeShotOrNot),
    step::call([](StepScript& s) {
        removeIcon();
        s.playRange(kCaught, 585, 656, MOVIE_DOUBLE_KEEP_OPEN);
    }),
    step::call(toTheBackpack),
};

constexpr Step kBlakeDeathSteps[] = {
    step::wait(180),
    step::call([](StepScript& s) {
        const DeathMovie m = deathMovie(flagTest(FLAG_STANDOFF_SECOND) != 0, flagTest(FLAG_STANDOFF_THIRD) != 0);
        s.playRange(m.file, 0, m.last, MOVIE_DOUBLE_KEEP_OPEN);
    }),
    step::call(toTheBackpack),
};

// ---------------------------------------------------------------- Grendal

constexpr Step kScript93500Steps[] = {
    step::wait(2),
    play(kGrendal, 0, 29),
    step::call([](StepScript& s) {
        unblock();
        showIcon(shootBlakeIcon(0));
        s.playRange(kGrendal, 30, 70, MOVIE_DOUBLE_KEEP_OPEN);
    }),
    step::call([](StepScript& s) { endOnFlag(s, FLAG_GRENDAL_SHOT); }),
    step::ending(step::call([](StepScript& s) {
        removeIcon();
        s.playRange(kGrendal, 120, 263, MOVIE_DOUBLE_KEEP_OPEN);
    })),
    step::call(dead),
};
constexpr ScriptTable kScript93500{"Script93500", kScript93500Steps};

// Back into the final shoot-out where the target stands; any other cell is
// a broken game, not a room to build.
void backIntoTheShootout(StepScript&) {
    stopMovie();
    flagSet(FLAG_SHOOTOUT_REENTERED);
    flagSet(FLAG_SEQUENCE_STARTING);
    const int cell = reentryCell(action::shootState ? action::shootState->targetCell : 0);
    if (!cell) ERR_FATAL(ERR_LOGIC);
    kitSwitchRoom(std::to_string(cell).c_str());
}
constexpr Step kShootGrendalSteps[] = {
    play(kGrendal, 270, 394),
    step::call(backIntoTheShootout),
};

// ---------------------------------------------------------------- rooms

// Movies over black, the bar off, the arrow cursor; the icons' view held.
// The stand-off also refuses the system menu until it is left.
KitHeldView stageIcons{kIconView};
class MovieStageRoom : public KitRoom {
public:
    MovieStageRoom(const RoomTable& table, bool noSystemMenu) : KitRoom(table), noSystemMenu_(noSystemMenu) {}
    ~MovieStageRoom() override {
        if (noSystemMenu_) systemMenuAllowed = 1;
        stageIcons.release();
    }

private:
    bool noSystemMenu_;
};
void noSystemMenu() { systemMenuAllowed = 0; }
void holdIcons() { stageIcons.hold(); }
void moleFourUnread() { flagClear(FLAG_MOLE_FOUR_READ); }
void ambienceQuiet() {
    if (ambientSound) ambientSound->stop();
}
void arrowCursor() { curUseSystemCursor(CUR_ARROW); }
constexpr EntryStep kEntry93000[] = {KitStep::Picture, KitStep::RoomInit, noSystemMenu,  holdIcons,   moleFourUnread,
                                     KitStep::BarOff,  ambienceQuiet,     arrowCursor,   KitStep::Entry};
constexpr EntryStep kEntry93500[] = {KitStep::Picture, KitStep::RoomInit, holdIcons,     KitStep::BarOff,
                                     ambienceQuiet,    arrowCursor,       KitStep::Entry};

// The backpack leads on only while the backpack scene is live (182).
bool backpackLive() { return flagTest(FLAG_BACKPACK_LIVE) != 0; }
constexpr FeatureRow kBackpacks[] = {
    {.name = "Backpack", .rect = {120, 70, 230, 180}, .to = "Rm93020", .live = backpackLive},
    {.name = "BackpackOff", .rect = {260, 150, 160, 150}, .to = "Rm93020", .live = backpackLive},
};

// After the stand-off the pictures follow whether Blake was shot; the system
// menu stays refused until the rooms are left.
class NoSystemMenuRoom : public KitRoom {
public:
    using KitRoom::KitRoom;
    ~NoSystemMenuRoom() override { systemMenuAllowed = 1; }
};
bool blakeShot() { return flagTest(FLAG_BLAKE_SHOT) != 0; }

void backpackScene(KitRoom& room) {
    flagSet(FLAG_BACKPACK_LIVE);
    systemMenuAllowed = 0;
    room.drawPic(blakeShot() ? 93002 : 93001);
}
void theBackpack() { kitAddFeature(kBackpacks[blakeShot() ? 1 : 0]); }
constexpr EntryStep kEntry93010[] = {backpackScene, KitStep::RoomInit, KitStep::BarOn, KitStep::ControlsOn,
                                     theBackpack};

void backpackOpen(KitRoom& room) {
    room.drawPic(blakeShot() ? 93005 : 93004);
    systemMenuAllowed = 0;
}
void heliMailOnce() {
    if (flagTest(FLAG_HELI_MAIL_SENT)) return;
    flagSet(FLAG_HELI_MAIL_SENT);
    VideoMail::sendLater("Change Harmonica's tune: DCI Vizuzoda, Vover R.", "93100.avi", FLAG_HELI_TRANSFER, 0);
}
constexpr EntryStep kEntry93020[] = {backpackOpen, KitStep::RoomInit, KitStep::BarOn, KitStep::ControlsOn,
                                     heliMailOnce};

constexpr ScriptTable kOutcomes[] = {
    {"DropGunScript", kDropGunSteps},
    {"BlakeCaughtScript", kBlakeCaughtSteps},
    {"BlakeDeathScript", kBlakeDeathSteps},
    {"ShootGrendal", kShootGrendalSteps},
};
constexpr IconRow kIcons[] = {
    {"DropGunIcon", 0, FLAG_GUN_DROPPED, &kOutcomes[0]},
    {"GetGunIcon", 2, FLAG_GUN_TAKEN, &kOutcomes[1]},
    {"ShootBlakeIcon", 5, FLAG_BLAKE_SHOT, &kOutcomes[2]},
    {"ShootBlakeIcon", 7, FLAG_GRENDAL_SHOT, &kOutcomes[3]},
};
const IconRow& iconRow(Icon which) { return kIcons[static_cast<int>(which)]; }

constexpr ScriptTable kStandoffScripts[] = {
    kScript93001, kOutcomes[0], kOutcomes[1], kOutcomes[2],
};

} // namespace

const RoomTable kRm93000Table{.name = "Rm93000", .picture = PICTURE_BLACK, .entry = &kScript93000,
                              .scripts = kStandoffScripts, .steps = kEntry93000};
const RoomTable kRm93500Table{.name = "Rm93500", .picture = PICTURE_BLACK, .entry = &kScript93500,
                              .scripts = {&kOutcomes[3], 1}, .steps = kEntry93500};
const RoomTable kRm93010Table{.name = "Rm93010", .features = kBackpacks, .steps = kEntry93010};
const RoomTable kRm93020Table{.name = "Rm93020", .scripts = {&kToHeliTransfer, 1}, .steps = kEntry93020};

Room* makeRm93000() { return new MovieStageRoom(kRm93000Table, true); }
Room* makeRm93500() { return new MovieStageRoom(kRm93500Table, false); }
Room* makeRm93010() { return new NoSystemMenuRoom(kRm93010Table); }
Room* makeRm93020() { return new NoSystemMenuRoom(kRm93020Table); }
