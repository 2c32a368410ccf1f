/*
 * Puts up the office computer's monitor as an inset and runs the programs behind its buttons.
 * Set-up picks the picture by room, lays out the enabled buttons with a clickable feature each,
 * and starts an update timer on its own holder. Every four seconds the timer cues the screen,
 * which adds or removes blinkers that the timer itself then runs. A click starts a press script on
 * a holder that opens the program in a browser, then restores music, rebuilds the buttons and may
 * close the screen. Closing cues the screen's caller one tick later, and the globals below carry
 * state between all these objects.
 */
#include "game/framework/hypertext/pc_screen.h"

#include <string>

#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"

// Set by setUp; the destructor and dispose clear it only while it still names that screen, so a
// newer screen keeps its entry.
ObjectRef<PCScreen> pcScreen;
// Blinkers toggle only while this is 1; the trajectory script clears it while its movie plays and
// sets it again once its page opens.
int32_t pcScreenActive = 0;
// Set to the clicked button's type by its feature, -1 at set-up and on reset.
int32_t pressedButton = -1;
// Copied from kButtonSlots at set-up; the i-th button of the row sits at buttonX[i].
std::array<int32_t, 7> buttonX{};
// Set by the image-puzzle program; the press script then disposes the screen once it has rebuilt
// it. Cleared at the start of every press.
int32_t closeAfterProgram = 0;
// Only the trajectory press fills this; -1 leaves the music untouched both before and after the
// program.
int32_t pcSavedMusic = -1;
int32_t savedAmbient = -1;
ObjectRef<PCScreenUpdateTimer> pcUpdateTimer;

namespace {

// Slot x positions in button order: the first button at 233, the second at 174, the third at 293,
// and so on, alternating outwards.
constexpr std::array<int32_t, 7> kButtonSlots = {233, 174, 293, 114, 352, 55, 411};
// Rooms with a known monitor picture; any other room is logged in setUp.
constexpr int kLangleyOffice = 24100, kEmbassyOffice = 35100, kRoom5000 = 5000, kRoom5100 = 5100;
constexpr int kBlinkTicks = 30;
constexpr int kUpdateSeconds = 4;
constexpr int kPressWaitTicks = 2;
constexpr int kSpriteCursorKind = 10;

void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}
void controls(int on) {
    if (currentUser) currentUser->setControls(on);
}
bool inLangleyOffice(const PCScreen& s) { return s.roomNumber == kLangleyOffice; }

// The button is fetched through its reference and skipped when absent.
void disableHomeButton() {
    if (IntrPuzzButton* home = webHomeButton.get()) home->setCel(BUTTON_DISABLED);
}

// ---------------------------------------------------------------- programs

void openHomePage() { new Homepage; }

// The image-puzzle word picks the program: 31, 34 and 35 open pages 99169, 99170 and 99171, hide
// the mail button and ask for the screen to close afterwards; 36 and 37 build a tool screen by
// that code; any other value opens nothing. The home button is greyed in every case.
void openImagePuzzle() {
    const int code = pcTools[PC_IMAGE_PUZZLE];
    if (code == 31 || code == 34 || code == 35) {
        new HTMLPage(code == 31 ? 99169 : code == 34 ? 99170 : 99171);
        if (IntrPuzzButton* mail = comlinkButton.get()) mail->hide();
        closeAfterProgram = 1;
    } else if (code == 36 || code == 37) {
        makeScreen(code, std::string());
    }
    disableHomeButton();
}

void openOfficeNews() {
    setFlag(FLAG_PC_PAGE_99900_SEEN);
    new HTMLPage(99900);
}
void openSoundAnalysis() { makeScreen(1, std::string()); }   // recording 0
// Only cipher words 41 to 48 open a page; any other non-zero word still shows the button, and its
// press opens just the browser the press script made.
void openCipherPage() {
    if (pcTools[PC_CIPHER] >= 41 && pcTools[PC_CIPHER] <= 48) new HTMLPage(99130);
}
void openPhotoPage() { new HTMLPage(99198); }
void openVoiceMailPage() { new HTMLPage(99655); }
void openPage97726() {
    setFlag(FLAG_MOLE_HUNT_DUE);
    new HTMLPage(97726);
}
void openPage97670() { new HTMLPage(97670); }

using Available = bool (*)(const PCScreen& screen);

// One button kind: its type, its button picture, a test of whether it shows on a given screen, and
// what a press opens.
struct ButtonRow {
    int type;
    int view;
    Available available;
    void (*open)();   // null: the trajectory movie, which opens its own browser
};

// Looked up by type through rowOf, so row order here does not matter; kAddingOrder sets the
// layout. Types 2, 3 and 7 also require the Langley office room.
constexpr ButtonRow kButtonTable[] = {
    {0, 92051, [](const PCScreen&) { return pcTools[PC_HOME_PAGE] != 0; }, openHomePage},
    {1, 92052, [](const PCScreen&) { return pcTools[PC_IMAGE_PUZZLE] != 0; }, openImagePuzzle},
    {2, 92054, [](const PCScreen& s) { return inLangleyOffice(s) && flagOn(FLAG_PEG_THIEF_NEWS); }, openOfficeNews},
    {3, 92053, [](const PCScreen& s) { return inLangleyOffice(s) && pcTools[PC_TRAJECTORY] != 0; }, nullptr},
    {4, 92055, [](const PCScreen&) { return pcTools[PC_SOUND_ANALYSIS] != 0; }, openSoundAnalysis},
    {5, 92056, [](const PCScreen&) { return pcTools[PC_CIPHER] != 0; }, openCipherPage},
    {6, 92057, [](const PCScreen&) { return pcTools[PC_PHOTO_DOCTORING] != 0; }, openPhotoPage},
    {7, 92058, [](const PCScreen& s) { return inLangleyOffice(s) && pcTools[PC_VOICE_MAIL] != 0; }, openVoiceMailPage},
    {8, 92059, [](const PCScreen&) { return pcTools[PC_BUTTON_8] != 0; }, openPage97726},
    {9, 92040,
     [](const PCScreen&) { return flagOn(FLAG_BOOK_CROAK) || flagOn(FLAG_BOOK_RABID) || flagOn(FLAG_BOOK_KHAN); },
     openPage97670},
};

// Types in adding order; the Langley office's own three come last and are
// the first to be dropped when more than seven are enabled.
constexpr int kAddingOrder[] = {0, 1, 4, 5, 6, 8, 9};
// Appended only in room 24100, after the general types, taking whatever slots remain in the order
// 2, 7, 3.
constexpr int kLangleyAddingOrder[] = {2, 7, 3};

// Linear search; returns null for a type not in the table, which addButtons logs and skips.
const ButtonRow* rowOf(int type) {
    for (const ButtonRow& row : kButtonTable)
        if (row.type == type) return &row;
    return nullptr;
}

// Only types 0 and 1 ever blink: the home-page button while the inbox is not empty, the
// image-puzzle button while the current room is named Rm5100.
bool blinks(int type) {
    if (type == 0) return mailInbox && mailInbox->isEmpty() == 0;
    if (type == 1) return currentRoom && currentRoom->name == "Rm5100";
    return false;
}

// ---------------------------------------------------------------- scripts

// The press script lives on a permanent holder of its own, so nothing it
// waits for can leave it unowned; it reaches its screen by weak reference.
class PCButtonPressScript : public Script {
public:
    // The screen is held by weak reference, so state 2 can find it gone if the program closed it.
    PCButtonPressScript(int buttonType, PCScreen* on) : type_(buttonType), screen_(on) {
        name = "PCButtonPressScript";
    }
    void enterState(int previous) override;

private:
    int type_;
    ObjectRef<PCScreen> screen_;
};

// State 0 blocks input, pauses the blinkers and stops a playing ambient sound, remembering its
// number; the movie is played with this script as caller, or with no movie object the script cues
// itself at once. State 1 unblocks input and opens page 99104 in a browser whose client is this
// script. State 2 restarts the remembered ambient sound and ends the script.
class PlayKATScriptPC : public Script {
public:
    PlayKATScriptPC() { name = "PlayKATScriptPC"; }
    void enterState(int) override {
        switch (state) {
        case 0:
            if (gameObject) gameObject->blockInput();
            pcScreenActive = 0;
            savedAmbient = -1;
            if (ambientSound && ambientSound->isPlaying()) {
                savedAmbient = ambientSound->number;
                ambientSound->stop();
            }
            if (gameMovie) gameMovie->play(PC_TRAJECTORY_MOVIE, this, 0, MOVIE_OWN_SIZE_CLOSE, 0);
            else cue();
            break;
        case 1: {
            if (gameObject) gameObject->unblockInput();
            auto* web = new Web;
            web->client = this;
            new HTMLPage(99104);
            pcScreenActive = 1;
            break;
        }
        case 2:
            if (savedAmbient != -1 && ambientSound) ambientSound->playStream(savedAmbient, nullptr);
            dispose();
            break;
        default: break;
        }
    }
};

// State 0 opens the program, state 1 locks controls for two ticks, state 2 puts everything back;
// FLAG_PC_SCREEN_UP stays raised for the whole press.
void PCButtonPressScript::enterState(int) {
    switch (state) {
    case 0: {
        if (normalCursor) normalCursor->showNormalImage();
        pcSavedMusic = -1;
        closeAfterProgram = 0;
        setFlag(FLAG_PC_SCREEN_UP);
        const ButtonRow* row = rowOf(type_);
        // Only type 3 saves the playing song, so the stop below and the resume in state 2 act only
        // for the trajectory movie.
        if (type_ != 3) {
            auto* web = new Web;
            web->client = this;
            if (row && row->open) row->open();
        } else {
            if (gameMusic && gameMusic->isPlaying()) pcSavedMusic = gameMusic->number;
            attachScript(new PlayKATScriptPC, this);
        }
        if (pcSavedMusic != -1 && gameMusic) gameMusic->stop();
        break;
    }
    case 1:
        controls(0);
        ticks = kPressWaitTicks;
        break;
    case 2: {
        if (pcSavedMusic != -1 && gameMusic) {
            gameMusic->loops = 0;
            gameMusic->playNumber(pcSavedMusic);
        }
        controls(1);
        if (storyFlags) storyFlags->clear(FLAG_PC_SCREEN_UP);
        // A program may have ended the game or closed the screen meanwhile.
        PCScreen* screen = screen_.get();
        // All three must hold: the screen still exists, it is still the one on show, and it is
        // still the current inset; otherwise the rebuild is skipped.
        if (screen && pcScreen.get() == screen && currentInset == screen) {
            // Rebuilt rather than kept, since the program may have changed the words or flags that
            // decide which buttons show; the cue then refreshes their blinkers.
            screen->disposeButtons();
            screen->addButtons();
            screen->cue();
            if (closeAfterProgram) screen->dispose();
        }
        // Ends the permanent holder made by startOnHolder, then this script.
        if (Object* holder = client.get()) holder->dispose();
        dispose();
        break;
    }
    default: break;
    }
}

// Cues its object one tick after the screen has closed.
class PCDelayedCallBack : public Script {
public:
    // The target is held weakly, so a target gone during that tick is simply not cued.
    explicit PCDelayedCallBack(Object* toCue) : target_(toCue) { name = "PCDelayedCallBack"; }
    void enterState(int) override {
        // State 0 locks controls for one tick; state 1 unlocks them, cues the target and ends the
        // holder.
        if (state == 0) {
            controls(0);
            ticks = 1;
        } else if (state == 1) {
            controls(1);
            if (Object* who = target_.get()) {
                ObjectRun run(who);
                who->cue();
            }
            if (Object* holder = client.get()) holder->dispose();
        }
    }

private:
    ObjectRef<Object> target_;
};

// Gives a script a permanent list object of its own to run on; used for presses, the update timer
// and delayed callbacks.
void startOnHolder(Script* script) {
    auto* holder = new PermListObject;
    holder->name = "PermListObject";
    holder->attachScript(script);
}

} // namespace

// ---------------------------------------------------------------- buttons

PCButtonView::PCButtonView(int buttonType, int viewNumber) : picture(viewNumber), type(buttonType) {
    name = "PCButtonView";
}

// Each reference is cleared before its object goes, so after dispose the destructor finds nothing
// left to release a second time.
PCButtonView::~PCButtonView() {
    if (PCButtonInsetFeature* f = feature.get()) {
        feature = nullptr;
        f->dispose();
    }
    if (PCButtonBlinker* b = blinker.get()) {
        blinker = nullptr;
        objDestroy(b);
    }
}

void PCButtonView::dispose() {
    if (PCButtonInsetFeature* f = feature.get()) {
        feature = nullptr;
        f->dispose();
    }
    if (PCButtonBlinker* b = blinker.get()) {
        blinker = nullptr;
        objDestroy(b);
    }
    View::dispose();
}

PCButtonInsetFeature::PCButtonInsetFeature(int buttonType) : type(buttonType) { name = "PCButtonInsetFeature"; }

// Only the normal verb is taken; others return 0 and stay unhandled. The press script receives
// whatever screen is on show at the moment of the click.
int PCButtonInsetFeature::actOnVerb(int verb) {
    if (verb != VERB_NORMAL) return 0;
    pressedButton = type;
    startOnHolder(new PCButtonPressScript(type, pcScreen.get()));
    return 1;
}

// ---------------------------------------------------------------- the screen

PCScreen::PCScreen(int room) : PCScreen(room, nullptr) {}

PCScreen::PCScreen(int room, Object* cueAfter) : roomNumber(room) {
    name = "PCScreen";
    caller = cueAfter;
    setUp();
}

PCScreen* PCScreen::withCue(int room, Object* cueAfter) { return new PCScreen(room, cueAfter); }

// Buttons are destroyed directly here rather than disposed.
PCScreen::~PCScreen() {
    if (pcScreen.get() == this) pcScreen = nullptr;
    for (ObjectRef<PCButtonView>& ref : buttons) objDestroy(ref.get());
    buttons.clear();
}

// Raises FLAG_PC_SCREEN_UP, claims the globals, picks the picture, lays out the buttons, starts
// the update timer and cues once so blinkers start without waiting four seconds.
void PCScreen::setUp() {
    setFlag(FLAG_PC_SCREEN_UP);
    pcScreen = this;
    pcScreenActive = 1;
    pressedButton = -1;
    curUseSystemCursor(CUR_WAIT);

    // Room 24100 shows 92020, room 35100 shows 92030, rooms 5000 and 5100 show 92010; any other
    // room is logged and also gets 92010.
    int screenPicture = 92010;
    if (roomNumber == kLangleyOffice) screenPicture = 92020;
    else if (roomNumber == kEmbassyOffice) screenPicture = 92030;
    else if (roomNumber != kRoom5000 && roomNumber != kRoom5100) errInfo("Unknown Room number %d", roomNumber);
    Inset::init(screenPicture, 0, 16, 512, 384);
    if (roomNumber == kRoom5100 && picture) picture->stamp();

    buttonX = kButtonSlots;
    addButtons();
    // Falls back to a system cursor when the game object or its normal cursor is missing.
    if (gameObject && normalCursor) gameObject->setGameCursor(normalCursor);
    else curUseSystemCursor(kSpriteCursorKind);
    // The timer is recorded globally as well as started, so cue can join new blinkers to it.
    auto* timer = new PCScreenUpdateTimer(this);
    pcUpdateTimer = timer;
    startOnHolder(timer);
    cue();
}

// Example: in room 24100 with home, image-puzzle and cipher words on, FLAG_PEG_THIEF_NEWS set and
// voice mail on, the types come out as 0, 1, 5, 2, 7 at x 233, 174, 293, 114, 352. Existing
// buttons stay in the list, so disposeButtons must run first for a fresh row.
void PCScreen::addButtons() {
    std::vector<int> types;
    for (int type : kAddingOrder) types.push_back(type);
    if (roomNumber == kLangleyOffice)
        for (int type : kLangleyAddingOrder) types.push_back(type);
    for (int type : types) {
        const ButtonRow* row = rowOf(type);
        if (!row) {
            errInfo("Unknown button");
            continue;
        }
        // Stops at PC_MAX_BUTTONS, which matches the size of buttonX, so every index in the layout
        // loop below has a slot.
        if (!row->available(*this) || buttons.size() >= PC_MAX_BUTTONS) continue;
        buttons.emplace_back(new PCButtonView(type, row->view));
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        PCButtonView* button = buttons[i].get();
        if (!button) continue;
        const int x = buttonX[i];
        button->addVerb(VERB_NORMAL);
        button->setView(button->picture);
        button->init(x, PC_BUTTON_Y);
        button->makeOpaque();
        button->setPriority(PC_BUTTON_PRIORITY);
        // Each button gets a 48 by 48 click area at its slot carrying the same type; the button
        // keeps it through its feature reference.
        auto* feature = new PCButtonInsetFeature(button->type);
        feature->setRect(x, PC_BUTTON_Y, PC_BUTTON_SIZE, PC_BUTTON_SIZE);
        button->feature = feature;
    }
}

// The list is swapped out first, so buttons is already empty while each old button disposes.
void PCScreen::disposeButtons() {
    std::vector<ObjectRef<PCButtonView>> old;
    old.swap(buttons);
    for (ObjectRef<PCButtonView>& ref : old)
        if (PCButtonView* button = ref.get()) button->dispose();
}

std::vector<int> PCScreen::buttonTypes() const {
    std::vector<int> types;
    for (const ObjectRef<PCButtonView>& ref : buttons)
        if (const PCButtonView* button = ref.get()) types.push_back(button->type);
    return types;
}

// Does nothing outside inset input mode. Otherwise a button that should blink and has no blinker
// gets one, joined to the update timer that drives it; a button that should stop loses its blinker
// and returns to cel 0.
void PCScreen::cue() {
    if (inputMode != MODE_INSET) return;
    for (ObjectRef<PCButtonView>& ref : buttons) {
        PCButtonView* button = ref.get();
        if (!button) continue;
        const bool wanted = blinks(button->type);
        if (wanted && !button->blinker.get()) {
            auto* blinker = new PCButtonBlinker;
            button->blinker = blinker;
            if (PCScreenUpdateTimer* timer = pcUpdateTimer.get()) timer->join(blinker);
            blinker->attach(button, nullptr, nullptr);
        } else if (!wanted && button->blinker.get()) {
            PCButtonBlinker* blinker = button->blinker.get();
            button->blinker = nullptr;
            objDestroy(blinker);
            button->setCel(0);
        }
    }
}

// The caller reference is cleared before the callback starts, so a second dispose cannot cue it
// again.
void PCScreen::dispose() {
    ObjectRun run(this);
    disposeButtons();
    if (pcScreen.get() == this) pcScreen = nullptr;
    if (Object* who = caller.get()) {
        caller = nullptr;
        startOnHolder(new PCDelayedCallBack(who));
    }
    Inset::dispose();
}

void PCScreen::highlight() {
    if (normalCursor) normalCursor->showNormalImage();
}

// ---------------------------------------------------------------- blinkers and the update timer

PCButtonBlinker::PCButtonBlinker() { name = "PCButtonBlinker"; }

// After a 30-tick wait it flips its client's cel between 0 and 2, only in inset mode with
// pcScreenActive at 1, then rearms itself in state 0 with a fresh 30 ticks: cel 0, 2, 0 and so on.
void PCButtonBlinker::enterState(int) {
    if (state == 0) {
        ticks = kBlinkTicks;
        return;
    }
    auto* button = dynamic_cast<View*>(client.get());
    if (button && inputMode == MODE_INSET && pcScreenActive == 1) button->setCel(button->cel == 2 ? 0 : 2);
    state = 0;
    ticks = kBlinkTicks;
}

PCScreenUpdateTimer::PCScreenUpdateTimer(PCScreen* on) : screen(on) { name = "PCScreenUpdateTimer"; }

void PCScreenUpdateTimer::join(PCButtonBlinker* blinker) { blinkers.emplace_back(blinker); }

// Blinkers run from this timer's doit, over a copy of the list so blinkers joined or destroyed
// during the pass do not disturb it; emptied references are dropped afterwards.
void PCScreenUpdateTimer::doit() {
    ObjectRun run(this);
    Script::doit();
    std::vector<ObjectRef<PCButtonBlinker>> running = blinkers;
    for (ObjectRef<PCButtonBlinker>& ref : running)
        if (PCButtonBlinker* blinker = ref.get()) blinker->doit();
    std::erase_if(blinkers, [](const ObjectRef<PCButtonBlinker>& ref) { return ref.get() == nullptr; });
}

// Every four seconds cues its screen while that screen is still the one on show. Otherwise it
// clears the global timer only when no screen is up and the global still names this timer, so a
// newer screen's timer is kept; then it ends its holder.
void PCScreenUpdateTimer::enterState(int) {
    if (state == 0) {
        seconds = kUpdateSeconds;
        return;
    }
    PCScreen* mine = screen.get();
    if (mine && pcScreen.get() == mine) {
        mine->cue();
        state = 0;
        seconds = kUpdateSeconds;
        return;
    }
    if (!pcScreen.get() && pcUpdateTimer.get() == this) pcUpdateTimer = nullptr;
    if (Object* holder = client.get()) holder->dispose();
}

// Start values: no screen or timer, blinking paused, every slot zero until the next setUp copies
// them in.
void pcScreenResetGlobals() {
    pcScreen = nullptr;
    pcScreenActive = 0;
    pressedButton = -1;
    buttonX = {};
    closeAfterProgram = 0;
    pcSavedMusic = -1;
    savedAmbient = -1;
    pcUpdateTimer = nullptr;
}
