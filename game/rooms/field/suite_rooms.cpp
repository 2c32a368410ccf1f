// The assassination suite. Its two story words (suiteState, suiteExitState)
// live with the save; the back room lays itself out by the first, the way
// out plays its ending by the second. Once the PEG is at the window only the
// trigger takes clicks: it listens in permanentList with the controls off.
#include "game/rooms/field/suite_rooms.h"

#include <optional>
#include <string_view>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/sound/one_shot_sound.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/story/story_state.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/suite_logic.h"

namespace {

// The trigger's view resource: Rm96300 loads and locks it on init and unlocks it in its
// destructor, so it stays loaded while the window loop runs.
constexpr int kTriggerView = 911;
constexpr int kShowStyleFade = 8;

// ---------------------------------------------------------------- the way out

void startEnding(StepScript& s) {
    // In state 0 the first walkout plays 96200.avi and sets the warned flag; the next one plays
    // the missed ending and sets the done flag, which leaveOrStay then reads.
    const SuiteEnding e = exitEnding(suiteExitState, flagTest(FLAG_WALKOUT_WARNED) != 0);
    if (e.file) {
        s.playFull(e.file);
    } else {
        s.playRange(SUITE_MOVIE, e.range.first, e.range.last, MOVIE_DOUBLE_CLOSE);
    }
    // The flag is set once playback has started and before the wait step, so leaveOrStay already
    // sees it.
    if (e.setFlag >= 0) flagSet(e.setFlag);
}

void leaveOrStay(StepScript& s) {
    if (ambientSound) ambientSound->stop();
    gameObject->unblockInput();
    // With state 0 only the done flag sends the player to Rm60500; any other state always leaves.
    if (endingLeavesSuite(suiteExitState, flagTest(FLAG_WALKOUT_DONE) != 0)) endingSwitchRoom("Rm60500");
    else s.dispose();   // warned once, the player stays
}

constexpr Step kExitSteps[] = {
    {.block = true, .run = startEnding},
    step::wait(2),
    step::call(leaveOrStay),
};
constexpr ScriptTable kExitScript96200{"ExitScript96200", kExitSteps};

void attachExitScript() {
    // Without a current room no script is attached and no ending plays.
    if (currentRoom) currentRoom->attachScript(new StepScript(kExitScript96200));
}

// ---------------------------------------------------------------- the window loop and the trigger

void shotLands(StepScript&) {
    // State 2 makes exitEnding play the suite movie's frames 1800–2169.
    suiteExitState = 2;
    attachExitScript();
}
constexpr Step kShootSteps[] = {
    step::range(SUITE_MOVIE, 765, 938, MOVIE_DOUBLE_KEEP_OPEN),
    step::call(shotLands),
};
constexpr ScriptTable kShootScript{"ShootPresidentScript96300", kShootSteps};

// Plays the window loop from its cues (the view is the movie's client) and,
// with the PEG loaded, takes the one pull of the trigger.
class PEGTriggerView96300 : public View {
public:
    // Registered in permanentList so that it hears clicks while the controls are blocked; the
    // destructor releases it there.
    PEGTriggerView96300() {
        name = "PEGTriggerView96300";
        setView(kTriggerView);
        setLoop(1);
        x = 430;
        y = 420;
        draw();
        if (normalCursor) normalCursor->showNormalImage();
        if (permanentList) permanentList->add(this);
    }
    ~PEGTriggerView96300() override {
        if (permanentList) permanentList->release(this);
    }

    void cue() override {
        // Each cue counts one pass: the first call, from startWindowLoop, plays 1080–1184, the
        // second 1200–1293, and so on alternately, the movie cueing its client again at each
        // range's end.
        ++passes_;
        const std::optional<FrameRange> range = triggerRange(passes_);
        // On the tenth cue nothing was pulled: the ending starts with state 1, the missed one.
        if (!range) {   // the chance has passed: the suite's ending begins
            beginEnding(this);
            suiteExitState = 1;
            attachExitScript();
            dispose();
            return;
        }
        // Without a movie the loop just stops here; passes_ has still advanced.
        if (!gameMovie) return;
        gameMovie->setRange(range->first, range->last);
        gameMovie->play(SUITE_MOVIE, this, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
    }

    int onEvent(EventRecord* event) override {
        // Only a button-up inside the view is taken; returning 0 leaves the event to others.
        if (!containsEvent(event) || !(eventType & EVENT_BUTTON_UP_MASK)) return 0;
        return actOnVerb(currentUser ? currentUser->verb : 0);
    }

    int actOnVerb(int verb) override {
        // An unloaded PEG ignores the pull, so triggerShot below is always called with true.
        if (verb != VERB_NORMAL || !flagTest(FLAG_PEG_LOADED)) return 0;
        flagSet(FLAG_PEG_FIRED);
        flagClear(FLAG_PEG_LOADED);
        beginEnding(this);   // the one pull decides how the suite ends, hit or missed
        // The frame is read before the pause; with no movie it is 0, which lies in no window and
        // counts as a miss.
        const int frame = gameMovie ? gameMovie->currentFrame() : 0;
        if (gameMovie) gameMovie->pause(0);
        // Frame 1100 falls in 1093–1119 and plays the shot; frame 1150 falls between windows and
        // plays the missed ending.
        if (triggerShot(frame, true) == TriggerPull::Hit) {
            if (currentRoom) currentRoom->attachScript(new StepScript(kShootScript));
        } else {
            suiteExitState = 1;
            attachExitScript();
        }
        dispose();
        return 1;
    }

private:
    int passes_ = 0;
};

// ---------------------------------------------------------------- scripts

void raisePEG(StepScript& s) {
    // The raise ends at 1079, just before the loop's first half begins at 1080.
    curUseSystemCursor(CUR_ARROW);
    stopRoomMusic();
    s.playRange(SUITE_MOVIE, 960, 1079, MOVIE_DOUBLE_KEEP_OPEN);
}
// The controls stay off: from here on only the trigger takes clicks.
void startWindowLoop(StepScript&) { (new PEGTriggerView96300)->cue(); }

// The raise blocks until played; the loop is then started and the script disposes itself, leaving
// the trigger view in charge.
constexpr Step kPEGUpSteps[] = {
    {.block = true, .run = raisePEG},
    {.run = startWindowLoop, .end = StepEnd::Dispose},
};

void lookOut(StepScript& s) {
    if (!gameMovie) return;
    gameMovie->setRange(1605, 1785);
    s.playFull(SUITE_MOVIE);
}
// The controls come back only after the look out of the window has played.
void controlsBack(StepScript&) { gameObject->unblockInput(); }

constexpr Step kOutWindowSteps[] = {
    {.block = true, .run = lookOut},
    {.run = controlsBack, .end = StepEnd::Dispose},
};

// The stairs play frames 0–750 of the suite movie, then switch to Rm96100.
constexpr Step kStairsSteps[] = {
    {.block = true, .end = StepEnd::Movie, .file = SUITE_MOVIE, .first = 0, .last = 750, .mode = MOVIE_DOUBLE_CLOSE},
    step::switchRoom("Rm96100"),
};

// The assembly room only sets FLAG_PEG_ASSEMBLED and switches back to Rm96300, whose init reads
// that flag.
constexpr Step kAssembleSteps[] = {
    {.setFlag = FLAG_PEG_ASSEMBLED, .end = StepEnd::SwitchRoom, .file = "Rm96300"},
};

constexpr ScriptTable kStairsScript{"GrendelStairsScript96000", kStairsSteps};
constexpr ScriptTable kAssembleScript{"AssemblePEGScript96700", kAssembleSteps};
// pegAnswer and lookOutOfTheWindow pick these by index (1 and 0), so the order must stay.
constexpr ScriptTable kBackRoomScripts[] = {
    {"OutWindowScript96300", kOutWindowSteps},
    {"PEGUpWindowScript96300", kPEGUpSteps},
    kShootScript,
};

// ---------------------------------------------------------------- the back room's features

// A new back room over the old one, its sound playing on through the switch.
void relayOut(int16_t state, int sound) {
    // The state is written before the switch, since the new Rm96300 lays itself out from it in
    // init.
    suiteState = state;
    new OneShotSound(sound);
    kitSwitchRoom("Rm96300");
}

void uncover(Feature&, int) { relayOut(1, 96110); }
void floorAct(Feature&, int) {
    const FloorClick click = floorClick(suiteState);
    // In state 1 the room is rebuilt in state 2 with sound 96111; otherwise only the word becomes
    // 1 and the room stays as drawn.
    if (click.redraw) relayOut(static_cast<int16_t>(click.state), 96111);
    else suiteState = static_cast<int16_t>(click.state);
}
void openCase(Feature&, int) { relayOut(4, 96113); }
void assemble(Feature&, int) {
    // No relayout here: the state is written for the back room's next entry and the assembly room
    // is entered instead.
    suiteState = 4;
    kitSwitchRoom("Rm96700");
}
int pegAnswer(Feature& peg, int verb) {
    // A held needle pack loads the PEG whatever the verb and is taken from the inventory;
    // otherwise only the normal verb raises the PEG.
    if (heldItemVerb == VERB_NEEDLE_PACK) {
        if (invent) {
            invent->releaseHeld();
            invent->remove(ITEM_NEEDLE_PACK);
        }
        flagSet(FLAG_PEG_LOADED);
        return 1;
    }
    if (verb != VERB_NORMAL) return 0;
    peg.attachScript(new StepScript(kBackRoomScripts[1]));
    return 1;
}
void lookOutOfTheWindow(Feature& window, int) { window.attachScript(new StepScript(kBackRoomScripts[0])); }

// The floor and both cases share one rect; each layout adds at most one of them.
constexpr KitRect kFloorRect{200, 250, 150, 150};
constexpr FeatureRow kBackRoomFeatures[] = {
    {.name = "Floor96300", .rect = kFloorRect, .act = floorAct},
    {.name = "ClosedCase96300", .rect = kFloorRect, .act = openCase},
    {.name = "OpenedCase96300", .rect = kFloorRect, .act = assemble},
    {.name = "PEG96300", .rect = {200, 150, 150, 150}, .verbs = {VERB_NORMAL, VERB_NEEDLE_PACK}, .answer = pegAnswer},
    {.name = "OutWindow96300", .rect = {60, 25, 356, 43}, .act = lookOutOfTheWindow},
};
constexpr ViewRow kBackRoomViews[] = {
    {.name = "CoveredFloorView96300", .view = 96301, .x = 0, .y = 189, .verbs = {VERB_NORMAL}, .act = uncover},
};

// ---------------------------------------------------------------- exits

const char* eastOf96200() { return flagTest(FLAG_SUITE_NORTH) ? "Rm96300" : "Rm96100"; }

constexpr KitRect kNorthRect{100, 100, 350, 250};
// The north exit sets the flag that eastOf96200 reads to pick where Rm96200's east exit leads.
constexpr ExitRow kExits96100[] = {
    {.name = "NorthExit96100", .rect = kNorthRect, .cursor = KitCursor::North, .to = "Rm96300",
     .act = [] { flagSet(FLAG_SUITE_NORTH); }},
    {.name = "WestExit96100", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm96200"},
};
// Rm96200's north exit goes nowhere itself: it starts the way-out script.
constexpr ExitRow kExits96200[] = {
    {.name = "NorthExit96200", .rect = kNorthRect, .cursor = KitCursor::North, .to = nullptr,
     .act = attachExitScript},
    {.name = "EastExit96200", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = nullptr,
     .leadsTo = eastOf96200},
};
constexpr ExitRow kExits96300[] = {
    {.name = "WestExit96300", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm96200"},
    {.name = "EastExit96300", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm96200"},
};

// ---------------------------------------------------------------- rooms

// The stairs draw nothing: the movie plays over what the map left.
void readyTheSuite() {
    resGet(96100, RES_PIC);
    resGet(96120, RES_VIEW);
}
void quietWithTheNeedles() {
    if (ambientSound) ambientSound->stop();
    if (invent) invent->add(ITEM_NEEDLE_PACK);
}
// The needle pack is added once the bar is entered, before the entry script plays the stairs.
constexpr EntryStep kEntry96000[] = {KitStep::RoomInit, readyTheSuite, KitStep::BarEntered, quietWithTheNeedles,
                                     KitStep::Entry};

class Rm96300 : public KitRoom {
public:
    Rm96300() : KitRoom(kRm96300Table) {}
    ~Rm96300() override { resUnlock(kTriggerView, RES_VIEW); }
    void init() override {
        // The base Room::init runs; the picture, features and exits are then added by hand from
        // the layout and the table.
        Room::init();
        const SuiteLayout& layout = backRoom(suiteState);
        if (layout.state == 3 && flagTest(FLAG_PEG_ASSEMBLED)) {
            showMode = kShowStyleFade;
            flagClear(FLAG_PEG_ASSEMBLED);
        }
        drawPic(layout.picture);
        for (const char* row : layout.features)
            if (row) addNamed(row);
        for (const ExitRow& row : table().exits) kitAddExit(row);
        resGet(kTriggerView, RES_VIEW);
        resLock(kTriggerView, RES_VIEW);
        if (interfaceBar) interfaceBar->roomEntered();
        // Input comes back only after every feature and exit is in place.
        gameObject->unblockInput();
    }

private:
    // A name is looked up among both features and views; a name in neither adds nothing.
    void addNamed(std::string_view wanted) {
        for (const FeatureRow& row : table().features)
            if (wanted == row.name) kitAddFeature(row);
        for (const ViewRow& row : table().views)
            if (wanted == row.name) kitAddView(row);
    }
};

class Rm96700 : public KitRoom {
public:
    // Fades in; its entry script then sets the assembled flag and returns to Rm96300.
    Rm96700() : KitRoom(kRm96700Table) { showMode = kShowStyleFade; }
};

} // namespace

const RoomTable kRm96000Table{.name = "Rm96000", .entry = &kStairsScript, .steps = kEntry96000};
const RoomTable kRm96100Table{.name = "Rm96100", .picture = 96100, .ambience = 96100, .ambienceMode = 0,
                              .exits = kExits96100};
const RoomTable kRm96200Table{.name = "Rm96200", .picture = 96200, .exits = kExits96200,
                              .scripts = {&kExitScript96200, 1}};
const RoomTable kRm96300Table{.name = "Rm96300", .exits = kExits96300, .features = kBackRoomFeatures,
                              .views = kBackRoomViews, .scripts = kBackRoomScripts};
const RoomTable kRm96700Table{.name = "Rm96700", .picture = 1, .entry = &kAssembleScript};

Room* makeRm96000() { return new KitRoom(kRm96000Table); }
Room* makeRm96100() { return new KitRoom(kRm96100Table); }
Room* makeRm96200() { return new KitRoom(kRm96200Table); }
Room* makeRm96300() { return new Rm96300; }
Room* makeRm96700() { return new Rm96700; }
