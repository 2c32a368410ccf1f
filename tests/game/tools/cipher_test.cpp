// The cipher tool on the demo data through the tool harness: the fifteen
// puzzles solved and missed through the menus by hover and click, the
// menus' rows and lines, the mails each puzzle sends once, the displays'
// end, the Ying note's report, and the screens' lifetimes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/framework/hypertext/email_send.h"
#include "game/tools/cipher.h"
#include "dvelt/shell/playarea.h"
#include "tests/support/golden.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/cipher_demo.h"
#include "tools/mkdata/field_demo.h"
#include "tools/mkdata/finale_demo.h"
#include "tools/mkdata/heli_demo.h"
#include "tools/mkdata/hotel_demo.h"
#include "tools/mkdata/house_demo.h"
#include "tools/mkdata/image_demo.h"
#include "tools/mkdata/kat_demo.h"
#include "tools/mkdata/map_demo.h"
#include "tools/mkdata/onyx_demo.h"
#include "tools/mkdata/pursuit_demo.h"
#include "tools/mkdata/recordings_demo.h"
#include "tools/mkdata/shoot_demo.h"
#include "tools/mkdata/sound_tool_demo.h"
#include "tools/mkdata/stakeout_demo.h"

namespace {

using quorvane::MailRecord;
using quorvane::ToolHarness;

// A screen point in play-area pixels.
struct Point {
    int x, y;
};

// Centres of the menus' rows, as the menus lay them out.
Point typeRow(int row) { return {64, 97 + 22 * row + 11}; }
// Rows are 22 pixels tall from y 97 and the point is the row's centre: row 2 gives 97 + 44 + 11 =
// 152.
Point sourceRow(int row) { return {174, 97 + 22 * row + 11}; }
Point titleRow(int list, int row) {
    // Each title list has its own top: lists 0 and 1 begin at 97 and 114, the last at 270, all
    // others at 133.
    constexpr int tops[TITLE_LISTS] = {97, 114, 133, 133, 133, 133, 133, 133, 270};
    return {284, tops[list] + 22 * row + 11};
}
// DES keys start at 114, the other types' keys at 133.
Point keyRow(int type, int row) { return {174, (type == TYPE_DES ? 114 : 133) + 22 * row + 11}; }

void hover(ToolHarness& t, Point p) { t.hover(p.x, p.y); }
void click(ToolHarness& t, Point p) { t.click(p.x, p.y); }

// Fails the test if the button is not found; a second click closes every open menu.
void openMenus(ToolHarness& t) { ASSERT_TRUE(t.click("CipherTypeButton")); }

// Beale, then a title list, then a row of it.
void chooseTitle(ToolHarness& t, int list, int row) {
    // Hovering each level opens the next menu; only the title row itself is clicked.
    openMenus(t);
    hover(t, typeRow(TYPE_BEALE));
    hover(t, sourceRow(list));
    hover(t, titleRow(list, row));
    click(t, titleRow(list, row));
}

void chooseKeyOf(ToolHarness& t, int type, int row) {
    // Keys hang straight from the type row, with no source menu between them.
    openMenus(t);
    hover(t, typeRow(type));
    hover(t, keyRow(type, row));
    click(t, keyRow(type, row));
}

void chooseAlphabet(ToolHarness& t, int type) {
    openMenus(t);
    // Choosing an alphabet is a click on the type row itself, with no key.
    click(t, typeRow(type));
}

bool shows(ToolHarness& t, const std::string& text) {
    // True when any text on screen is exactly the given line.
    const std::vector<std::string> texts = t.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool started(const std::vector<int>& sounds, int sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

std::vector<std::string> subjects(const std::vector<MailRecord>& mails) {
    std::vector<std::string> s;
    for (const MailRecord& m : mails) s.push_back(m.subject);
    return s;
}

// The cipher never shows the action sequences' or the field rooms' data.
void leaveOutWhatTheCipherNeverShows(ToolHarness& t) {
    // These three demo parts are left out of every cipher harness.
    for (auto part : {quorvane::mkdata::addShootDemo, quorvane::mkdata::addFieldDemo, quorvane::mkdata::addPursuitDemo})
        t.leaveOutDemoPart(part);
}

// The three book flags that put every acquired book in the menus.
constexpr int kAllBooks[] = {FLAG_BOOK_CROAK, FLAG_BOOK_KHAN, FLAG_BOOK_RABID};

class CipherTest : public ::testing::Test {
protected:
    void SetUp() override { leaveOutWhatTheCipherNeverShows(t); }
    void start(std::vector<int> flags = {}) {
        // Every book flag is added to the caller's flags, so any Beale title can be chosen.
        for (int f : kAllBooks) flags.push_back(f);
        ASSERT_TRUE(t.start(flags));
    }
    void open(int tool) {
        ASSERT_TRUE(t.openTool(tool));
        // The sounds started so far are dropped, so later calls report only what follows the
        // opening.
        t.soundsStarted();
    }
    // The right choice of a puzzle with every book held.
    void solve(const CipherPuzzleRow& row) {
        // The row's source is the title list and its key the row of that list.
        chooseTitle(t, row.source, row.key);
        ASSERT_TRUE(t.settle());
    }
    void solve(int tool) { solve(*cipherPuzzleRow(tool)); }
    std::vector<std::string> inboxSubjects() { return subjects(t.inbox()); }

    ToolHarness t;
};

bool showsGarbledText(ToolHarness& t) {
    // A miss shows one of three garbled lines, counted from GARBLED_TEXT_FIRST.
    for (int message = GARBLED_TEXT_FIRST; message < GARBLED_TEXT_FIRST + 3; ++message)
        if (shows(t, quorvane::mkdata::cipherTextLine(message))) return true;
    return false;
}

TEST_F(CipherTest, EveryPuzzleIsSolvedByItsBookAndNothingElse) {
    start();
    int lastComputerWord = 0;
    for (const CipherPuzzleRow& row : kCipherPuzzles) {
        SCOPED_TRACE("tool " + std::to_string(row.tool));
        if (row.successFlag) t.setFlag(row.successFlag, false);   // 50 and 54 share theirs
        open(row.tool);
        EXPECT_TRUE(shows(t, quorvane::mkdata::cipherTextLine(row.cipherText)));
        // Keeps the last puzzle, in table order, with a computer word; PC_CIPHER must report that
        // tool.
        if (row.computerWord) lastComputerWord = row.tool;
        EXPECT_EQ(t.pcTool(PC_CIPHER), lastComputerWord);
        // Wrong: an alphabet, the other end of the books (or the right
        // entry of another title list), a DES key.
        const int otherList = row.source == ACQUIRED_LIST ? ACQUIRED_LIST : 1;
        const int otherKey = row.source == ACQUIRED_LIST ? 2 - row.key : row.key;
        for (int miss = 0; miss < 3; ++miss) {
            SCOPED_TRACE("miss " + std::to_string(miss));
            if (miss == 0) chooseAlphabet(t, TYPE_MONOALPHA);
            if (miss == 1) chooseTitle(t, otherList, otherKey);
            if (miss == 2) chooseKeyOf(t, TYPE_DES, 2);
            ASSERT_TRUE(t.settle());
            // The alphabet miss is not checked against the garbled range; only the title and DES
            // misses are.
            if (miss > 0) {
                EXPECT_GE(decryptText, GARBLED_TEXT_FIRST);
                EXPECT_LE(decryptText, GARBLED_TEXT_FIRST + 2);
            }
            EXPECT_TRUE(showsGarbledText(t));
            const std::vector<int> sounds = t.soundsStarted();
            // Each miss plays the wrong sound and never the right one, and leaves the success flag
            // clear.
            EXPECT_TRUE(started(sounds, SOUND_CIPHER_WRONG));
            EXPECT_FALSE(started(sounds, SOUND_CIPHER_RIGHT));
            if (row.successFlag) {
                EXPECT_FALSE(t.flag(row.successFlag));
            }
        }
        solve(row);
        EXPECT_EQ(decryptText, row.plainText);
        EXPECT_TRUE(shows(t, quorvane::mkdata::cipherTextLine(row.plainText)));
        EXPECT_FALSE(showsGarbledText(t));
        const std::vector<int> sounds = t.soundsStarted();
        EXPECT_TRUE(started(sounds, SOUND_DECRYPTING));
        EXPECT_TRUE(started(sounds, SOUND_CIPHER_RIGHT));
        EXPECT_TRUE(currentUser->controls);
        if (row.successFlag) {
            // The success flag is set by the solve, except FLAG_MOLE_FOUR_READ, which the first
            // solve leaves clear.
            EXPECT_EQ(t.flag(row.successFlag), row.successFlag != FLAG_MOLE_FOUR_READ);
        }
    }
}

TEST_F(CipherTest, OpeningClearsTheChoicesAndDisablesTheBrowsersReportButton) {
    start();
    ASSERT_TRUE(t.openHost());
    // A choice offered before opening must be gone once the cipher opens.
    offerChoice(2, 7);
    open(41);
    EXPECT_FALSE(t.offered(2, 7));
    ASSERT_NE(reportButton.get(), nullptr);
    EXPECT_EQ(reportButton->cel, BUTTON_DISABLED);
    // The second page state holds the cipher help page.
    EXPECT_EQ(pageState[1], CIPHER_HELP_PAGE);
    open(28);
    // Opening tool 28 afterwards puts the browser's report button back up.
    EXPECT_EQ(reportButton->cel, BUTTON_UP);
}

TEST_F(CipherTest, TheYingNoteShowsItsOwnReportButtonWhileOpen) {
    start();
    open(48);
    ASSERT_NE(reportButton.get(), nullptr);
    // Bit 1 hides a view, as the highlight count in the DES hover test reads it: the browser's
    // button is hidden while the note's own button shows.
    EXPECT_TRUE(reportButton->flags & 1u);
    EXPECT_NE(t.member("CipherReportButton48"), nullptr);
    EXPECT_TRUE(t.flag(FLAG_YING_NOTE_OPEN));
    open(28);
    EXPECT_FALSE(reportButton->flags & 1u);
    t.ticks(1);
    // One tick after leaving, the note's report button is gone.
    EXPECT_EQ(t.member("CipherReportButton48"), nullptr);
}

TEST_F(CipherTest, TheNotesSecondPageIsAPictureRegisteredAsTheNote) {
    start();
    open(60);
    t.ticks(1);
    EXPECT_EQ(cipherTypeButton.get(), nullptr);
    EXPECT_EQ(t.member("CipherTypeButton"), nullptr);
    // Tool 60 registers as the note, tool 48, in both the page state and the screen tool.
    EXPECT_EQ(pageState[0], 48);
    EXPECT_EQ(t.screenTool(), 48);
    // A click where the type button would be must open no menu.
    click(t, {58, 80});   // where the menu button would be
    EXPECT_EQ(cipherTypeMenu.get(), nullptr);
}

// ---------------------------------------------------------------- menus

TEST_F(CipherTest, WithoutABookTheSourceMenuHasEightRows) {
    ASSERT_TRUE(t.start());
    open(41);
    openMenus(t);
    hover(t, typeRow(TYPE_BEALE));
    ASSERT_NE(keySourceMenu.get(), nullptr);
    // Without a book the source menu has eight rows and shows cel 1.
    EXPECT_EQ(keySourceMenu->rowCount, 8);
    EXPECT_EQ(keySourceMenu->cel, 1);
    // Row 8 lies below the last row, so hovering it opens no title menu.
    hover(t, sourceRow(8));   // below the last row: nothing opens
    EXPECT_EQ(keySourceMenu->submenu.get(), nullptr);
}

TEST_F(CipherTest, TheAcquiredBooksKeepTheirKeysWhicheverAreShown) {
    struct Case {
        std::vector<int> flags;
        int loop;
        std::vector<int> keys;   // by row
    };
    // Each book keeps its own key whatever else is held: flags 10, 43, 11 give keys 0, 1, 2, so
    // {43, 11} shows keys 1 and 2, and each set of books has its own loop.
    const Case cases[] = {
        {{10}, 17, {0}},        {{43}, 18, {1}},        {{11}, 16, {2}},          {{10, 43}, 21, {0, 1}},
        {{10, 11}, 19, {0, 2}}, {{43, 11}, 20, {1, 2}}, {{10, 43, 11}, 22, {0, 1, 2}},
    };
    ASSERT_TRUE(t.start());
    open(41);
    for (const Case& c : cases) {
        // All three books are cleared before setting the case's, so no book carries over from the
        // last case.
        for (int f : kAllBooks) t.setFlag(f, false);
        for (int f : c.flags) t.setFlag(f);
        for (size_t row = 0; row < c.keys.size(); ++row) {
            SCOPED_TRACE("loop " + std::to_string(c.loop) + " row " + std::to_string(row));
            openMenus(t);
            hover(t, typeRow(TYPE_BEALE));
            // With any book held the source menu grows a ninth row, the acquired list.
            EXPECT_EQ(keySourceMenu->rowCount, 9);
            hover(t, sourceRow(ACQUIRED_LIST));
            auto* books = dynamic_cast<CipherMenu*>(keySourceMenu->submenu.get());
            ASSERT_NE(books, nullptr);
            EXPECT_EQ(books->loop, c.loop);
            EXPECT_EQ(books->rowCount, static_cast<int>(c.keys.size()));
            hover(t, titleRow(ACQUIRED_LIST, static_cast<int>(row)));
            click(t, titleRow(ACQUIRED_LIST, static_cast<int>(row)));
            EXPECT_EQ(chosenSource, ACQUIRED_LIST);
            EXPECT_EQ(chosenKey, c.keys[row]);
            // Each choice is let run to its end before the next menus are opened.
            ASSERT_TRUE(t.settle());
        }
    }
}

TEST_F(CipherTest, HoveringFromBealeToDesClosesTheSourceAndTitleMenus) {
    start();
    open(41);
    openMenus(t);
    hover(t, typeRow(TYPE_BEALE));
    hover(t, sourceRow(0));
    ASSERT_NE(keySourceMenu.get(), nullptr);
    ASSERT_NE(keySourceMenu->submenu.get(), nullptr);
    hover(t, typeRow(TYPE_DES));
    t.ticks(1);
    EXPECT_EQ(keySourceMenu.get(), nullptr);
    // Walks the host's object list and counts the menus and highlight bars; a bar without bit 1
    // counts as shown.
    int menus = 0, highlights = 0, shownHighlights = 0;
    for (Node* n = t.host()->firstNode(); n; n = n->next) {
        Object* e = n->element();
        if (!e) continue;
        menus += dynamic_cast<CipherMenu*>(e) != nullptr;
        if (auto* bar = dynamic_cast<MenuHighlight*>(e)) {
            ++highlights;
            shownHighlights += !(bar->flags & 1u);
        }
    }
    // The type menu and the DES key menu remain, with only the DES highlight shown.
    EXPECT_EQ(menus, 2);        // types and DES keys
    EXPECT_EQ(highlights, 2);
    EXPECT_EQ(shownHighlights, 1);   // over "DES"
    ASSERT_NE(cipherTypeMenu.get(), nullptr);
    EXPECT_EQ(cipherTypeMenu->currentRow, TYPE_DES);
}

TEST_F(CipherTest, TheResultLineNamesTheSystemAndTheKey) {
    start();
    open(41);
    chooseAlphabet(t, TYPE_MONOALPHA);
    ASSERT_NE(cipherResultLine.get(), nullptr);
    EXPECT_EQ(cipherResultLine->text, "      Key: MonoAlpha");
    // Choosing an alphabet builds the alphadecrypt member.
    EXPECT_EQ(t.member("alphadecrypt") != nullptr, true);
    ASSERT_TRUE(t.settle());
    // A wrong alphabet starts exactly the decrypting sound, then the wrong one.
    EXPECT_EQ(t.soundsStarted(), (std::vector<int>{SOUND_DECRYPTING, SOUND_CIPHER_WRONG}));
    chooseKeyOf(t, TYPE_DES, 2);
    EXPECT_EQ(cipherResultLine->text, "Code: DES  Key: HUD");
    // For a DES key, the chosen source is the DES type itself.
    EXPECT_EQ(chosenSource, TYPE_DES);
    ASSERT_TRUE(t.settle());
    chooseTitle(t, ACQUIRED_LIST, 2);
    EXPECT_EQ(cipherResultLine->text, "Code: Beale  Key: The Rabid Hound");
    // Choosing a title closes every menu.
    EXPECT_EQ(t.member("CipherTypeMenu"), nullptr);
    ASSERT_TRUE(t.settle());
}

TEST_F(CipherTest, AClickOnTheButtonClosesOpenMenus) {
    start();
    open(41);
    openMenus(t);
    hover(t, typeRow(TYPE_BEALE));
    hover(t, sourceRow(3));
    // The button's second press closes the type, source and title menus, and the button goes back
    // to cel 0.
    openMenus(t);   // the second press closes all three
    t.ticks(1);
    EXPECT_EQ(cipherTypeMenu.get(), nullptr);
    EXPECT_EQ(keySourceMenu.get(), nullptr);
    EXPECT_EQ(cipherTypeButton->cel, 0);
    EXPECT_EQ(t.member("KeyMenu"), nullptr);
    EXPECT_EQ(t.member("MenuHighlight"), nullptr);
}

// ---------------------------------------------------------------- mails

TEST_F(CipherTest, TheRudderMailIsSentOnceAndItsFlagSetEachTime) {
    start();
    open(56);
    solve(56);
    EXPECT_TRUE(t.flag(FLAG_PROCAT_RUDDER));
    // A second solve sends no second mail, while the flag stays set.
    solve(56);
    const std::vector<MailRecord> inbox = t.inbox();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].subject, "Procat's rudder: Verlow, Adrian");
    EXPECT_EQ(inbox[0].movie, "93110.avi");
    EXPECT_EQ(inbox[0].flag, 213);
    EXPECT_TRUE(t.flag(FLAG_PROCAT_RUDDER));
}

TEST_F(CipherTest, TheFourthMoleCipherReplacesTheOldVoiceMailOnce) {
    start();
    // An old voice mail, with sound 999 and picture 408, is in the inbox before the solve.
    VoiceMail::send("An old message", 999, 408);
    open(47);
    solve(47);
    std::vector<MailRecord> inbox = t.inbox();
    // The inbox still holds one mail: the new subject, yet the old sound and picture, a delay of
    // 360, and FLAG_MOLE_FOUR_READ.
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].subject, "Danger's what you do: Reze, Zuduz M.");
    EXPECT_EQ(inbox[0].sound, 999);
    EXPECT_EQ(inbox[0].picture, 408);
    EXPECT_EQ(inbox[0].flag, FLAG_MOLE_FOUR_READ);
    EXPECT_EQ(inbox[0].delay, 360);
    EXPECT_TRUE(t.flag(FLAG_MOLE_MAIL_SENT));
    EXPECT_FALSE(t.flag(FLAG_MOLE_FOUR_READ));
    // Only the second solve sets FLAG_MOLE_FOUR_READ, and still no mail is added.
    solve(47);
    EXPECT_TRUE(t.flag(FLAG_MOLE_FOUR_READ));
    EXPECT_EQ(t.inbox().size(), 1u);
}

TEST_F(CipherTest, TheBoomMailFollowsTheFirstPitCipherOnce) {
    struct Case {
        int tool;
        std::vector<int> preset;
        bool mail;
    };
    // Tool 41 sends unless FLAG_BOOM_SENT is preset; tool 43 sends only with FLAG_PIT_TWO preset;
    // tool 44 with FLAG_PIT_ONE preset sends nothing.
    const Case cases[] = {
        {41, {}, true}, {41, {FLAG_BOOM_SENT}, false}, {43, {}, false}, {43, {FLAG_PIT_TWO}, true}, {44, {FLAG_PIT_ONE}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        // Each case has its own harness, so flags and inbox start empty.
        ToolHarness h;
        leaveOutWhatTheCipherNeverShows(h);
        std::vector<int> flags = c.preset;
        for (int f : kAllBooks) flags.push_back(f);
        ASSERT_TRUE(h.start(flags));
        ASSERT_TRUE(h.openTool(c.tool));
        chooseTitle(h, ACQUIRED_LIST, 2);
        ASSERT_TRUE(h.settle());
        const std::vector<MailRecord> inbox = h.inbox();
        ASSERT_EQ(inbox.size(), c.mail ? 1u : 0u);
        if (!c.mail) continue;
        EXPECT_EQ(inbox[0].subject, "Imminent boom: Reze, Zuduz M.");
        EXPECT_EQ(inbox[0].movie, "35012.avi");
        EXPECT_EQ(inbox[0].flag, 605);
        EXPECT_EQ(inbox[0].attachmentTitle, "Track Onyx");
        EXPECT_EQ(inbox[0].attachmentPage, 98330);
        EXPECT_TRUE(h.flag(FLAG_BOOM_SENT));
        // Solving again sends no second mail.
        chooseTitle(h, ACQUIRED_LIST, 2);
        ASSERT_TRUE(h.settle());
        EXPECT_EQ(h.inbox().size(), 1u);
    }
}

// ---------------------------------------------------------------- the displays' end

void addLongOpening(quorvane::mkdata::DataBuilder& b) { quorvane::mkdata::addCipherData(b, {true, true}); }
// The cipher data built with both options false.
void addWithoutSuccessSound(quorvane::mkdata::DataBuilder& b) { quorvane::mkdata::addCipherData(b, {false, false}); }


// A harness whose cipher data leaves something out writes the whole demo
// itself: the other tools' and rooms' parts, the largest, need not be in it.
void leaveOutOtherAreas(ToolHarness& t) {
    namespace mk = quorvane::mkdata;
    // Every demo part outside the cipher is left out of this harness.
    for (auto part : {mk::addImageDemo, mk::addKatDemo, mk::addMapDemo, mk::addRecordingsDemo, mk::addSoundToolDemo,
                      mk::addHotelDemo, mk::addFinaleDemo, mk::addOnyxDemo, mk::addHeliDemo, mk::addHouseDemo,
                      mk::addStakeoutDemo})
        t.leaveOutDemoPart(part);
}

TEST(CipherVerdict, AVerdictThatCannotPlayGivesTheControlsBackAnyway) {
    for (auto variant : {addLongOpening, addWithoutSuccessSound}) {
        SCOPED_TRACE(variant == addLongOpening ? "long opening" : "no success sound");
        ToolHarness t;
        leaveOutWhatTheCipherNeverShows(t);
        leaveOutOtherAreas(t);
        // The cipher demo part is replaced by the case's variant.
        t.replaceDemoPart(quorvane::mkdata::addCipherDemo, variant);
        ASSERT_TRUE(t.start({FLAG_BOOK_RABID}));
        ASSERT_TRUE(t.openTool(41));
        t.soundsStarted();
        chooseTitle(t, ACQUIRED_LIST, 0);
        // Settle is given 120 frames and must end with the controls back.
        ASSERT_TRUE(t.settle(120));
        // Refused while the opening plays; on the demo data a missing sound
        // is made up silent and ends at once.
        if (variant == addLongOpening) {
            EXPECT_FALSE(started(t.soundsStarted(), SOUND_CIPHER_RIGHT));
        }
        // The success flag is set even when the verdict cannot play.
        EXPECT_TRUE(t.flag(FLAG_PIT_ONE));
    }
}

TEST_F(CipherTest, ClosingTheHostMidDisplayGivesTheControlsBack) {
    start();
    open(41);
    chooseTitle(t, ACQUIRED_LIST, 2);
    // The controls stay off while the display runs.
    EXPECT_FALSE(currentUser->controls);
    t.host()->close();
    t.ticks(2);
    EXPECT_EQ(t.host(), nullptr);
    // One frame after the host closed, the controls are back.
    EXPECT_TRUE(t.settle(1));
}

TEST_F(CipherTest, LeavingWithThreeMenusOpenLeavesNothingBehind) {
    start();
    open(48);
    openMenus(t);
    hover(t, typeRow(TYPE_BEALE));
    hover(t, sourceRow(0));
    // Opening another tool with three menus open must remove the menus, the button and the cipher.
    open(28);
    t.ticks(1);
    EXPECT_EQ(cipherTypeMenu.get(), nullptr);
    EXPECT_EQ(keySourceMenu.get(), nullptr);
    EXPECT_EQ(cipherTypeButton.get(), nullptr);
    EXPECT_EQ(currentCipher.get(), nullptr);
    open(41);
    t.host()->close();
    t.ticks(1);
    // Closing the host returns to the test toolbox room.
    EXPECT_EQ(t.room(), "RmTestToolbox");
}

// ---------------------------------------------------------------- the Ying note's report

TEST_F(CipherTest, TheReportOffersItsChoicesAndPicksItsForm) {
    start();
    open(48);
    auto* button = dynamic_cast<CipherReportButton48*>(t.member("CipherReportButton48"));
    ASSERT_NE(button, nullptr);
    button->action();
    EXPECT_TRUE(t.flag(FLAG_YING_REPORT_OPENED));
    // List 0 offers entries 1 to 10, list 1 entries 2 to 4.
    for (int e = 0; e <= 10; ++e) EXPECT_EQ(t.offered(0, e), e >= 1) << e;
    for (int e = 0; e <= 5; ++e) EXPECT_EQ(t.offered(1, e), e >= 2 && e <= 4) << e;
    ASSERT_NE(emailSend.get(), nullptr);   // the form it opened
    emailSend->dispose();
    t.ticks(1);
    t.setFlag(FLAG_YING_SOLVED);
    button->action();
    // After the solve, list 1 also offers entries 0 and 1.
    EXPECT_TRUE(t.offered(1, 0));
    EXPECT_TRUE(t.offered(1, 1));
    // The form follows the flags: the report before FLAG_YING_REPORTED, then nothing due, then
    // nothing due late once the full briefing is given.
    EXPECT_EQ(yingReportForm(), FORM_YING_REPORT);
    t.setFlag(FLAG_YING_REPORTED);
    EXPECT_EQ(yingReportForm(), FORM_NOTHING_DUE);
    t.setFlag(FLAG_FULL_BRIEFING_GIVEN);
    EXPECT_EQ(yingReportForm(), FORM_NOTHING_DUE_LATE);
}

TEST_F(CipherTest, ARightReportSendsTheRewardOnce) {
    start();
    open(48);
    t.judge({10, 1, 1, 0});
    EXPECT_TRUE(t.flag(FLAG_YING_REPORTED));
    std::vector<MailRecord> inbox = t.inbox();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].subject, "Use Ying against Grendel: Reze, Zuduz M.");
    EXPECT_EQ(inbox[0].movie, "644.avi");
    EXPECT_EQ(inbox[0].flag, 152);
    EXPECT_EQ(inbox[0].attachmentTitle, "Photo Doctoring");
    EXPECT_EQ(inbox[0].attachmentPage, 98030);
    // Judging right again, or wrong afterwards, sends nothing and counts no miss.
    t.judge({10, 1, 1, 0});
    t.judge({3, 1, 1, 2});
    EXPECT_EQ(t.inbox().size(), 1u);
    EXPECT_FALSE(t.flag(FLAG_YING_FIRST_MISS));
    EXPECT_EQ(t.screenTool(), 48);
}

TEST_F(CipherTest, ARightReportThroughTheFormIsJudgedRight) {
    start();
    open(48);
    solve(48);   // offers the note's own entries of the last list
    ASSERT_TRUE(t.flag(FLAG_YING_SOLVED));
    ASSERT_TRUE(t.fileReport({10, 0, 0, 0}));
    // The report's four answers come back with a fifth 0 added.
    EXPECT_EQ(t.answers(), (std::vector<int>{10, 0, 0, 0, 0}));
    EXPECT_EQ(emailSend.get(), nullptr);
    EXPECT_TRUE(t.flag(FLAG_YING_REPORTED));
    EXPECT_EQ(inboxSubjects(), (std::vector<std::string>{"Use Ying against Grendel: Reze, Zuduz M."}));
    EXPECT_EQ(t.screenTool(), 48);
    EXPECT_TRUE(currentUser->controls);
}

TEST_F(CipherTest, TheThirdWrongReportEndsTheGame) {
    start();
    open(48);
    t.judge({10, 0, 0, 1});
    // The newest mail comes first in the inbox.
    EXPECT_EQ(inboxSubjects(), (std::vector<std::string>{"Doesn't add up: Reze, Zuduz"}));
    EXPECT_EQ(t.inbox()[0].sound, 30651);
    EXPECT_TRUE(t.flag(FLAG_YING_FIRST_MISS));
    t.judge({2, 0, 0, 0});
    EXPECT_EQ(inboxSubjects(),
              (std::vector<std::string>{"Stop guessing: Reze, Zuduz", "Doesn't add up: Reze, Zuduz"}));
    EXPECT_EQ(t.inbox()[0].sound, 30653);
    EXPECT_TRUE(t.flag(FLAG_YING_SECOND_MISS));
    EXPECT_NE(t.host(), nullptr);
    t.judge({2, 0, 0, 0});
    t.ticks(2);
    // The third wrong report closes the host and the comlink, moves to Rm60000, and ends the game
    // with reason 4.
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(comlinkButton.get(), nullptr);
    EXPECT_EQ(t.room(), "Rm60000");
    EXPECT_EQ(t.gameOverReason(), 4);
}

TEST_F(CipherTest, TheThirdWrongReportEndsTheGameWhenTheComputerOpenedTheBrowser) {
    start();
    t.setPcTool(PC_CIPHER, 48);
    PCScreen::withCue(24100, nullptr);
    t.ticks(1);
    ASSERT_NE(pcScreen.get(), nullptr);
    const std::vector<int> types = pcScreen->buttonTypes();
    const auto at = std::find(types.begin(), types.end(), PC_CIPHER);
    ASSERT_NE(at, types.end());
    // Clicks the centre of the PC_CIPHER button on the computer screen.
    t.click(buttonX[static_cast<size_t>(at - types.begin())] + PC_BUTTON_SIZE / 2, PC_BUTTON_Y + PC_BUTTON_SIZE / 2);
    t.ticks(2);
    ASSERT_NE(t.host(), nullptr);
    ASSERT_TRUE(t.openLink("PUZZYINGNOTECYPHER"));
    // Two misses are preset, so the next wrong report is the third.
    t.setFlag(FLAG_YING_FIRST_MISS);
    t.setFlag(FLAG_YING_SECOND_MISS);
    t.judge({1, 0, 0, 0});
    t.ticks(10);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(t.room(), "Rm60000");
    EXPECT_EQ(t.gameOverReason(), 4);
}

// Every row of the open menus names its choice on the screen: a row shows
// more than one colour inside the menu's frame (the demo's menus were blank).
TEST_F(CipherTest, EveryRowOfTheOpenMenusShowsItsName) {
    start();
    open(41);
    openMenus(t);
    hover(t, typeRow(TYPE_BEALE));
    hover(t, sourceRow(0));
    ASSERT_TRUE(cipherTypeMenu && keySourceMenu && keySourceMenu->submenu);
    const std::vector<uint16_t> screen = t.game().playArea();
    std::vector<std::string> blank;
    // The type menu, the source menu and its title submenu are checked in turn.
    for (const CipherMenu* menu : {static_cast<CipherMenu*>(cipherTypeMenu.get()),
                                   static_cast<CipherMenu*>(keySourceMenu.get()), keySourceMenu->submenu.get()})
        for (int row = 0; row < menu->rowCount; ++row) {
            std::set<uint16_t> colours;
            const int top = menu->top + MENU_ROW_HEIGHT * row;
            // The row's frame is shrunk by two pixels each side, so a border alone does not count
            // as a second colour.
            for (int y = top + 2; y < top + MENU_ROW_HEIGHT - 2; ++y)
                for (int x = menu->left + 2; x < menu->left + MENU_ROW_WIDTH - 2; ++x)
                    colours.insert(screen[static_cast<size_t>(y) * APP_PLAY_WIDTH + static_cast<size_t>(x)]);
            if (colours.size() < 2) blank.push_back(menu->name + " row " + std::to_string(row));
        }
    EXPECT_TRUE(blank.empty()) << blank.size() << " blank rows, the first " << (blank.empty() ? "" : blank[0]);
}

// ---------------------------------------------------------------- pictures

TEST(CipherGolden, TheMenusOpenTheSolvedPuzzleAndTheNotesPicture) {
    // The hashes are kept in cipher.txt in the golden folder.
    const std::filesystem::path hashes = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "cipher.txt";
    platform::HeadlessOptions options;
    options.fontFolder = QUORVANE_FONT_DIR;
    ToolHarness t(options);
    leaveOutWhatTheCipherNeverShows(t);
    ASSERT_TRUE(t.start({FLAG_BOOK_CROAK, FLAG_BOOK_KHAN, FLAG_BOOK_RABID}));
    ASSERT_TRUE(t.openTool(41));
    openMenus(t);
    hover(t, typeRow(TYPE_BEALE));
    hover(t, sourceRow(ACQUIRED_LIST));
    hover(t, titleRow(ACQUIRED_LIST, 2));
    // Hashes the menus open on the last acquired title, before the click.
    golden::expectHash(hashes, "tool41-menus", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    click(t, titleRow(ACQUIRED_LIST, 2));
    ASSERT_TRUE(t.settle());
    golden::expectHash(hashes, "tool41-solved", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    ASSERT_TRUE(t.openTool(60));
    t.ticks(1);
    // Hashes tool 60's picture one tick after opening.
    golden::expectHash(hashes, "tool60", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

} // namespace
