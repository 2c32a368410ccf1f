// The Zone: the way into the two street sequences. While they are open it is
// a cut-scene room whose scripts play the lead-in or the outcome and send the
// player into the grid again or on to the next sequence; once both are won it
// is a still picture with its exit.
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/story/story_flags.h"
#include "game/rooms/home/home_rooms.h"

namespace {

// Back from the first sequence: the loss, the quick win or nothing.
void firstOutcome(StepScript& s) {
    if (!flagOn(FLAG_ZONE_FIRST_ENTERED)) return s.playFull("50.avi");
    storyFlags->clear(FLAG_ZONE_FIRST_ENTERED);
    if (flagOn(FLAG_SEQUENCE_LOST)) return s.playFull("54.avi");
    storyFlags->set(FLAG_ZONE_FIRST_WON);
    if (flagOn(FLAG_SEQUENCE_LATE)) return s.playFull("52.avi");
    s.cue();
}

void firstNext(StepScript& s) {
    if (flagOn(FLAG_ZONE_FIRST_WON)) {
        if (Room* room = s.room()) room->attachScript(makeCOScript7000());
        return;
    }
    storyFlags->set(FLAG_ZONE_FIRST_ENTERED);
    storyFlags->set(FLAG_SEQUENCE_STARTING);
    kitSwitchRoom("95018");
}

// The second sequence's lead-in (shorter after a quick first win), or its outcome.
void secondOutcome(StepScript& s) {
    if (!flagOn(FLAG_ZONE_SECOND_ENTERED)) {
        if (flagOn(FLAG_SEQUENCE_LATE)) gameMovie->setRange(60, 496);
        return s.playFull("5164.avi");
    }
    storyFlags->clear(FLAG_ZONE_SECOND_ENTERED);
    if (flagOn(FLAG_SEQUENCE_LOST)) return s.playFull(flagOn(FLAG_SEQUENCE_GOAL) ? "66.avi" : "65.avi");
    storyFlags->set(FLAG_ZONE_SECOND_WON);
    s.playFull("67.avi");
}

void secondNext(StepScript&) {
    if (flagOn(FLAG_ZONE_SECOND_WON)) return kitSwitchRoom("Rm2000");
    storyFlags->set(FLAG_ZONE_SECOND_ENTERED);
    storyFlags->set(FLAG_SEQUENCE_STARTING);
    kitSwitchRoom("95118");
}

constexpr Step kFirstSteps[] = {step::blockAndWait(120), step::call(firstOutcome), step::call(firstNext)};
constexpr Step kSecondSteps[] = {step::blockAndWait(120), step::call(secondOutcome), step::call(secondNext)};

constexpr ExitRow kExits[] = {{.name = "SouthExit7000", .base = ExitBase::South}};

// A cut-scene room while the sequences are open.
bool cutScene() { return flagOn(FLAG_LESSONS_DONE) && !flagOn(FLAG_ZONE_SECOND_WON); }

class Rm7000 : public KitRoom {
public:
    Rm7000() : KitRoom(kRm7000Table) {}
    void init() override {
        const bool scene = cutScene();
        if (scene) drawPic(PICTURE_BLACK);
        else showPicture();
        Room::init();
        if (!scene) {
            build();
            startAmbience();
        }
        if (interfaceBar) interfaceBar->roomEntered();
        gameObject->unblockInput();
        if (!scene) return;
        if (ambientSound) ambientSound->stop();
        attachScript(flagOn(FLAG_ZONE_FIRST_WON) ? makeCOScript7000() : new StepScript("WPScript7000", kFirstSteps));
    }
};

} // namespace

// The ambience is always the digital sound, whatever the sound option.
const RoomTable kRm7000Table{.name = "Rm7000", .picture = 7000, .ambience = 7000, .ambienceMode = 0, .exits = kExits};

Script* makeCOScript7000() { return new StepScript("COScript7000", kSecondSteps); }

Room* makeRm7000() { return new Rm7000; }
