// The house: the street, the front, the door and its knocker. The first
// knock plays the cut scene; later knocks only knock.
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/home_rooms.h"

namespace {

constexpr int kStreet = 10000;
constexpr int kKnock = 10010;

// ---------------------------------------------------------------- the street

constexpr ExitRow kStreetExits[] = {{.name = "SouthExit10000", .to = "Rm1000"}};
constexpr FeatureRow kStreetFeatures[] = {
    {.name = "House10100", .rect = {431, 140, 75, 35}, .cursor = KitCursor::North, .still = true, .to = "Rm10100"},
};

// The street's ambience asks only whether the number is already there, not
// whether it still plays; it streams whatever the sound option.
void streetAmbience() {
    if (ambientSound && ambientSound->number != kStreet) {
        ambientSound->stop();
        ambientSound->loops = 0;
        ambientSound->playStream(kStreet, nullptr);
    }
    if (gameMusic && gameMusic->number != kStreet) gameMusic->stop();
}

constexpr EntryStep kEntry10000[] = {streetAmbience,      KitStep::Picture,   KitStep::RoomInit, KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn};

// ---------------------------------------------------------------- the front

constexpr ExitRow kFrontExits[] = {{.name = "SouthExit10000", .to = "Rm1000"}};
constexpr ViewRow kFrontViews[] = {{.name = "HouseView10100", .view = 10020, .opaque = true}};

// The door lights up with the second north cursor.
class Door10100 : public Feature {
public:
    Door10100() {
        name = "Door10100";
        addVerb(VERB_NORMAL);
        setRect(230, 215, 35, 90);
    }
    void highlight() override {
        if (gameObject) gameObject->setGameCursor(northCursor2);
    }
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        kitSwitchRoom("Rm10200");
        return 1;
    }
};

class Rm10100 : public KitRoom {
public:
    Rm10100() : KitRoom(kRm10100Table) {}

protected:
    void build() override {
        KitRoom::build();
        new Door10100;
    }
};

// ---------------------------------------------------------------- the door

// Knock scripts running.
int knockCount = 0;

// One knock: the sound with the controls off; the first knock ever leads
// into the cut scene. It belongs to its room and dies with it, uncued.
class KnockScript10200 : public Script {
public:
    KnockScript10200() { name = "KnockScript10200"; }
    ~KnockScript10200() override {
        if (Sound* s = sound_.get()) {
            s->client = nullptr;
            s->dispose();
        }
    }
    void enterState(int) override {
        if (state == 0) {
            sound_ = new Sound;
            currentUser->setControls(0);
            playSoundThenCue(sound_, kKnock, this);
            return;
        }
        if (state != 1) return;
        if (Sound* s = sound_.get()) s->dispose();
        sound_ = nullptr;
        const bool firstKnock = !storyFlags->test(FLAG_HOUSE_SCENE_SEEN) && knockCount == 1;
        knockCount -= 1;
        currentUser->setControls(1);
        if (firstKnock) return kitSwitchRoom("Rm12000");
        dispose();
    }

private:
    ObjectRef<Sound> sound_;
};

void knock(Feature&, int) {
    knockCount += 1;
    if (currentRoom) currentRoom->attachScript(new KnockScript10200);
}

constexpr ExitRow kDoorExits[] = {{.name = "SouthExit10200", .to = "Rm10100"}};
constexpr FeatureRow kDoorFeatures[] = {{.name = "Knocker10200", .rect = {115, 50, 100, 140}, .act = knock}};

// The last visit's knock scripts died with it: none runs now.
void noKnocksYet() { knockCount = 0; }
constexpr EntryStep kEntry10200[] = {noKnocksYet,         KitStep::Picture,   KitStep::RoomInit, KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn};

// ---------------------------------------------------------------- the cut scene

constexpr Step kSceneSteps[] = {
    step::wait(2),
    step::movie("12100.avi", MOVIE_DOUBLE_CLOSE),
    // The movie's last picture stays until the map's movie covers it.
    {.run = [](StepScript&) { mapEnterBlank = 0; }, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};

constexpr ScriptTable kScene12000{"Script12000", kSceneSteps};
void sceneSeenInSilence() {
    if (ambientSound) ambientSound->stop();
    if (gameMusic) gameMusic->stop();
    storyFlags->set(FLAG_HOUSE_SCENE_SEEN);
}
constexpr EntryStep kEntry12000[] = {KitStep::RoomInit, sceneSeenInSilence, KitStep::Entry};

} // namespace

const RoomTable kRm10000Table{.name = "Rm10000", .picture = kStreet, .exits = kStreetExits, .features = kStreetFeatures,
                              .steps = kEntry10000};
const RoomTable kRm10100Table{.name = "Rm10100", .picture = PICTURE_BLACK, .exits = kFrontExits, .views = kFrontViews};
const RoomTable kRm10200Table{.name = "Rm10200", .picture = 10200, .exits = kDoorExits, .features = kDoorFeatures,
                              .steps = kEntry10200};
const RoomTable kRm12000Table{.name = "Rm12000", .entry = &kScene12000, .steps = kEntry12000};

int houseKnockCount() { return knockCount; }

Room* makeRm10000() { return new KitRoom(kRm10000Table); }
Room* makeRm10100() { return new Rm10100; }
Room* makeRm10200() { return new KitRoom(kRm10200Table); }
Room* makeRm12000() { return new KitRoom(kRm12000Table); }
