// Saved games on the headless game: the file the game writes against the
// builder's own writer, save -> restore -> save in a fresh game, bad files
// refused with nothing changed, the rooms a save may name and the quit room.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "dvelt/shell/dirvelt.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invent.h"
#include "game/framework/interface/printed_photo.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/game/services.h"
#include "game/framework/story/story_state.h"
#include "game/framework/objects/timer.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_tools.h"
#include "platform/files.h"
#include "tests/game/framework/startup_fixture.h"
#include "tools/mkdata/sgm_writer.h"

namespace mk = quorvane::mkdata;

namespace {

// Builds a photo from the pieces and passes it to replacePrintedPhoto.
void printPhoto(const std::vector<PhotoElement>& pieces) {
    auto* photo = new PrintedPhoto;
    photo->setPieces(pieces);
    replacePrintedPhoto(photo);
}

using Bytes = std::vector<uint8_t>;

// Two rooms a save may name, as plain probe rooms.
Room* makeRoom36600() { return new ProbeRoom("Rm36600"); }
Room* makeRoom5000() { return new ProbeRoom("Rm5000"); }

// A started game that went from Rm5000 into Rm36600, so both the current and the previous room are
// names a save may hold. The clock is 5000 and the map region is 2. Dialogs are cleared, so a test
// sees only its own boxes.
class SaveTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // true marks both rooms as ones a save may name and restore into.
        registerRoom("Rm36600", makeRoom36600, true);
        registerRoom("Rm5000", makeRoom5000, true);
        startGame();
        enter(new ProbeRoom("Rm5000"));
        enter(new ProbeRoom("Rm36600"));
        gameClock = 5000;
        MapRegion = 2;   // a game past its opening, which puts the map at home
        hp.dialogs().clear();
    }
    // Switches straight through the game object to the given room.
    void enter(Room* room) { gameObject->switchRoom(room); }
    // The full path inside dataFolder, as the file chooser is fed.
    std::string path(const std::string& name) const { return (dataFolder / name).string(); }
    // Reads the whole file. A missing file gives an empty vector.
    Bytes fileBytes(const std::string& name) const {
        std::ifstream in(dataFolder / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void writeBytes(const std::string& name, const Bytes& bytes) {
        writeDataFile(name, std::string(bytes.begin(), bytes.end()));
    }
    // The text of every box shown since the last clear.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const auto& b : hp.dialogs().boxes()) out.push_back(b.text);
        return out;
    }
    // Subjects in list order. Each element is read as a MailItem.
    static std::vector<std::string> subjects(List* list) {
        std::vector<std::string> out;
        for (Node* n = list->firstNode(); n; n = n->next) out.push_back(static_cast<MailItem*>(n->element())->subject);
        return out;
    }
    // The fixture's state, as the builder writes it.
    mk::SgmSpec expectedSpec() {
        // Starts from the builder's new-game defaults and fills in what the fixture changed. The
        // report code and flag words come from the live game, so the spec follows whatever
        // startGame set.
        mk::SgmSpec s = mk::sgmNewGame();
        s.room = "Rm36600";
        s.previousRoom = "Rm5000";
        s.gameClock = 5000;
        s.reportCode = pageState[0];
        std::copy(std::begin(storyFlags->words), std::end(storyFlags->words), s.flagWords.begin());
        return s;
    }
};

TEST_F(SaveTest, TheSavedFileIsTheBuildersFileByteForByte) {
    struct Case {
        const char* what;
        std::function<void()> play;
        std::function<void(mk::SgmSpec&)> expect;
    };
    // Each case makes some changes to the game, then edits the expected spec to match. The saved
    // file must equal the builder's bytes.
    const Case cases[] = {
        {"empty inbox", [] {}, [](mk::SgmSpec&) {}},
        {"video mail without and with an attachment, text and voice mail, archive",
         [] {
             currentUser->setControls(0);   // this data has no new-mail sound to play
             // Mails made now carry 6000 as their created clock. The clock goes back to 5000
             // afterwards, so the saved clock still matches expectedSpec.
             gameClock = 6000;
             VideoMail::sendLater("Blake's our man: Vavurode, Dodazi J.", "720.avi", 0, 0);
             VideoMail::sendLaterWithAttachment("It's all about access: Verlow, Adrian", "12000.avi", 177, 2,
                                                MailAttachment::make("Verlow98341", 98341));
             TextMail::send("The break we needed: Reze, Zuduz M.", 98331);
             // Delays are given in seconds and stored as ticks at 60 a second. Here 10 becomes
             // 600, and 2 becomes 120 for the mail with the attachment.
             VoiceMail::sendLater("Identify assassination weapon: Reze, Zuduz M.", 98002, 408, 139, 10);
             TextMail::archive("Old news", 98070, MAIL_ARCHIVE_APPEND);
             gameClock = 5000;
         },
         [](mk::SgmSpec& s) {
             // The inbox is listed newest first, the reverse of the sending order above.
             mk::SgmMail voice{.subject = "Identify assassination weapon: Reze, Zuduz M.", .kind = 2, .created = 6000,
                               .flag = 139, .delay = 600};
             voice.sound = 98002;
             voice.picture = 408;
             // A mail sent at once keeps the spec's defaults for created, flag and delay.
             mk::SgmMail text{.subject = "The break we needed: Reze, Zuduz M.", .kind = 1};
             text.page = 98331;
             mk::SgmMail attached{.subject = "It's all about access: Verlow, Adrian", .kind = 0, .created = 6000,
                                  .flag = 177, .delay = 120, .movie = "12000.avi", .attachmentPresent = 1};
             attached.attachment = {"Verlow98341", 98341, 0};
             mk::SgmMail plain{.subject = "Blake's our man: Vavurode, Dodazi J.", .kind = 0, .created = 6000,
                               .movie = "720.avi"};
             s.inbox = {voice, text, attached, plain};
             mk::SgmMail old{.subject = "Old news", .kind = 1};
             old.page = 98070;
             s.archive = {old};
         }},
        {"photo records while flag 205 is clear",
         [] { printPhoto({{1, 2, 3, 4, 5, 6, 7}}); }, [](mk::SgmSpec&) {}},
        {"photo present, items, story words",
         [] {
             // The photo flag is set first, so this save includes the photo. In the case before,
             // with the flag clear, the photo is left out and the spec stays unchanged.
             flagSet(FLAG_PRINTED_PHOTO);
             printPhoto({{10, 20, 701, 3, 0, 100, 100}, {30, 40, 703, 1, 5, 50, 75}});
             invent->add(5);
             invent->add(2);
             pcTools[3] = 1;
             suiteState = 2;
             suiteExitState = 1;
             MapRegion = 13;
             MapVariant = 1;
             pageState[0] = 4105;
         },
         [](mk::SgmSpec& s) {
             s.photoPresent = 1;
             s.photo = {{10, 20, 701, 3, 0, 100, 100}, {30, 40, 703, 1, 5, 50, 75}};
             // Items are written in ascending order, although 5 was added before 2.
             s.items = {2, 5};
             s.pcTools[3] = 1;
             s.suiteState = 2;
             s.suiteExitState = 1;
             s.mapRegion = 13;
             s.mapVariant = 1;
             s.reportCode = 4105;
         }},
    };
    // Each case saves to its own file: case1.sgm, case2.sgm and on.
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are emptied before every case, so mail from an earlier case is not saved
        // again.
        mailInbox->dispose();
        mailArchive->dispose();
        c.play();
        mk::SgmSpec spec = expectedSpec();
        c.expect(spec);
        std::string name = "case" + std::to_string(++slot) + ".sgm";
        ASSERT_EQ(SaveGame::save(name), 1);
        EXPECT_EQ(fileBytes(name), mk::sgmBytes(spec));
        // What the game writes, its reader takes back.
        const Bytes written = fileBytes(name);
        // The game's own reader must accept what the game wrote.
        EXPECT_TRUE(parseSaveRecord(written.data(), written.size()));
        EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    }
}

TEST_F(SaveTest, SaveRestoreSaveInAFreshGameGivesTheSameBytes) {
    flagSet(103);
    flagSet(FLAG_PRINTED_PHOTO);
    printPhoto({{1, 2, 701, 1, 0, 6, 7}});
    invent->add(7);
    VideoMail::sendLater("first", "1.avi", 0, 0);
    VideoMail::sendLaterWithAttachment("second", "2.avi", 177, 90, MailAttachment::make("title", 98341));
    TextMail::sendLater("third", 98002, 12, 1000);
    // "second" sits at index 1 because the list is newest first. Its 90 ticks are one and a half
    // seconds, so the restore cannot bring them back exactly.
    static_cast<MailItem*>(mailInbox->at(1))->delay = 90;   // "second"
    VoiceMail::archive("archived", 999, 412, MAIL_ARCHIVE_APPEND);
    TextMail::archive("archived too", 98070, MAIL_ARCHIVE_APPEND);
    storyFlags->progressThreshold = 7;
    MapVariant = 2;
    ASSERT_EQ(SaveGame::save("round.sgm"), 1);
    Bytes first = fileBytes("round.sgm");

    // A fresh game.
    gameShutdownObjects();
    gameBootObjects();
    startGame();
    ASSERT_EQ(currentRoom->name, "Rm60500");
    EXPECT_TRUE(subjects(mailInbox).empty());

    printPhoto({{9, 9, 702, 1, 0, 512, 512}});   // replaced by the save's
    // The restore choice and the file name are queued, so the right-button release sent next
    // restores from that file.
    hp.dialogs().queueSystemDialog(platform::SYSDLG_RESTORE);
    hp.dialogs().queueFileName(path("round.sgm"));
    send(onRightButtonUp);
    EXPECT_EQ(currentRoom->name, "Rm36600");
    EXPECT_EQ(gameObject->previousRoomName, "Rm5000");
    ASSERT_NE(printedPhoto, nullptr);
    EXPECT_EQ(printedPhoto->pieceList(), (std::vector<PhotoElement>{{1, 2, 701, 1, 0, 6, 7}}));
    // The restoring state is back to 0 once the restore is done.
    EXPECT_EQ(restoring, 0);
    EXPECT_EQ(gameClock, 5000u);
    EXPECT_NE(flagTest(103), 0);
    EXPECT_EQ(storyFlags->progressThreshold, 7u);
    EXPECT_EQ(MapVariant, 2);
    EXPECT_EQ(invent->has(7), 1);
    EXPECT_EQ(subjects(mailInbox), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(subjects(mailArchive), (std::vector<std::string>{"archived", "archived too"}));
    // 90 ticks come back as one whole second.
    auto* second = static_cast<VideoMail*>(mailInbox->at(1));
    // The restore keeps whole seconds only: 90 ticks become 1 second, which is 60 ticks.
    EXPECT_EQ(second->delay, 60);
    ASSERT_NE(second->attachment, nullptr);
    EXPECT_EQ(second->attachment->page, 98341);
    EXPECT_TRUE(boxTexts().empty());

    ASSERT_EQ(SaveGame::save("again.sgm"), 1);
    Bytes again = fileBytes("again.sgm");
    // Only the delay of the second mail differs (whole seconds).
    auto spot = std::search(first.begin(), first.end(), std::begin("2.avi"), std::end("2.avi") - 1);
    ASSERT_NE(spot, first.end());
    EXPECT_EQ(first.size(), again.size());
    // The test takes the low byte of that mail's delay to sit two bytes before its movie name. The
    // first file has 90 there, and patched to 60 it must equal the second save byte for byte.
    size_t delayAt = static_cast<size_t>(spot - first.begin()) - 2;
    EXPECT_EQ(first[delayAt], 90);
    first[delayAt] = 60;
    EXPECT_EQ(first, again);
}

TEST_F(SaveTest, ARestoreAnnouncesDueMailAgainAndRebuildsStoryWords) {
    mk::SgmSpec spec = mk::sgmNewGame();
    spec.room = "Rm5000";
    spec.gameClock = 900;
    // Image puzzle 31 and cipher 44 are values the reader takes. The bad-file test refuses image
    // puzzle values such as 33 and cipher values such as 40.
    spec.pcTools = {1, 0, 31, 0, 0, 44, 0, 0, 0, 1};
    spec.suiteState = 3;
    spec.reportCode = 4150;
    // Created at 100 with a 60-tick delay, the mail is due well before the saved clock of 900. The
    // restored game must therefore announce it again.
    mk::SgmMail due{.subject = "due", .kind = 1, .created = 100, .delay = 60};
    due.page = 98002;
    spec.inbox = {due};
    writeBytes("story.sgm", mk::sgmBytes(spec));
    // A one-cycle timer for a client on the stack. The restore removes the timer before it fires,
    // so "timerClient.cue" never reaches startupLog.
    EventProbe client("timerClient", 0);
    (new Timer)->setCycles(1, &client);
    auto* keeper = new EventProbe("permanent", 0);
    // The restore empties the permanent list and moves this object to the death list. Its
    // destructor runs exactly once.
    permanentList->add(keeper);
    ASSERT_TRUE(restoreGameFrom("story.sgm"));   // a bare name lies in the save folder
    EXPECT_EQ(timers->count(), 0);
    EXPECT_EQ(permanentList->count(), 0);
    EXPECT_TRUE(keeper->inDeathList());
    EXPECT_EQ(currentRoom->name, "Rm5000");
    EXPECT_EQ(pcTools[9], 1);
    EXPECT_EQ(pcTools[PC_IMAGE_PUZZLE], 31);
    EXPECT_EQ(pcTools[PC_CIPHER], 44);
    EXPECT_EQ(suiteState, 3);
    EXPECT_EQ(pageState[0], 4150);
    auto* mail = static_cast<MailItem*>(mailInbox->at(0));
    EXPECT_EQ(mail->created, 100u);
    EXPECT_EQ(mail->announced, 0);
    // After one tick the due mail is announced again.
    tick();
    EXPECT_EQ(mail->announced, 1);
    EXPECT_EQ(std::count(startupLog.begin(), startupLog.end(), "timerClient.cue"), 0);
    EXPECT_EQ(std::count(startupLog.begin(), startupLog.end(), "permanent.~"), 1);
}

// A restore empties the hand: an item held in the game being left is
// neither held nor in use in the restored game, whether that game owns it
// (carried) or not.
TEST_F(SaveTest, ARestoreEmptiesTheHand) {
    mk::SgmSpec spec = mk::sgmNewGame();
    spec.room = "Rm5000";
    // The save holds only the videocamera.
    spec.items = {ITEM_VIDEOCAMERA};
    writeBytes("hand.sgm", mk::sgmBytes(spec));
    // The lockpick is not in the save, and the videocamera is. Whichever is held, the restored
    // game has an empty hand.
    for (int item : {ITEM_LOCKPICK, ITEM_VIDEOCAMERA}) {
        SCOPED_TRACE(item);
        invent->add(item);
        invent->item(item)->hold();
        ASSERT_NE(heldItemVerb, 0);
        ASSERT_TRUE(restoreGameFrom("hand.sgm"));
        EXPECT_EQ(currentRoom->name, "Rm5000");
        EXPECT_EQ(invent->held, 0);
        EXPECT_EQ(heldItemVerb, 0);
        EXPECT_EQ(invent->heldView(), nullptr);
        EXPECT_FALSE(invent->has(ITEM_LOCKPICK));
        EXPECT_TRUE(invent->has(ITEM_VIDEOCAMERA));
    }
}

TEST_F(SaveTest, ABadFileShowsItsBoxAndChangesNothing) {
    // A valid file. Each case below changes one thing in a copy of it.
    mk::SgmSpec good = mk::sgmNewGame();
    good.room = "Rm5000";
    Bytes goodBytes = mk::sgmBytes(good);
    // Returns the builder's bytes for a copy of good with one change applied.
    auto spec = [&](std::function<void(mk::SgmSpec&)> change) {
        mk::SgmSpec s = good;
        change(s);
        return mk::sgmBytes(s);
    };
    mk::SgmMail video{.subject = "v", .kind = 0, .movie = "1.avi"};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // 256 bytes, longer than any room name the reader takes.
    const std::string longName(256, 'R');
    const Case cases[] = {
        {"empty", {}},
        {"truncated in the flags", Bytes(goodBytes.begin(), goodBytes.begin() + 50)},
        {"truncated before the report code", Bytes(goodBytes.begin(), goodBytes.end() - 1)},
        {"a trailing byte", [&] { Bytes b = goodBytes; b.push_back(0); return b; }()},
        {"unknown room", spec([](mk::SgmSpec& s) { s.room = "Room1"; })},
        {"room outside the table", spec([](mk::SgmSpec& s) { s.room = "Rm95001"; })},
        {"room name too long", spec([&](mk::SgmSpec& s) { s.room = longName; })},
        {"map variant 3", spec([](mk::SgmSpec& s) { s.mapVariant = 3; })},
        // Regions the map does not build, whatever room is named: no save is
        // taken before the opening sets the home region.
        {"map region 0", spec([](mk::SgmSpec& s) { s.mapRegion = 0; })},
        {"map region 11", spec([](mk::SgmSpec& s) { s.mapRegion = 11; })},
        {"map region -1", spec([](mk::SgmSpec& s) { s.mapRegion = -1; })},
        {"tracked flag 800", spec([](mk::SgmSpec& s) { s.trackedFlags[4] = 800; })},
        {"plot trigger 9995", spec([](mk::SgmSpec& s) { s.plotEvents[0][0] = 9995; })},
        {"33 items", spec([](mk::SgmSpec& s) { s.itemCountOverride = 33; })},
        {"item 32", spec([](mk::SgmSpec& s) { s.items = {32}; })},
        {"items not ascending", spec([](mk::SgmSpec& s) { s.items = {5, 5}; })},
        {"negative inbox count", spec([](mk::SgmSpec& s) { s.inboxCountOverride = -1; })},
        {"mail kind 3", spec([](mk::SgmSpec& s) { s.inbox = {mk::SgmMail{.subject = "x", .kind = 3}}; })},
        {"mail flag 800", spec([](mk::SgmSpec& s) { s.inbox = {mk::SgmMail{.subject = "x", .flag = 800}}; })},
        {"subject of 128", spec([](mk::SgmSpec& s) { s.inbox = {mk::SgmMail{.subject = std::string(128, 's')}}; })},
        {"movie of 100", spec([&](mk::SgmSpec& s) {
             mk::SgmMail m = video;
             m.movie = std::string(100, 'm');
             s.archive = {m};
         })},
        {"attachment present 2", spec([&](mk::SgmSpec& s) {
             mk::SgmMail m = video;
             m.attachmentPresent = 2;
             s.inbox = {m};
         })},
        {"attachment flag 800", spec([&](mk::SgmSpec& s) {
             mk::SgmMail m = video;
             m.attachmentPresent = 1;
             m.attachment = {"t", 1, 800};
             s.inbox = {m};
         })},
        {"photo present 2", spec([](mk::SgmSpec& s) { s.photoPresent = 2; })},
        {"31 photo records", spec([](mk::SgmSpec& s) {
             s.photoPresent = 1;
             s.photo.resize(31);
         })},
        {"photo piece of no palette object", spec([](mk::SgmSpec& s) {
             s.photoPresent = 1;
             s.photo = {{0, 0, 701, 1, 0, 512, 512}, {0, 0, 706, 0, 0, 512, 512}};
         })},
        {"photo piece at x 513", spec([](mk::SgmSpec& s) {
             s.photoPresent = 1;
             s.photo = {{513, 0, 703, 1, 5, 512, 512}};
         })},
        {"photo piece at y -513", spec([](mk::SgmSpec& s) {
             s.photoPresent = 1;
             s.photo = {{0, -513, 702, 4, 2, 512, 512}};
         })},
        {"photo scale -1", spec([](mk::SgmSpec& s) {
             s.photoPresent = 1;
             s.photo = {{0, 0, 702, 4, 2, -1, 512}};
         })},
        {"photo scale 65536", spec([](mk::SgmSpec& s) {
             s.photoPresent = 1;
             s.photo = {{0, 0, 702, 4, 2, 512, 65536}};
         })},
        {"image puzzle word 1", spec([](mk::SgmSpec& s) { s.pcTools[PC_IMAGE_PUZZLE] = 1; })},
        {"image puzzle word 33", spec([](mk::SgmSpec& s) { s.pcTools[PC_IMAGE_PUZZLE] = 33; })},
        {"image puzzle word 38", spec([](mk::SgmSpec& s) { s.pcTools[PC_IMAGE_PUZZLE] = 38; })},
        {"cipher word 40", spec([](mk::SgmSpec& s) { s.pcTools[PC_CIPHER] = 40; })},
        {"cipher word 49", spec([](mk::SgmSpec& s) { s.pcTools[PC_CIPHER] = 49; })},
        {"cipher word -1", spec([](mk::SgmSpec& s) { s.pcTools[PC_CIPHER] = -1; })},
    };
    // State that no bad file may touch: flag 42, the one inbox mail "kept", item 3, the one-piece
    // photo, and the clock.
    flagSet(42);
    VideoMail::send("kept", "9.avi");
    invent->add(3);
    printPhoto({{5, 6, 703, 1, 3, 400, 400}});
    uint32_t clockBefore = gameClock;
    int slot = 0;
    // Each file goes through the restore dialog. Every case must show the same corrupted-save box
    // and leave the room, clock, map region, flag, item, mail and photo as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hp.dialogs().clear();
        std::string name = "bad" + std::to_string(++slot) + ".sgm";
        writeBytes(name, c.bytes);
        hp.dialogs().queueSystemDialog(platform::SYSDLG_RESTORE);
        hp.dialogs().queueFileName(path(name));
        send(onRightButtonUp);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error: Corrupted save game"});
        EXPECT_EQ(currentRoom->name, "Rm36600");
        EXPECT_EQ(restoring, 0);
        EXPECT_EQ(gameClock, clockBefore);
        EXPECT_EQ(MapRegion, 2);
        EXPECT_NE(flagTest(42), 0);
        EXPECT_EQ(invent->has(3), 1);
        EXPECT_EQ(subjects(mailInbox), std::vector<std::string>{"kept"});
        ASSERT_NE(printedPhoto, nullptr);
        EXPECT_EQ(printedPhoto->pieceCount, 1);
    }

    // A file that is not there: its own box.
    hp.dialogs().clear();
    // A missing file gets its own box, which names the full path.
    hp.dialogs().queueSystemDialog(platform::SYSDLG_RESTORE);
    hp.dialogs().queueFileName(path("missing.sgm"));
    send(onRightButtonUp);
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"Can't find " + path("missing.sgm") + ", please change to game directory."});
    EXPECT_EQ(currentRoom->name, "Rm36600");

    // The same bytes are a good file: the table above fails only for its fault.
    writeBytes("good.sgm", goodBytes);
    // The restore succeeds once the bytes are unchanged.
    EXPECT_TRUE(restoreGameFrom("good.sgm"));
    EXPECT_EQ(currentRoom->name, "Rm5000");
}

// Subjects, titles and movie names come from pages and tools as they were
// written: every byte but NUL (a line break in a page's subject, a tab) must
// come back from a save as it went in.
TEST_F(SaveTest, EveryByteOfAStringSurvivesSaveAndRestore) {
    std::string all;
    // Bytes 1 to 255: every value except NUL.
    for (int b = 1; b <= 255; ++b) all.push_back(static_cast<char>(b));
    // Cut into pieces no longer than their fields: subjects and titles 127,
    // movie names 99.
    auto pieces = [&](size_t width) {
        std::vector<std::string> out;
        for (size_t at = 0; at < all.size(); at += width) out.push_back(all.substr(at, width));
        return out;
    };
    // 255 bytes cut at 127 give pieces of 127, 127 and 1. Cut at 99 they give 99, 99 and 57, so
    // there are three pieces each.
    const std::vector<std::string> subjects127 = pieces(MAIL_SUBJECT_MAX);
    const std::vector<std::string> movies99 = pieces(MAIL_MOVIE_MAX);
    ASSERT_EQ(subjects127.size(), 3u);
    ASSERT_EQ(movies99.size(), 3u);
    // A page's subject that spans a line, as the browser hands it over.
    const std::string spanning = "Meet at the\r\nold bridge\t(noon)\n";
    currentUser->setControls(0);   // this data has no new-mail sound to play
    // Pages, sounds and movies differ, so no mail is a duplicate of another.
    for (int i = 0; i < 3; ++i) {
        // other is the mirror piece, so a mail's subject and its attachment title differ.
        const std::string& subject = subjects127[i];
        const std::string& other = subjects127[2 - i];
        VideoMail::sendLaterWithAttachment(subject, movies99[i], 0, 60, MailAttachment::make(other, 98341));
        TextMail::sendLater(subject, 98002 + i, 0, 120);
        VoiceMail::sendLater(other, 98010 + i, 408, 0, 60);
        VideoMail::archive(other, movies99[i], MailAttachment::make(subject, 98341), MAIL_ARCHIVE_APPEND);
        TextMail::archive(other, 98070 + i, MAIL_ARCHIVE_APPEND);
        VoiceMail::archive(subject, 990 + i, 412, MAIL_ARCHIVE_APPEND);
    }
    TextMail::send(spanning, 98331);
    VideoMail::archive(spanning, "777.avi", nullptr, MAIL_ARCHIVE_APPEND);
    // Each of the three rounds adds three inbox mails and three archived mails, and the spanning
    // subject adds one to each list, for 10 in each.
    ASSERT_EQ(mailInbox->count(), 10);
    ASSERT_EQ(mailArchive->count(), 10);
    const std::vector<std::string> inboxBefore = subjects(mailInbox);
    const std::vector<std::string> archiveBefore = subjects(mailArchive);
    // For every video mail, collects the movie, then the attachment subject or "(none)".
    auto videoStrings = [](List* list) {
        std::vector<std::string> out;
        for (Node* n = list->firstNode(); n; n = n->next)
            if (auto* video = dynamic_cast<VideoMail*>(n->element())) {
                out.push_back(video->movie);
                out.push_back(video->attachment ? video->attachment->subject : "(none)");
            }
        return out;
    };
    const std::vector<std::string> inboxVideo = videoStrings(mailInbox);
    const std::vector<std::string> archiveVideo = videoStrings(mailArchive);
    ASSERT_EQ(SaveGame::save("bytes.sgm"), 1);
    const Bytes first = fileBytes("bytes.sgm");

    // A fresh game, so everything checked below can only come from the file.
    gameShutdownObjects();
    gameBootObjects();
    startGame();
    ASSERT_TRUE(restoreGameFrom("bytes.sgm"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
    EXPECT_EQ(currentRoom->name, "Rm36600");
    EXPECT_EQ(subjects(mailInbox), inboxBefore);
    EXPECT_EQ(subjects(mailArchive), archiveBefore);
    EXPECT_EQ(videoStrings(mailInbox), inboxVideo);
    EXPECT_EQ(videoStrings(mailArchive), archiveVideo);
    // The restored game writes the very same file.
    ASSERT_EQ(SaveGame::save("again.sgm"), 1);
    // The restored game writes exactly the same bytes.
    EXPECT_EQ(fileBytes("again.sgm"), first);
}

// The reader takes a string up to its NUL and nothing else; a string the
// end of the file cuts is a bad file. Whatever it accepts, the writer puts
// back byte for byte.
TEST_F(SaveTest, StringsEndAtTheirNulOnly) {
    mk::SgmSpec spec = mk::sgmNewGame();
    spec.room = "Rm5000";
    spec.previousRoom = "";   // empty is an empty name
    spec.inbox = {mk::SgmMail{.subject = "tab\there\r\nnext line", .kind = 1}};
    Bytes bytes = mk::sgmBytes(spec);
    // Parses the builder's bytes straight from memory, with no file involved.
    auto parsed = parseSaveRecord(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->previousRoom, "");
    EXPECT_EQ(parsed->inbox[0].subject, "tab\there\r\nnext line");
    // Writing the parsed record back gives the same bytes.
    EXPECT_EQ(saveRecordBytes(*parsed), bytes);
    // A string cut by the end of the file is a bad file, not a line.
    Bytes cut(bytes.begin(), bytes.begin() + 100 + 3);
    std::string why;
    EXPECT_FALSE(parseSaveRecord(cut.data(), cut.size(), &why));
    EXPECT_EQ(why, "room name");
}

TEST_F(SaveTest, AFailedSaveKeepsTheOldFile) {
    ASSERT_EQ(SaveGame::save("slot.sgm"), 1);
    Bytes old = fileBytes("slot.sgm");
    // Flag 300 is set so that any save written after this would differ from old.
    flagSet(300);

    // A folder that cannot hold the file: its box, nothing written.
    std::string nowhere = (dataFolder / "no such folder" / "slot.sgm").string();
    // The folder does not exist, so the save returns 0 and the box names the path.
    EXPECT_EQ(SaveGame::save(nowhere), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Can't find " + nowhere + ", please change to game directory."});

    // A room a save may not name: refused, nothing written.
    hp.dialogs().clear();
    // Rm95001 is a room no save may name.
    enter(new ProbeRoom("Rm95001"));
    EXPECT_EQ(SaveGame::save("slot.sgm"), 0);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"The game cannot be saved here."});
    EXPECT_EQ(fileBytes("slot.sgm"), old);
    // No leftover file with ".part" in its name may remain in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
}

// Files that take only half of each write, as a full disk does.
class HalfWrites : public platform::Files {
public:
    // Forwards every call to the real file layer except write, which passes on only half the
    // bytes. A 200-byte write, for example, asks for 100.
    explicit HalfWrites(platform::Files& real) : real_(real) {}
    int open(const std::string& path, platform::FileMode mode) override { return real_.open(path, mode); }
    int64_t read(int handle, void* buffer, size_t n) override { return real_.read(handle, buffer, n); }
    int64_t write(int handle, const void* buffer, size_t n) override { return real_.write(handle, buffer, n / 2); }
    int64_t seek(int handle, int64_t distance, platform::SeekFrom from) override {
        return real_.seek(handle, distance, from);
    }
    bool close(int handle) override { return real_.close(handle); }
    bool discard(int handle) override { return real_.discard(handle); }
    bool exists(const std::string& path) override { return real_.exists(path); }
    std::vector<platform::FolderEntry> list(const std::string& folder) override { return real_.list(folder); }
    bool makeFolder(const std::string& path) override { return real_.makeFolder(path); }
    platform::DriveKind driveKind(char letter) override { return real_.driveKind(letter); }
    std::string savesFolder() override { return real_.savesFolder(); }

private:
    platform::Files& real_;
};

TEST_F(SaveTest, AWriteCutShortKeepsTheOldFile) {
    ASSERT_EQ(SaveGame::save("slot.sgm"), 1);
    const Bytes old = fileBytes("slot.sgm");
    flagSet(300);
    platform::Files* real = hp.platform().files;
    HalfWrites half(*real);
    // The game now writes through the halving layer.
    hp.platform().files = &half;
    EXPECT_EQ(SaveGame::save("slot.sgm"), 0);
    // The real layer goes back before the checks, so fileBytes reads the real file.
    hp.platform().files = real;
    // The short write is reported as a close failure, and slot.sgm keeps its old bytes.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Unable to close save file"});
    EXPECT_EQ(fileBytes("slot.sgm"), old);
}

TEST_F(SaveTest, SaveNamesWithSpacesLieInTheSaveFolder) {
    ASSERT_EQ(SaveGame::save("Target Harmonica.sgm"), 1);
    // A bare name with spaces lands in dataFolder unchanged.
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "Target Harmonica.sgm"));
    EXPECT_TRUE(restoreGameFrom("Target Harmonica.sgm"));
    EXPECT_EQ(currentRoom->name, "Rm36600");
}

TEST_F(SaveTest, ANameTypedInAnotherCaseFindsTheSavedGame) {
    // The file layer opens region7.sgm for REGION7.sgm: the chooser asks
    // before Save Game writes over it, and Restore Game finds it.
    ASSERT_EQ(SaveGame::save("region7.sgm"), 1);
    const Bytes older = fileBytes("region7.sgm");
    // Changes the state, so a rewrite can be told from the older bytes.
    flagSet(300);
    hp.dialogs().queueSystemDialog(platform::SYSDLG_SAVE);
    hp.dialogs().queueTypedName("REGION7.sgm");
    send(onRightButtonUp);
    // The upper-case name matches the existing file, so the chooser warns. The bytes change, and
    // only one .sgm file remains, so that file was rewritten.
    EXPECT_EQ(hp.dialogs().takeChooserStatuses(),
              std::vector<std::string>{"It exists already: OK again replaces it."});
    EXPECT_NE(fileBytes("region7.sgm"), older);
    int saves = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        saves += entry.path().extension() == ".sgm";
    EXPECT_EQ(saves, 1);

    // Flag 300 is cleared now, so only the restore can set it again.
    flagClear(300);
    hp.dialogs().queueSystemDialog(platform::SYSDLG_RESTORE);
    hp.dialogs().queueTypedName("Region7.SGM");
    send(onRightButtonUp);
    // An empty status means the chooser gave no warning.
    EXPECT_EQ(hp.dialogs().takeChooserStatuses(), std::vector<std::string>{""});
    EXPECT_NE(flagTest(300), 0);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(SaveTest, ATypedNameReplacesASavedGameOnlyWhenAsked) {
    // Each of these names is written as region7.sgm (the extension put at
    // its first dot): the chooser asks before it replaces the saved game,
    // and OK again rewrites that one file. "." would make a hidden .sgm the
    // chooser never lists: it is refused and nothing is written.
    auto savedFiles = [&] {
        // Every file in dataFolder whose name contains "sgm".
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
            if (entry.path().filename().string().find("sgm") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    };
    ASSERT_EQ(SaveGame::save("region7.sgm"), 1);
    const std::string exists = "It exists already: OK again replaces it.";
    struct Case { const char* typed; std::string status; bool replaced; };
    const Case cases[] = {
        {"region7.sg", exists, true},
        {"region7.", exists, true},
        {"region7.game", exists, true},
        {"region7.sgm ", exists, true},
        {".", "A name cannot begin with a dot.", false},
    };
    // Each case sets a new flag, so a replaced file's bytes always differ from before.
    int flag = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Bytes older = fileBytes("region7.sgm");
        flagSet(flag++);
        hp.dialogs().queueSystemDialog(platform::SYSDLG_SAVE);
        hp.dialogs().queueTypedName(c.typed);
        send(onRightButtonUp);
        EXPECT_EQ(hp.dialogs().takeChooserStatuses(), std::vector<std::string>{c.status});
        EXPECT_EQ(fileBytes("region7.sgm") != older, c.replaced);
        EXPECT_EQ(savedFiles(), std::vector<std::string>{"region7.sgm"});
        EXPECT_EQ(boxTexts(), std::vector<std::string>{});
        hp.dialogs().clear();
    }
}

// ---------------------------------------------------------------- the factory

TEST_F(SaveTest, TheFactoryBuildsOnlyRoomsWhoseRowsLetSavesNameThem) {
    // A room registered as one no save may name is refused like an unknown
    // one, though it could be built.
    registerRoom("Rm93500", makeRoom5000, false);
    // "Room1" is not an Rm name, "Rm93500" is registered with false, "Rm95123" is outside the
    // table, "rm36600" has the wrong case, and "" is empty.
    for (const char* outside : {"Room1", "Rm93500", "Rm95123", "rm36600", ""}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(canMakeRoomByName(outside));
        hp.dialogs().clear();
        EXPECT_EQ(makeRoomByName(outside), nullptr);
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error: Corrupted save game"});
        EXPECT_EQ(currentRoom->name, "Rm36600");
    }
    hp.dialogs().clear();

    // A name a save may hold builds its registered room and enters it.
    EXPECT_NE(makeRoomByName("Rm5000"), nullptr);
    // The room is built and entered.
    EXPECT_EQ(currentRoom->name, "Rm5000");
    // "Rm60000" is the game-over room without a reason.
    EXPECT_NE(makeRoomByName("Rm60000"), nullptr);
    // Reason 0 is the game-over room without a reason.
    EXPECT_EQ(gameOverStandInReason(currentRoom), 0);
    EXPECT_TRUE(boxTexts().empty());
    // Registered as a stand-in without a room: the box, no room change.
    registerRoom("Rm1", nullptr, true);
    hp.dialogs().clear();
    EXPECT_EQ(makeRoomByName("Rm1"), nullptr);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error: Corrupted save game"});
    EXPECT_EQ(currentRoom->name, "Rm60000");
}

// ---------------------------------------------------------------- the quit room

class QuitRoomTest : public SaveTest {
protected:
    // Quit in the system dialog, the quit question answered Yes.
    void quit() {
        // The quit choice and a Yes to the quit question are queued. The save question is answered
        // by each test.
        hp.dialogs().queueSystemDialog(platform::SYSDLG_QUIT);
        hp.dialogs().queueAnswer(platform::BoxAnswer::Yes);
    }
    // The wait starts with the first pass that sees it; the quit comes 30
    // ticks after that.
    static constexpr int kQuitPasses = 31;
    // Ticks until quitting is set, stopping at 100, so a quit that never comes fails the count
    // instead of hanging.
    int ticksUntilQuit() {
        int n = 0;
        while (!quitting && n < 100) {
            tick();
            ++n;
        }
        return n;
    }
};

TEST_F(QuitRoomTest, NoQuitsAtOnce) {
    quit();
    // The second answer, No to the save question, quits at once.
    hp.dialogs().queueAnswer(platform::BoxAnswer::No);
    send(onRightButtonUp);
    EXPECT_EQ(appQuitRequested(), 1);
    EXPECT_EQ(quitting, 1);
    const auto& question = hp.dialogs().boxes().back();
    EXPECT_EQ(question.caption, "Leaving Quorvane");
    EXPECT_EQ(question.text, "Do you wish to Save before quitting?");
    EXPECT_EQ(question.buttons, platform::BoxButtons::YesNo);
    EXPECT_EQ(currentRoom->name, "Rm36600");
    // The quit room keeps the current room and runs its own script, and the interface bar is
    // disabled.
    EXPECT_EQ(currentRoom->script->name, "Script94000");
    EXPECT_EQ(interfaceBar->enabled, 0);
}

TEST_F(QuitRoomTest, YesSavesUnderTheRoomLeftAndQuitsThirtyTicksLater) {
    quit();
    hp.dialogs().queueAnswer(platform::BoxAnswer::Yes);
    // The file name is given without an extension, and the save writes leaving.sgm.
    hp.dialogs().queueFileName(path("leaving"));
    send(onRightButtonUp);
    // Quitting waits for the quit room's 30 ticks.
    EXPECT_EQ(quitting, 0);
    Bytes saved = fileBytes("leaving.sgm");
    auto parsed = parseSaveRecord(saved.data(), saved.size());
    ASSERT_TRUE(parsed);
    // The save names the room the player was in.
    EXPECT_EQ(parsed->room, "Rm36600");
    EXPECT_EQ(ticksUntilQuit(), kQuitPasses);
}

TEST_F(QuitRoomTest, YesThenCancelSavesNothingAndStillQuits) {
    quit();
    hp.dialogs().queueAnswer(platform::BoxAnswer::Yes);   // the save dialog is cancelled
    send(onRightButtonUp);
    EXPECT_EQ(quitting, 0);
    EXPECT_EQ(ticksUntilQuit(), kQuitPasses);
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        EXPECT_NE(entry.path().extension(), ".sgm") << entry.path();
}

TEST_F(QuitRoomTest, YesWhereSavingIsRefusedSaysSoAndQuits) {
    // Rm93500 is entered as a probe room. Saving there is refused with its box, and the quit still
    // follows.
    enter(new ProbeRoom("Rm93500"));
    quit();
    hp.dialogs().queueAnswer(platform::BoxAnswer::Yes);
    hp.dialogs().queueFileName(path("never"));
    send(onRightButtonUp);
    EXPECT_EQ(hp.dialogs().boxes().back().text, "The game cannot be saved here.");
    EXPECT_EQ(ticksUntilQuit(), kQuitPasses);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "never.sgm"));
}

} // namespace
