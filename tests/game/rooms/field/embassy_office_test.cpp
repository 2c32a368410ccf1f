// Raduz's embassy office: the decisions over the flags, the tables, and on
// the whole game the ringing, the desk's things, the swan sequence, the
// folder and Yuri's call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/sound/ambient.h"
#include "game/rooms/shared/desk_computer.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/office_calls.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/yuri_call.h"
#include "game/rooms/field/embassy_office_logic.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/ringing_room.h"
#include "tests/support/room_test.h"

namespace {

// ---------------------------------------------------------------- decisions

TEST(EmbassyOfficeRules, TheDeskOnEntry) {
    // Each row pairs a flag set and whether the office was entered from the map with the DeskEntry
    // it must yield; `what` names the row in failure output, and the desk-entry fields a row
    // leaves out are false.
    struct Row {
        const char* what;
        DeskFlags flags;
        bool fromMap;
        DeskEntry want;
    };
    // The swan's base case; the rows after it drop Ying's talk, add langeArmed or leave the map,
    // and each of those loses the swan entirely.
    const DeskFlags swanDue{.yingTalked = true, .hackerDiskDue = true};
    // All five flags the envelopes need; the variants show that envelopesTaken or a missing
    // suspectIdentified turns off both the envelope and its arrival.
    const DeskFlags envelopesDue{.suspectIdentified = true, .pegThiefVideoRead = true, .quarterShownPlain = true,
                                 .spoken = true, .soundHackMailSent = true};
    // One flag brings the camera; taking its chip or the camera itself cancels it.
    const DeskFlags cameraDue{.stakeoutOpeningSeen = true};
    // With carrot and cameraDue, the camera also brings its mail; once cameraMailSent is set, the
    // camera still arrives but without the mail.
    const DeskFlags mailDue{.carrot = true, .cameraDue = true};
    // An empty want means every DeskEntry field is false. A swan already on the desk shows without
    // the map, while arrivals and the camera mail need fromMap; the text mail comes on any entry
    // until soundHackMailSent.
    const Row kRows[] = {
        {"nothing", {}, true, {}},
        {"the swan from the map", swanDue, true, {.swan = true, .swanArrives = true}},
        {"the swan, not from the map", swanDue, false, {}},
        {"the swan opened", {.yingTalked = true, .langeArmed = true, .hackerDiskDue = true}, true, {}},
        {"the swan without Ying's talk", {.hackerDiskDue = true}, true, {}},
        {"the swan on the desk already", {.swanOnDesk = true}, false, {.swan = true}},
        {"the envelopes", envelopesDue, true, {.envelope = true, .envelopeArrives = true}},
        {"the envelopes taken",
         {.suspectIdentified = true, .pegThiefVideoRead = true, .envelopesTaken = true, .quarterShownPlain = true,
          .spoken = true, .soundHackMailSent = true},
         true, {}},
        {"the envelopes without the suspect",
         {.pegThiefVideoRead = true, .quarterShownPlain = true, .spoken = true, .soundHackMailSent = true}, true, {}},
        {"the camera", cameraDue, true, {.camera = true, .cameraArrives = true}},
        {"the camera, its chip taken", {.stakeoutOpeningSeen = true, .cameraChipTaken = true}, true, {}},
        {"the camera taken", {.stakeoutOpeningSeen = true, .cameraTaken = true}, true, {}},
        {"the camera mail", mailDue, true, {.camera = true, .cameraArrives = true, .cameraMail = true}},
        {"the camera mail sent", {.carrot = true, .cameraMailSent = true, .cameraDue = true}, true,
         {.camera = true, .cameraArrives = true}},
        {"the camera mail, not from the map", mailDue, false, {}},
        {"the camera mail, camera taken", {.cameraTaken = true, .carrot = true, .cameraDue = true}, true, {}},
        {"the text mail on any entry",
         {.suspectIdentified = true, .pegThiefVideoRead = true, .quarterShownPlain = true, .spoken = true}, false,
         {.textMail = true}},
        {"the text mail sent",
         {.suspectIdentified = true, .pegThiefVideoRead = true, .quarterShownPlain = true, .spoken = true,
          .soundHackMailSent = true},
         false, {}},
    };
    // Each field is compared on its own, so a failure names both the field and the row.
    for (const Row& r : kRows) {
        const DeskEntry e = deskOnEntry(r.flags, r.fromMap);
        EXPECT_EQ(e.swan, r.want.swan) << r.what;
        EXPECT_EQ(e.envelope, r.want.envelope) << r.what;
        EXPECT_EQ(e.camera, r.want.camera) << r.what;
        EXPECT_EQ(e.swanArrives, r.want.swanArrives) << r.what;
        EXPECT_EQ(e.envelopeArrives, r.want.envelopeArrives) << r.what;
        EXPECT_EQ(e.cameraArrives, r.want.cameraArrives) << r.what;
        EXPECT_EQ(e.cameraMail, r.want.cameraMail) << r.what;
        EXPECT_EQ(e.textMail, r.want.textMail) << r.what;
    }
}

// Held item and verb map to an action: an empty hand with the normal verb gets the screen and with
// verb 2 passes; item 11 gets the screen only with the normal verb, while 16 opens the knee viewer
// under either verb.
TEST(EmbassyOfficeRules, TheComputerAndTheFolder) {
    using C = EmbassyComputer;
    // Item 0 is an empty hand; the rest are inventory numbers, and each one's verb equals its own
    // number.
    const struct {
        int held, verb;
        C act;
    } kClicks[] = {
        {0, VERB_NORMAL, C::Screen},     {0, 2, C::Pass},
        {16, VERB_NORMAL, C::KneeViewer}, {16, 16, C::KneeViewer},
        {35, 35, C::Swan},               {36, 36, C::Catalogue},
        {32, 32, C::Marivell},           {11, VERB_NORMAL, C::Screen},
        {11, 11, C::Pass},
    };
    // Both numbers are streamed so a failing click shows which pair it was.
    for (const auto& c : kClicks) EXPECT_EQ(embassyComputerAction(c.held, c.verb), c.act) << c.held << "/" << c.verb;
    // Of the three cases checked, sound analysis is offered only for true then false.
    EXPECT_TRUE(offersSoundAnalysis(true, false));
    EXPECT_FALSE(offersSoundAnalysis(true, true));
    EXPECT_FALSE(offersSoundAnalysis(false, false));

    // Forward from the closed folder to page six and no further; back to the
    // closed folder and out.
    std::vector<int> pages{1};
    // Six forward turns from the closed folder's page 1 reach 6 and then stay there, so the last
    // turn repeats 6.
    for (int i = 0; i < 6; ++i) pages.push_back(turnFolder(pages.back(), true));
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 6}));
    // Backward turns step down one page at a time, and the loop ends when page 1 turns to 0, out
    // of the folder.
    std::vector<int> back{6};
    while (back.back() != 0) back.push_back(turnFolder(back.back(), false));
    EXPECT_EQ(back, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));

    // A page is shown only when open is set together with a page flag; otherwise the result is 1.
    // With pages 3 and 5 both set, 3 is shown.
    EXPECT_EQ(folderShown({}), 1);
    EXPECT_EQ(folderShown({.cover = true}), 1);
    EXPECT_EQ(folderShown({.page4 = true, .open = true}), 4);
    EXPECT_EQ(folderShown({.page4 = true}), 1) << "a page without the open folder";
    EXPECT_EQ(folderShown({.open = true}), 1) << "open with no page";
    EXPECT_EQ(folderShown({.page3 = true, .page5 = true, .open = true}), 3) << "several pages: the first";
    EXPECT_EQ(folderShown({.open = true, .page6 = true}), 6);
    // Only the two ends of the page-to-flag mapping are fixed here; the game test below sees 470
    // at page four.
    EXPECT_EQ(folderPageFlag(1), 467);
    EXPECT_EQ(folderPageFlag(6), 479);
}

// ---------------------------------------------------------------- tables

TEST(EmbassyOfficeTables, RowsAndTheFactory) {
    // Each row gives table, feature name, rectangle, cursor and destination (nullptr when the
    // click leads nowhere); only SouthExit35600 sets the trailing flag.
    const RowWant kRows[] = {
        {&kRm35100Table, "WestExit35100", {0, 0, 32, 200}, KitCursor::West, "Rm35400"},
        {&kRm35600Table, "SouthExit35600", {80, 360, 345, 50}, KitCursor::South, "Rm35500", true},
        {&kRm35000Table, "FileCabinet35000", {151, 153, 37, 87}, KitCursor::Normal, "Rm35400"},
        {&kRm35000Table, "Desk35000", {118, 227, 284, 123}, KitCursor::North, "Rm35100"},
        {&kRm35100Table, "Computer35100", {3, 210, 138, 138}, KitCursor::Normal, nullptr},
        {&kRm35100Table, "Phone35100", {350, 288, 97, 49}, KitCursor::Normal, nullptr},
        {&kRm35001Table, "OpenMusciSwan35001", {172, 15, 255, 384}, KitCursor::Normal, nullptr},
        {&kRm35300Table, "Light35300", {270, 125, 187, 187}, KitCursor::Normal, nullptr},
        {&kRm35400Table, "ClosedFile35400", {66, 144, 371, 196}, KitCursor::Normal, nullptr},
        {&kRm35500Table, "FileHandle35500", {87, 238, 290, 161}, KitCursor::Normal, nullptr},
        {&kRm35500Table, "Hacker35500", {174, 196, 123, 225}, KitCursor::Normal, "Rm35701"},
        {&kRm35500Table, "Folder35500", {185, 166, 114, 25}, KitCursor::Normal, "Rm35600"},
        {&kRm35600Table, "LeftPage35600", {19, 335, 60, 65}, KitCursor::Normal, nullptr},
        {&kRm35600Table, "RightPage35600", {455, 335, 56, 69}, KitCursor::Normal, nullptr},
    };
    expectRows(kRows);
    // The computer's verbs are the normal verb plus items 16, 35, 36 and 32, the same ones the
    // action table above routes, ending in 0.
    const FeatureRow* computer = featureNamed(kRm35100Table, "Computer35100");
    EXPECT_EQ(computer->verbs, (KitVerbs{VERB_NORMAL, 16, 35, 36, 32, 0}));
    EXPECT_TRUE(featureNamed(kRm35000Table, "Desk35000")->still);
    EXPECT_EQ(kRm35000Table.ambience, NO_AMBIENCE);

    // The registry is emptied first, so the rows checked come only from fieldRoomsBoot.
    clearRoomRegistry();
    fieldRoomsBoot();
    std::vector<std::string> rows;
    for (const RoomRow& r : fieldRoomRows()) rows.push_back(r.name);
    for (const char* room : {"Rm35000", "Rm35100", "Rm35001", "Rm35002", "Rm35300", "Rm35400", "Rm35500", "Rm35600",
                             "Rm35701"}) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), room), rows.end()) << room;
        // All nine rooms are registered, but every one except Rm35701 can be made by name.
        EXPECT_EQ(canMakeRoomByName(room), std::string(room) != "Rm35701") << room;
    }
}

// ---------------------------------------------------------------- on the game

class EmbassyOfficeTest : public RoomGameTest {
protected:
    // The sound log is cleared after boot, so rings() counts only what the test itself starts.
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        soundsStartedClear();
    }
    // Counts office-call starts since the last clear, then clears the log, so each call reports
    // only the rings that came after the previous one.
    int rings() {
        const std::vector<int>& started = soundsStarted();
        const int n = static_cast<int>(std::count(started.begin(), started.end(), SOUND_OFFICE_CALL));
        soundsStartedClear();
        return n;
    }
    // Returns the first element with that name, or nullptr for a null list or no match.
    Object* named(List* list, const std::string& name) {
        for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
            if (n->element() && n->element()->name == name) return n->element();
        return nullptr;
    }
    // Gives -1 when no puzzle is open or its screen is not an HTML page, so a wait loop keeps
    // ticking.
    int shownPage() {
        auto* page = currentPuzzle ? dynamic_cast<HTMLPage*>(currentPuzzle->currentScreen.get()) : nullptr;
        return page ? page->number : -1;
    }
};

// Call B rings once a visit in each ringing room while it waits; the phone
// stops it; each room left clears 499; missing the call silences it.
TEST_F(EmbassyOfficeTest, AWaitingCallRingsOnceAVisit) {
    set({186, 168});
    // Flags 186 and 168 make call B wait; the assertion stops the test if they do not.
    ASSERT_TRUE(callBWaits());
    // Each ringing room must start the call sound exactly once in 30 ticks and leave the ringing
    // flag set.
    for (const char* room : {"Rm35000", "Rm35100", "Rm35400", "Rm35500", "Rm35600", "Rm35701"}) {
        enter(room);
        h.ticks(30);
        EXPECT_EQ(rings(), 1) << room;
        EXPECT_TRUE(flag(FLAG_OFFICE_RINGING)) << room;
    }
    // The swan close-up clears the ringing flag on entry, so it starts no ring.
    enter("Rm35001");
    EXPECT_FALSE(flag(FLAG_OFFICE_RINGING));
    h.ticks(30);
    EXPECT_EQ(rings(), 0) << "the swan's close-up does not ring";

    // Taking up the phone answers it: the office is silent afterwards.
    enter("Rm35100");
    h.ticks(2);
    EXPECT_EQ(rings(), 1);
    // Picking up the phone goes to the keypad, sets 348 and ends the wait, so a later visit is
    // silent.
    clickOn("Phone35100");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "PhoneKeyPad");
    EXPECT_FALSE(flag(FLAG_OFFICE_RINGING));
    EXPECT_TRUE(flag(348));
    EXPECT_FALSE(callBWaits());
    enter("Rm35100");
    h.ticks(30);
    EXPECT_EQ(rings(), 0);

    // Unanswered, leaving misses it for good.
    for (int f : {165, 348}) storyFlags->clear(f);
    // With 165 and 348 cleared the call waits again; leaving by the south exit to Rm1000 sets 464
    // and ends the wait for good.
    enter("Rm35000");
    h.ticks(2);
    EXPECT_EQ(rings(), 1);
    h.move(256, 385);
    h.ticks(12);
    clickOn("SouthExit35000");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm1000");
    EXPECT_TRUE(flag(464)) << "the call was missed";
    EXPECT_FALSE(callBWaits());
    enter("Rm35100");
    h.ticks(30);
    EXPECT_EQ(rings(), 0);
}

// The south exit passes Max's office once after the second call (348).
TEST_F(EmbassyOfficeTest, TheWayOutPassesMaxsOfficeOnce) {
    set({348});
    // With 348 set, the first exit passes Rm35700 and the second goes straight to Rm1000; 508 is
    // set both times.
    for (const char* expected : {"Rm35700", "Rm1000"}) {
        enter("Rm35000");
        h.move(256, 385);
        h.ticks(12);
        clickOn("SouthExit35000");
        h.ticks(2);
        EXPECT_EQ(h.roomName(), expected);
        EXPECT_TRUE(flag(508));
        // Each trip is ended with gameOver(0) and a few ticks before the office is entered again.
        gameOver(0);
        h.ticks(5);
    }
}

// The envelopes: either takes both with the picture, the close-up opens, the
// delayed mail is sent once.
TEST_F(EmbassyOfficeTest, TakingAnEnvelopeTakesBoth) {
    set({515});
    // Flag 515 puts both envelope features and the envelope cast member on the desk.
    enter("Rm35100");
    ASSERT_NE(named(features, "TopEnvelope35100"), nullptr);
    ASSERT_NE(named(features, "BottomEnvelope35100"), nullptr);
    ASSERT_NE(named(cast, "Envelope35100"), nullptr);
    // Clicking either envelope removes all three objects, opens the inset, swaps 515 for 208, adds
    // item 31 and sets the alert sound to 35018.
    clickOn("BottomEnvelope35100");
    h.ticks(2);
    EXPECT_EQ(named(features, "TopEnvelope35100"), nullptr);
    EXPECT_EQ(named(features, "BottomEnvelope35100"), nullptr);
    EXPECT_EQ(named(cast, "Envelope35100"), nullptr);
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(currentInset->name, "EnvelopeInset35100");
    EXPECT_FALSE(flag(515));
    EXPECT_TRUE(flag(208));
    EXPECT_TRUE(invent->has(31));
    EXPECT_EQ(alertSound->number, 35018);
}

// The video camera used on the desk computer opens the footage viewer and
// notes that the footage has been looked at.
TEST_F(EmbassyOfficeTest, TheCameraOnTheComputerOpensTheFootage) {
    enter("Rm35100");
    // Item 12 on the computer; the loop waits up to ten ticks for 307 rather than a fixed count.
    holdItem(12);
    clickOn("Computer35100");
    for (int i = 0; i < 10 && !flag(307); ++i) h.ticks(1);
    EXPECT_TRUE(flag(307));
    EXPECT_NE(currentPuzzle, nullptr);
}

// The swan's sequence ends on its page whatever the alert sound does and
// even without the drive's sound.
TEST_F(EmbassyOfficeTest, TheSwanSequenceEndsOnItsPage) {
    // The second pass starts the alert sound as 35018 first, so the sequence must end on page
    // 97150 with it already playing.
    for (bool busyAlert : {false, true}) {
        SCOPED_TRACE(busyAlert);
        enter("Rm35100");
        if (busyAlert) {
            alertSound->number = 35018;
            alertSound->play();
        }
        holdItem(28);
        clickOn("Computer35100");
        // Up to 600 ticks for the page; on arrival 504 is set, controls are back at 1 and the View
        // pictures are gone.
        for (int i = 0; i < 600 && shownPage() != 97150; ++i) h.ticks(1);
        EXPECT_EQ(shownPage(), 97150);
        EXPECT_TRUE(flag(504));
        EXPECT_EQ(currentUser->controls, 1);
        EXPECT_EQ(named(cast, "View"), nullptr) << "the three pictures are gone";
        // Closing the puzzle lets the next pass start from the plain office.
        if (currentPuzzle) currentPuzzle->close();
        h.ticks(3);
    }
}

// Yuri's call: four choices, its close, and its objects gone with 350.
TEST_F(EmbassyOfficeTest, YurisCallEndsWithItsObjects) {
    set({158});
    enter("Rm35100");
    kitSwitchRoom("Rm35300");
    h.ticks(2);
    // Attaching the script sets 350 and 339 at once, before any tick runs.
    currentRoom->attachScript(makeEnterScriptYuriVO35000());
    EXPECT_TRUE(flag(350));
    EXPECT_TRUE(flag(339));
    // For each of four picks, waits up to 3000 ticks until conversation mode shows choice 1 with
    // controls on, then clicks the centre of its rectangle.
    for (int pick = 0; pick < 4; ++pick) {
        bool shown = false;
        for (int i = 0; i < 3000 && !shown; ++i) {
            shown = inputMode == MODE_CONVERSATION && conversationChoice(1) && currentUser->controls;
            if (!shown) h.ticks(1);
        }
        ASSERT_TRUE(shown) << pick;
        DItem* item = conversationChoice(1);
        h.click((item->left + item->right) / 2, (item->top + item->bottom) / 2);
        h.ticks(1);
    }
    // The call's end clears 350, drops the conversation and returns normal input with controls on.
    for (int i = 0; i < 3000 && flag(350); ++i) h.ticks(1);
    EXPECT_FALSE(flag(350));
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_EQ(currentUser->controls, 1);
    kitSwitchRoom("Rm35100");   // the close-up's destructor finds nothing left
    h.ticks(3);
}

// The folder: forward to page six, back to page four, left there and
// found there again; disagreeing flags open on one page only.
TEST_F(EmbassyOfficeTest, TheFolderKeepsItsPage) {
    // A fresh folder opens on page one.
    enter("Rm35600");
    EXPECT_NE(named(cast, "PageOne35600"), nullptr);
    // Six right-page clicks reach page six: 479 and 41 are set and the blank page appears.
    for (int i = 0; i < 6; ++i) {
        clickOn("RightPage35600");
        h.ticks(2);
    }
    EXPECT_TRUE(flag(479));
    EXPECT_TRUE(flag(41));
    EXPECT_NE(named(cast, "BlankPage35600"), nullptr);
    // Two left clicks reach page four; 470 is set and 479 cleared, so only the shown page's flag
    // stays.
    for (int i = 0; i < 2; ++i) {
        clickOn("LeftPage35600");
        h.ticks(2);
    }
    EXPECT_TRUE(flag(470));
    EXPECT_FALSE(flag(479));
    // Leaving and returning opens the folder again on page four.
    enter("Rm35500");
    enter("Rm35600");
    EXPECT_NE(named(cast, "PageFour35600"), nullptr);
    EXPECT_NE(named(cast, "BlankPage35600"), nullptr);
    // Three more left clicks return to page one, where the blank page goes and 472 stays clear.
    for (int i = 0; i < 3; ++i) {
        clickOn("LeftPage35600");
        h.ticks(2);
    }
    EXPECT_NE(named(cast, "PageOne35600"), nullptr);
    EXPECT_EQ(named(cast, "BlankPage35600"), nullptr);
    EXPECT_FALSE(flag(472));
    // One more left click from page one leaves the folder for Rm35500.
    clickOn("LeftPage35600");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm35500");

    set({472, 469, 471, 467});
    // With four flags set on entry, page three shows and only 469 of the page flags survives.
    enter("Rm35600");
    EXPECT_NE(named(cast, "PageThree35600"), nullptr);
    for (int f : {467, 471}) EXPECT_FALSE(flag(f)) << f;
    EXPECT_TRUE(flag(469));
}

// With 604 and 186 set, the disk lies in Rm35701; taking it sets 530, adds item 28 and opens its
// inset.
TEST_F(EmbassyOfficeTest, TheHackersDiskOnce) {
    set({604, 186});
    enter("Rm35701");
    ASSERT_NE(named(cast, "GogDisk35701"), nullptr);
    clickCast("GogDisk35701");
    h.ticks(2);
    EXPECT_TRUE(flag(530));
    EXPECT_TRUE(invent->has(28));
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(currentInset->name, "DiskInset35701");
    EXPECT_EQ(named(cast, "GogDisk35701"), nullptr);
    currentInset->dispose();
    h.ticks(2);
    // After the inset is gone, leaving and re-entering must not bring the disk back.
    enter("Rm35500");
    enter("Rm35701");
    EXPECT_EQ(named(cast, "GogDisk35701"), nullptr);
}

} // namespace
