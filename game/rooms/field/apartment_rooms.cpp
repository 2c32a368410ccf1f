// Birdsong's apartment and its second room: the conversation that decides
// Max's fate, the Lange scene, and afterwards the arrest that waits for a
// player who stays in the apartment.
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/field_logic.h"
#include "game/rooms/field/field_rooms.h"

namespace {

// Rm57100 loads and locks this view before the Lange script runs; langeOver unlocks it.
constexpr int VIEW_LANGE_CHOICE = 911;
constexpr int SOUND_ARREST = 56015;

// The arrest sound lives while the countdown may still end in it.
ObjectRef<Sound> arrestSound;

// ---------------------------------------------------------------- conversations

constexpr DialogRow kApartmentDialogs[] = {
    {.first = 0, .last = 132}, {.first = 165, .last = 437}, {.first = 465, .last = 551},
    {.first = 570, .last = 724}, {.first = 735, .last = 1163},
};
// The betrayal rows set FLAG_MAX_BETRAYED and lead to Dialog row 4. The sparing rows set
// FLAG_MAX_SPARED and lead to row 3. Each pair differs only in `.on` and `.line`.
constexpr ChoiceRow kApartmentChoices[] = {
    {.on = {0, -1, -1, -1}, .line = 0, .next = 1},
    {.on = {1, -1, -1, -1}, .line = 1, .next = 2},
    {.on = {1, -1, -1, -1}, .line = 2, .next = 4, .setFlag = FLAG_MAX_BETRAYED},   // BetrayMaxKneecaps
    {.on = {1, -1, -1, -1}, .line = 3, .next = 3, .setFlag = FLAG_MAX_SPARED},     // LiveMax
    {.on = {2, -1, -1, -1}, .line = 4, .next = 4, .setFlag = FLAG_MAX_BETRAYED},   // BetrayMaxKneecaps
    {.on = {2, -1, -1, -1}, .line = 5, .next = 3, .setFlag = FLAG_MAX_SPARED},     // LiveMax
};

// The picture choice: its Dialog goes and the movie holds its frame while
// the choice plays on.
void raduzShootsLange(DItem& choice) {
    // The Dialog is hidden only if its parent still exists; pause(0) holds the current frame.
    if (Dialog* dialog = choice.parent.get()) dialog->hide();
    if (gameMovie) gameMovie->pause(0);
}

constexpr DialogRow kLangeDialogs[] = {{.first = 0, .last = 252}, {.first = 254, .last = 367}, {.first = 368, .last = 456}};
// Both spoken lines set FLAG_RADUZ_SHOT, end the talk, and lead to row 2. The picture choice,
// drawn from view 911 at (410, 400), leads to row 1 and sets no flag. langeOver later passes that
// flag to langeEnd.
constexpr ChoiceRow kLangeChoices[] = {
    {.line = 0, .next = 2, .setFlag = FLAG_RADUZ_SHOT, .ending = true},   // LangeShootRaduz
    {.line = 1, .next = 2, .setFlag = FLAG_RADUZ_SHOT, .ending = true},   // LangeShootRaduz
    {.view = VIEW_LANGE_CHOICE, .loop = 1, .cel = 0, .x = 410, .y = 400, .next = 1,
     .select = raduzShootsLange},   // RaduzShootLange
};

// ---------------------------------------------------------------- scripts

void startApartmentTalk(StepScript& s) { kitStartConversation(kApartmentConversation, &s); }
// Each conversation gets the running step script, so the script moves to its next step when the
// talk is over.
void startLangeTalk(StepScript& s) { kitStartConversation(kLangeConversation, &s); }

// FLAG_APARTMENT_TALKED is what Rm57000::init passes to apartmentEntry on later visits.
void apartmentTalkOver(StepScript&) {
    flagSet(FLAG_APARTMENT_TALKED);
    flagSet(FLAG_APARTMENT_VISITED);
    flagClear(FLAG_MAP_BIRDSONG);
    kitStopConversationMovie();
}

// The opening movie stops at frame 132, the last frame of Dialog row 0, so the talk picks up where
// it left off.
constexpr Step kApartmentSteps[] = {
    {.setFlag = FLAG_APARTMENT_TALK, .end = StepEnd::Movie, .file = "57001.avi", .first = 0, .last = 132,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startApartmentTalk),
    {.run = apartmentTalkOver, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};

// Plays into the Sound that Rm57000::init creates just before attaching this script, with the
// script as the one to cue.
void arrestSounds(StepScript& s) {
    playSoundThenCue(arrestSound.get(), SOUND_ARREST, &s);
}
void quietApartment(StepScript&) {
    if (ambientSound) ambientSound->stop();
}
void jail(StepScript&) { gameOver(GAME_OVER_JAIL); }

// Thirty seconds after the player enters, the arrest sound plays and the ambience stops. After two
// ticks the game ends in jail.
constexpr Step kArrestSteps[] = {
    step::waitSeconds(30),
    {.ending = true, .block = true, .run = arrestSounds},
    {.run = quietApartment, .end = StepEnd::Ticks, .count = 2},
    step::call(jail),
};

// The view is unlocked before the outcome is checked. On a death the function returns before the
// mail is sent and before the room switch.
void langeOver(StepScript&) {
    flagSet(FLAG_LANGE_DONE);
    flagClear(FLAG_MAP_BIRDSONG);
    kitStopConversationMovie();
    resUnlock(VIEW_LANGE_CHOICE, RES_VIEW);
    if (langeEnd(flagTest(FLAG_RADUZ_SHOT) != 0) == LangeEnd::Death) {
        gameOver(GAME_OVER_DEAD);
        return;
    }
    TextMail::sendLater("Tough call: Reze, Zuduz M.", 98214, 0, 30);
    kitSwitchRoom("Rm57000");
}

constexpr Step kLangeSteps[] = {
    {.setFlag = FLAG_LANGE_TALK, .end = StepEnd::Movie, .file = "57103.avi", .first = 0, .last = 252,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startLangeTalk),
    step::call(langeOver),
};

// Used as Rm57000's entry script. The arrest script instead sits in the room's `.scripts` and is
// attached by init.
constexpr ScriptTable kApartmentScript{"EnterScript57000", kApartmentSteps};
constexpr ScriptTable kArrestScript{"ArrestPlayerScript57000", kArrestSteps};
constexpr ScriptTable kApartmentScripts[] = {kArrestScript};
constexpr ScriptTable kLangeScript{"LangeEnter57100", kLangeSteps};

// ---------------------------------------------------------------- features

constexpr CloseUpTable kStatueAndLamp{.name = "StatueAndLampInset57000", .view = 57010, .takesPlainClick = true};
constexpr CloseUpTable kBook{.name = "BookInset57000", .view = 57020, .takesPlainClick = true};
constexpr CloseUpTable kBearPhoto{.name = "BearPhotoInset57000", .view = 57030, .takesPlainClick = true};
constexpr CloseUpTable kHorseStatue{.name = "HorseStatueInset57000", .view = 57040, .takesPlainClick = true};
// Both rooms' calendar features share this close-up.
constexpr CloseUpTable kCalendar{.name = "CalendarInset57000", .view = 57120, .takesPlainClick = true};

// Examining any of the five features in Rm57000 sets this flag; the calendar in Rm57100 has no
// act, so it does not.
void examined(Feature&, int) { flagSet(FLAG_APARTMENT_EXAMINED); }

// The south exit has no destination of its own.
constexpr ExitRow kExits57000[] = {
    {.name = "SouthExit57000", .base = ExitBase::South},
    {.name = "TopWestExit57000", .rect = {0, 0, 32, 125}, .cursor = KitCursor::West, .to = "Rm57100"},
    // Overlaps the south exit's band; the south exit comes first.
    {.name = "BottomWestExit57000", .rect = {0, 200, 32, 360}, .cursor = KitCursor::West, .to = "Rm57100"},
};
constexpr FeatureRow kFeatures57000[] = {
    {.name = "StatueAndLamp57000", .rect = {416, 150, 60, 80}, .closeUp = &kStatueAndLamp, .act = examined},
    {.name = "BookOnTable57000", .rect = {231, 300, 45, 30}, .closeUp = &kBook, .act = examined},
    {.name = "BearPhoto57000", .rect = {156, 100, 50, 55}, .closeUp = &kBearPhoto, .act = examined},
    {.name = "HorseStatue57000", .rect = {266, 180, 60, 55}, .closeUp = &kHorseStatue, .act = examined},
    {.name = "Calendar57000", .rect = {14, 135, 60, 60}, .closeUp = &kCalendar, .act = examined},
};

constexpr ExitRow kExits57100[] = {
    {.name = "EastExit57100", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm57000"},
};
constexpr FeatureRow kFeatures57100[] = {
    {.name = "Calendar57100", .rect = {301, 150, 50, 55}, .closeUp = &kCalendar},
};

// ---------------------------------------------------------------- rooms

class Rm57000 : public KitRoom {
public:
    Rm57000() : KitRoom(kRm57000Table) {}
    // Stops the ambience and disposes the arrest sound if it exists. Clearing FLAG_ARREST_SOUND
    // means a later entry starts with the flag off.
    ~Rm57000() override {
        if (ambientSound) ambientSound->stop();
        // The conversation goes with the kit room; the arrest sound only if it exists.
        if (Sound* s = arrestSound.get()) s->dispose();
        arrestSound = nullptr;
        if (storyFlags) storyFlags->clear(FLAG_ARREST_SOUND);   // the flags may be gone at shut-down
    }
    // Cues sent to this room do nothing.
    void cue() override {}

    // The room is built and the bar told of the entry before the entry is decided. For a
    // conversation entry, the picture, input and ambience are all left to the script.
    void init() override {
        Room::init();
        build();
        if (interfaceBar) interfaceBar->roomEntered();
        ApartmentEntry entry = apartmentEntry(flagTest(FLAG_APARTMENT_TALKED) != 0, flagTest(FLAG_LANGE_DONE) != 0,
                                              arrestSound.get() != nullptr);
        if (entry == ApartmentEntry::Conversation) {
            attachScript(makeEntryScript());   // the movie covers the play area
            return;
        }
        // The flag is set before the picture is shown. The sound object and arrest script are
        // added only after the ambience starts.
        if (entry == ApartmentEntry::Arrest) flagSet(FLAG_ARREST_SOUND);
        showPicture();
        gameObject->unblockInput();
        startAmbience();
        if (entry == ApartmentEntry::Arrest) {
            arrestSound = new Sound;
            attachScript(new StepScript(kArrestScript));
        }
    }
};

class Rm57100 : public KitRoom {
public:
    Rm57100() : KitRoom(kRm57100Table) {}
    void cue() override {}

    // On a plain entry input is unblocked before build, unlike Rm57000. Otherwise pic 1 is drawn
    // under the wait cursor, and the choice view is loaded and locked before the entry script is
    // attached.
    void init() override {
        Room::init();
        if (interfaceBar) interfaceBar->roomEntered();
        if (langeRoom(flagTest(FLAG_LANGE_ARMED) != 0, flagTest(FLAG_LANGE_DONE) != 0,
                      flagTest(FLAG_LANGE_SCENE_OFF) != 0) == LangeRoom::Plain) {
            showPicture();
            gameObject->unblockInput();
            build();
            return;
        }
        drawPic(1);
        curUseSystemCursor(CUR_WAIT);
        resGet(VIEW_LANGE_CHOICE, RES_VIEW);
        resLock(VIEW_LANGE_CHOICE, RES_VIEW);
        attachScript(makeEntryScript());
    }
};

} // namespace

const ConversationTable kApartmentConversation{.movie = "57001.avi", .messages = 57000, .dialogs = kApartmentDialogs,
                                               .choices = kApartmentChoices, .liveFlag = FLAG_APARTMENT_TALK};
const ConversationTable kLangeConversation{.movie = "57103.avi", .messages = 57100, .dialogs = kLangeDialogs,
                                           .choices = kLangeChoices, .liveFlag = FLAG_LANGE_TALK};

// The apartment's ambience uses ROOM_MUSIC_DIGITAL. The second room sets no ambience.
const RoomTable kRm57000Table{.name = "Rm57000", .picture = 57000, .ambience = 57000,
                              .ambienceMode = ROOM_MUSIC_DIGITAL, .exits = kExits57000, .features = kFeatures57000,
                              .entry = &kApartmentScript, .scripts = kApartmentScripts,
                              .conversation = &kApartmentConversation};
const RoomTable kRm57100Table{.name = "Rm57100", .picture = 57100, .exits = kExits57100, .features = kFeatures57100,
                              .entry = &kLangeScript, .conversation = &kLangeConversation};

// Both rooms are made through their subclasses so that their own init, cue and destructor apply.
Room* makeRm57000() { return new Rm57000; }
Room* makeRm57100() { return new Rm57100; }
