// Raduz's office in the embassy: the wide view, the desk with what the story
// puts on it (the music swan, two envelopes, a video camera), the computer
// and the phone, and the swan's two close-ups. Every room here rings while a
// call waits.
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/views/cycle.h"
#include "game/rooms/shared/desk_computer.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/office_calls.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/phone_keypad.h"
#include "game/rooms/field/embassy_office_logic.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/ringing_room.h"

namespace {

// Inventory numbers added or held when the desk's things are taken.
constexpr int ITEM_VIDEO_CAMERA = 12;
constexpr int ITEM_MUSIC_SWAN = 19;
constexpr int ITEM_PHOTO_PEMBRY = 31;
// Room number handed to PCScreen when the computer opens plainly.
constexpr int kDeskRoomNumber = 35100;
// Tool number handed to makeScreen for the footage viewer.
constexpr int kKneeViewerTool = 57;


// Adds the item and makes it the held one. If the inventory returns no entry after adding, it is
// only added.
void holdItem(int item) {
    invent->add(item);
    if (invItem* it = invent->item(item)) it->hold();
}

// ---------------------------------------------------------------- the computer's scripts

void kneeViewer(StepScript&) {
    flagSet(FLAG_FOOTAGE_VIEWED);
    // The held item is let go and the sprite cursor restored before the viewer opens, so neither
    // carries into the tool screen.
    invent->releaseHeld();
    curUseSpriteCursor();
    kitPlayAlert(175);
    new Web;
    makeScreen(kKneeViewerTool, std::string());
}
// After kneeViewer runs, the script waits two ticks before it ends.
constexpr Step kKneeSteps[] = {{.run = kneeViewer, .end = StepEnd::Ticks, .count = 2}};

// The swan sequence: the drive's sound (its own, so a busy alert sound or a
// missing sound cannot hold it up), three pictures, then the page.
ObjectRef<View> swanViews[3];

// All three are opaque and share priority 410. They appear one by one, 20 ticks apart, each over
// the last.
constexpr ViewRow kSwanViews[] = {
    {.name = "View", .view = 97627, .x = 0, .y = 16, .priority = 410, .opaque = true},
    {.name = "View", .view = 97611, .x = 131, .y = 154, .priority = 410, .opaque = true},
    {.name = "View", .view = 97614, .x = 156, .y = 189, .priority = 410, .opaque = true},
};
// Each view is kept in swanViews so swanPage can dispose all three at the end.
void swanView(int i) { swanViews[i] = kitAddView(kSwanViews[i]); }
void swanView1(StepScript&) { swanView(0); }
void swanView2(StepScript&) { swanView(1); }
void swanView3(StepScript&) { swanView(2); }
void swanPage(StepScript&) {
    for (ObjectRef<View>& v : swanViews) {
        if (View* view = v.get()) view->dispose();
        // The references are cleared as well, so none points at a disposed view if the sequence
        // runs again.
        v = nullptr;
    }
    // Input comes back here, just before the web page opens.
    gameObject->unblockInput();
    new Web;
    new HTMLPage(97150);
}
// The first step waits for sound 175 to end. The three pictures then take 20 ticks each, so the
// page opens 60 ticks after the sound.
constexpr Step kSwanSteps[] = {
    {.block = true, .end = StepEnd::Sound, .count = 175},
    {.run = swanView1, .end = StepEnd::Ticks, .count = 20},
    {.run = swanView2, .end = StepEnd::Ticks, .count = 20},
    {.run = swanView3, .end = StepEnd::Ticks, .count = 20},
    step::call(swanPage),
};
// useComputer picks these by index (0 the footage viewer, 1 the swan), so their order matters. The
// desk room's table also lists them.
constexpr ScriptTable kDeskScripts[] = {
    {"IDKneeScript35000", kKneeSteps},
    {"UnfoldMusicSwanScript35100", kSwanSteps},
};

int useComputer(Feature&, int verb) {
    // The home page, and sound analysis once the birdsong mail is read and the map reported, are
    // switched on at every click, whatever the verb turns out to be.
    pcTools[PC_HOME_PAGE] = 1;
    if (offersSoundAnalysis(flagOn(FLAG_BIRDSONG_MAIL_READ), flagOn(FLAG_MAP_REPORTED))) pcTools[PC_SOUND_ANALYSIS] = 1;
    switch (embassyComputerAction(heldItemVerb, verb)) {
    // Pass returns 0. Each handled action returns 1.
    case EmbassyComputer::Pass: return 0;
    case EmbassyComputer::KneeViewer: currentRoom->attachScript(new StepScript(kDeskScripts[0])); return 1;
    case EmbassyComputer::Swan:
        // The swan-disk flag is set before the held item goes and the sequence starts.
        flagSet(FLAG_SWAN_DISK_RUN);
        invent->releaseHeld();
        curUseSpriteCursor();
        currentRoom->attachScript(new StepScript(kDeskScripts[1]));
        return 1;
    case EmbassyComputer::Catalogue:
        invent->releaseHeld();
        currentRoom->attachScript(new EBMCatScript24100);
        return 1;
    case EmbassyComputer::Marivell:
        invent->releaseHeld();
        currentRoom->attachScript(new launchMarivell);
        return 1;
    case EmbassyComputer::Screen: new PCScreen(kDeskRoomNumber); return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- the desk's things

constexpr CloseUpTable kEnvelopeInset{.name = "EnvelopeInset35100", .view = 35180, .rect = {0, 15, 512, 385}};
constexpr CloseUpTable kCameraInset{.name = "CameraInset35100", .view = 35190, .rect = {0, 15, 512, 385}};
constexpr const CloseUpTable* kDeskCloseUps[] = {&kEnvelopeInset, &kCameraInset};

// The two envelopes and their picture: taking either takes both.
ObjectRef<Feature> topEnvelope, bottomEnvelope;
ObjectRef<View> envelopePicture;

void takeEnvelopes(Feature& clicked, int) {
    // The flags swap from on the desk to taken, so deskUpClose and wideDesk stop laying the
    // envelopes out.
    flagClear(FLAG_ENVELOPES_ON_DESK);
    flagSet(FLAG_ENVELOPES_TAKEN);
    invent->add(ITEM_PHOTO_PEMBRY);
    kitPlayAlert(35018);
    if (View* picture = envelopePicture.get()) picture->dispose();
    kitOpenCloseUp(kEnvelopeInset);
    // A video mail with a newscast attachment is queued with a delay of 60, its read flag being
    // FLAG_ASAI_MAIL_READ.
    VideoMail::sendLaterWithAttachment("It's you and Asai: Vavurode, Dodazi J.", "35103.avi", FLAG_ASAI_MAIL_READ,
                                       60, MailAttachment::make("Newscasts ", 98114));
    // Both envelope features share this action. The loop disposes whichever twin was not clicked,
    // skipping the clicked one so it is not disposed twice, and the clicked one goes last.
    for (ObjectRef<Feature>* twin : {&topEnvelope, &bottomEnvelope})
        if (Feature* f = twin->get(); f && f != &clicked) f->dispose();
    clicked.dispose();
}

void takeCamera(Feature& view, int) {
    // Same swap as the envelopes: off the desk, taken, so the camera's view is not added again.
    flagClear(FLAG_CAMERA_ON_DESK);
    flagSet(FLAG_CAMERA_TAKEN);
    kitPlayAlert(50011);
    holdItem(ITEM_VIDEO_CAMERA);
    kitOpenCloseUp(kCameraInset);
    view.dispose();
}

void takeSwan(Feature&, int) {
    // The swan is only added here, not held. swanInHand holds it later, once it has been opened.
    invent->add(ITEM_MUSIC_SWAN);
    kitSwitchRoom("Rm35001");
}

constexpr FeatureRow kEnvelopes[] = {
    {.name = "TopEnvelope35100", .rect = {451, 309, 60, 25}, .act = takeEnvelopes},
    {.name = "BottomEnvelope35100", .rect = {414, 335, 96, 39}, .act = takeEnvelopes},
};
constexpr ViewRow kDeskViews[] = {
    {.name = "SwanTwo", .view = 35102, .x = 263, .y = 300, .opaque = true, .verbs = {VERB_NORMAL}, .act = takeSwan},
    {.name = "Envelope35100", .view = 35103, .x = 413, .y = 311, .opaque = true},
    {.name = "VideoCamera35100", .view = 35107, .x = 297, .y = 306, .opaque = true, .verbs = {VERB_NORMAL},
     .act = takeCamera},
};
constexpr ViewRow kWideViews[] = {
    {.name = "WideRoomMusicSwan35001", .view = 35002, .x = 236, .y = 247, .opaque = true},
    {.name = "WideRoomEnvelope35001", .view = 35003, .x = 259, .y = 278, .opaque = true},
    {.name = "WideRoomVideoCamera35001", .view = 35007, .x = 243, .y = 251, .opaque = true},
};

// The light of the voice mail blinks while the desk is shown: each end of
// its loop starts the loop again.
class VoiceLight : public Prop {
public:
    VoiceLight() { name = "VoiceLight36000"; }
    // Each time the loop ends, EndLoop cues the light, which attaches a fresh EndLoop, so it
    // blinks for as long as the light exists.
    void cue() override { attachCycler(new EndLoop(this, this)); }
};

void lightTheVoiceMail() {
    auto* light = new VoiceLight;
    light->setView(35300);
    light->loop = 0;
    light->cel = 0;
    light->init(417, 316);
    light->cycleSpeed = 8;
    // The first cycle is started here directly. Every later one comes from cue().
    light->attachCycler(new EndLoop(light, light));
}

// ---------------------------------------------------------------- exits and features

void missTheSecondCall() {
    // Leaving the wide office while the second call still waits marks that call as missed.
    if (callBWaits()) flagSet(FLAG_SECOND_OFFICE_CALL_MISSED);
}
// Once the second call has been answered, the way out passes Max's office
// one time.
const char* leaveTheOffice() {
    // Returns Rm35700 once after the second call and sets the passed flag, so every later exit
    // goes to Rm1000, the room wideDesk treats as the map.
    if (flagOn(FLAG_SECOND_OFFICE_CALL) && !flagOn(FLAG_MAX_OFFICE_PASSED)) {
        flagSet(FLAG_MAX_OFFICE_PASSED);
        return "Rm35700";
    }
    return "Rm1000";
}

void takeThePhone(Feature&, int) {
    // A ringing call is stopped first when the current room is a RingingRoom.
    if (auto* room = dynamic_cast<RingingRoom*>(currentRoom)) room->stopCall();
    gameObject->switchRoom(new PhoneKeyPad(PHONE_EMBASSY));
}

constexpr ExitRow kExits35000[] = {
    {.name = "SouthExit35000", .base = ExitBase::South, .act = missTheSecondCall, .leadsTo = leaveTheOffice},
};
constexpr FeatureRow kFeatures35000[] = {
    {.name = "FileCabinet35000", .rect = {151, 153, 37, 87}, .to = "Rm35400"},
    {.name = "Desk35000", .rect = {118, 227, 284, 123}, .cursor = KitCursor::North, .still = true, .to = "Rm35100"},
};
constexpr ExitRow kExits35100[] = {
    {.name = "SouthExit35100", .base = ExitBase::South, .to = "Rm35000"},
    {.name = "WestExit35100", .rect = {0, 0, 32, 200}, .cursor = KitCursor::West, .to = "Rm35400"},
};
// All five verbs on the computer go through useComputer, which sorts them by the held item's verb.
constexpr FeatureRow kFeatures35100[] = {
    {.name = "Computer35100", .rect = {3, 210, 138, 138},
     .verbs = {VERB_NORMAL, VERB_VIDEO_CAMERA, VERB_HACKER_DISK, VERB_CATALOGUE, VERB_MARIVELL_DISK},
     .answer = useComputer},
    {.name = "Phone35100", .rect = {350, 288, 97, 49}, .act = takeThePhone},
};

void openTheSwan(Feature&, int) {
    // The swan's sound plays, then the first swan close-up opens.
    kitPlayAlert(35120);
    kitSwitchRoom("Rm35002");
}
constexpr FeatureRow kSwan35001[] = {{.name = "OpenMusciSwan35001", .rect = {172, 15, 255, 384}, .act = openTheSwan}};
constexpr ExitRow kExits35002[] = {
    {.name = "SouthExit35001", .base = ExitBase::South, .to = "Rm35100"},
    {.name = "WestExit35001", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm35100"},
    {.name = "EastExit35001", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm35100"},
};

// The entries' last steps, once the controls are on.
void textMailDue(StepScript& s) {
    // deskOnEntry is fed only these five flags, with fromMap false. Its sound-hack flag is one of
    // them and is set below, so the mail is sent at most once.
    if (deskOnEntry({.suspectIdentified = flagOn(FLAG_SUSPECT_IDENTIFIED),
                     .pegThiefVideoRead = flagOn(FLAG_PEG_THIEF_VIDEO_READ),
                     .quarterShownPlain = flagOn(FLAG_QUARTER_SHOWN_PLAIN),
                     .spoken = flagOn(FLAG_SPOKEN),
                     .soundHackMailSent = flagOn(FLAG_SOUND_HACK_MAIL_SENT)},
                    false)
            .textMail) {
        flagSet(FLAG_SOUND_HACK_MAIL_SENT);
        TextMail::send("Sound Hack is your friend: Ziduzu, Rurova A.", 98086);
    }
    // Each of these one-step entry scripts disposes itself when done.
    s.dispose();
}
void swanInHand(StepScript& s) {
    // Runs once after the swan has been opened. The flag stops it from taking the swan back into
    // hand on later entries.
    if (flagOn(FLAG_SWAN_OPENED) && !flagOn(FLAG_SWAN_BACK_IN_HAND)) {
        flagSet(FLAG_SWAN_BACK_IN_HAND);
        if (invItem* swan = invent->item(ITEM_MUSIC_SWAN)) swan->hold();
    }
    s.dispose();
}
constexpr Step kTextMailSteps[] = {step::call(textMailDue)};
constexpr Step kSwanInHandSteps[] = {step::call(swanInHand)};
constexpr ScriptTable kEntry35000{"EnterScript35000", kTextMailSteps};
constexpr ScriptTable kEntry35100{"EnterScript35100", kSwanInHandSteps};

// ---------------------------------------------------------------- rooms

DeskFlags deskFlagsNow() {
    return {.suspectIdentified = flagOn(FLAG_SUSPECT_IDENTIFIED),
            .pegThiefVideoRead = flagOn(FLAG_PEG_THIEF_VIDEO_READ),
            .stakeoutOpeningSeen = flagOn(FLAG_STAKEOUT_OPENING_SEEN),
            .cameraTaken = flagOn(FLAG_CAMERA_TAKEN),
            .yingTalked = flagOn(FLAG_YING_TALKED),
            .envelopesTaken = flagOn(FLAG_ENVELOPES_TAKEN),
            .quarterShownPlain = flagOn(FLAG_QUARTER_SHOWN_PLAIN),
            .langeArmed = flagOn(FLAG_LANGE_ARMED),
            .carrot = flagOn(FLAG_CARROT),
            .spoken = flagOn(FLAG_SPOKEN),
            .cameraChipTaken = flagOn(FLAG_CAMERA_CHIP_TAKEN),
            .cameraMailSent = flagOn(FLAG_CAMERA_MAIL_SENT),
            .swanOnDesk = flagOn(FLAG_SWAN_ON_DESK),
            .envelopesOnDesk = flagOn(FLAG_ENVELOPES_ON_DESK),
            .cameraOnDesk = flagOn(FLAG_CAMERA_ON_DESK),
            .soundHackMailSent = flagOn(FLAG_SOUND_HACK_MAIL_SENT),
            .cameraDue = flagOn(FLAG_CAMERA_DUE),
            .hackerDiskDue = flagOn(FLAG_HACKER_DISK_DUE)};
}

// What stands on the desk follows the flags, and arrives on the way in
// from the map.
void wideDesk() {
    // The flags decide what stands on the desk. Whether an item arrives now depends also on coming
    // in from Rm1000.
    const bool fromMap = gameObject->previousRoomName == "Rm1000";
    const DeskEntry e = deskOnEntry(deskFlagsNow(), fromMap);
    if (e.swan) kitAddView(kWideViews[0]);
    // An arrival sets the on-desk flag, which deskUpClose reads, and preloads 35102, the swan view
    // that room draws.
    if (e.swanArrives) {
        flagSet(FLAG_SWAN_ON_DESK);
        resGet(35102, RES_VIEW);
    }
    if (e.envelope) kitAddView(kWideViews[1]);
    // 35180 is the view of the envelope close-up that takeEnvelopes opens.
    if (e.envelopeArrives) {
        flagSet(FLAG_ENVELOPES_ON_DESK);
        resGet(35180, RES_VIEW);
    }
    if (e.cameraMail) {
        // The flag is set with the mail, and deskOnEntry reads it back, so this mail goes once.
        flagSet(FLAG_CAMERA_MAIL_SENT);
        VideoMail::sendLaterWithAttachment("Birdsong's in trouble: Rezoza, Vavezi M.", "35201.avi", 0, 0,
                                           MailAttachment::make("Camera", 98092));
    }
    if (e.camera) kitAddView(kWideViews[2]);
    // 35190 is the view of the camera close-up that takeCamera opens.
    if (e.cameraArrives) {
        flagSet(FLAG_CAMERA_ON_DESK);
        resGet(35190, RES_VIEW);
    }
}
// wideDesk runs before the call sound and the build, so its views and flags are in place first.
constexpr EntryStep kSteps35000[] = {KitStep::Picture,    KitStep::RoomInit,   wideDesk,
                                     RingingRoom::callSoundStep, KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, KitStep::Entry};

void deskUpClose() {
    // Either waiting message lights the voice-mail lamp.
    if (flagOn(FLAG_PHONE_MESSAGE_WAITING) || flagOn(FLAG_PHONE_MESSAGE_WAITING_2)) lightTheVoiceMail();
    if (flagOn(FLAG_SWAN_ON_DESK)) {
        curUseSystemCursor(CUR_WAIT);
        // The swan's open sound (35120) and both swan close-up pictures (35130, 35140) are loaded
        // under the wait cursor before its view is added.
        resGet(35120, RES_SOUND);
        resGet(35130, RES_PIC);
        resGet(35140, RES_PIC);
        kitAddView(kDeskViews[0]);
    }
    if (flagOn(FLAG_ENVELOPES_ON_DESK)) {
        curUseSystemCursor(CUR_WAIT);
        resGet(35018, RES_SOUND);
        // Both features are kept in references so that taking either one can dispose the other.
        topEnvelope = kitAddFeature(kEnvelopes[0]);
        bottomEnvelope = kitAddFeature(kEnvelopes[1]);
        envelopePicture = kitAddView(kDeskViews[1]);
    }
    if (flagOn(FLAG_CAMERA_ON_DESK)) {
        curUseSystemCursor(CUR_WAIT);
        // 50011 is the sound takeCamera plays.
        resGet(50011, RES_SOUND);
        kitAddView(kDeskViews[2]);
    }
}
// Here the call sound comes after the controls are on, unlike the wide office, where it comes
// before the build.
constexpr EntryStep kSteps35100[] = {KitStep::Picture,    KitStep::RoomInit,   deskUpClose,
                                     KitStep::Build,      KitStep::BarEntered, KitStep::ControlsOn,
                                     RingingRoom::callSoundStep, KitStep::Entry};

// The swan opened: it is off the desk, and its story flags move on.
void swanRead() {
    // Clearing the on-desk flag keeps deskUpClose from adding the swan view again. swanRead runs
    // last, on every entry to the second close-up.
    flagClear(FLAG_SWAN_ON_DESK);
    // FLAG_SWAN_OPENED is what swanInHand needs before it holds the swan.
    for (int f : {FLAG_LANGE_ARMED, FLAG_SWAN_OPENED, FLAG_SWAN_OPENED_B}) flagSet(f);
}
constexpr EntryStep kSteps35002[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, swanRead};

} // namespace

// Both desk close-up tables, envelope first, then camera.
std::span<const CloseUpTable* const> embassyDeskCloseUps() { return kDeskCloseUps; }

const RoomTable kRm35000Table{.name = "Rm35000", .picture = 35000, .exits = kExits35000, .features = kFeatures35000,
                              .entry = &kEntry35000, .steps = kSteps35000};
// The envelope features are listed as rows that come later, since deskUpClose adds them only when
// their flag is on.
constexpr LaterRow kLater35100[] = {{.feature = &kEnvelopes[0], .when = "once the envelopes come"},
                                    {.feature = &kEnvelopes[1], .when = "once the envelopes come"}};
const RoomTable kRm35100Table{.name = "Rm35100", .picture = 35100, .exits = kExits35100, .features = kFeatures35100,
                              .entry = &kEntry35100, .scripts = kDeskScripts, .steps = kSteps35100,
                              .later = kLater35100};
const RoomTable kRm35001Table{.name = "Rm35001", .picture = 35130, .features = kSwan35001};
const RoomTable kRm35002Table{.name = "Rm35002", .picture = 35140, .exits = kExits35002, .steps = kSteps35002};

// The wide office and the desk ring while a call waits. The two swan close-ups are plain KitRooms.
Room* makeRm35000() { return new RingingRoom(kRm35000Table); }
Room* makeRm35100() { return new RingingRoom(kRm35100Table); }
Room* makeRm35001() { return new KitRoom(kRm35001Table); }
Room* makeRm35002() { return new KitRoom(kRm35002Table); }
