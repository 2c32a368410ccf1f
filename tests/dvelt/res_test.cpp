/*
 * Checks the resource module against data folders written by DataBuilder. Each test lays out
 * archives, loose files or disc folders, calls resInit, and reads back through resGet,
 * resStreamPath, the page calls and the lock and purge calls. Disc changes go through
 * promptForDisc, which records each disc asked for in gSlot and points drive D: at that disc's
 * folder, so a test can assert exactly which prompts a read caused. Fatal paths run as death tests
 * after echoBoxes and match the box text on stderr. Cache tests age entries through the headless
 * clock, so the order of resGet calls and clock advances decides what gets purged.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/gameentry.h"
#include "dvelt/shell/memory.h"
#include "tests/dvelt/res_fixture.h"
#include "tools/mkdata/data_builder.h"

namespace fs = std::filesystem;
using namespace quorvane::mkdata;

namespace {

// The fake game's disc prompt: records the disc asked for and "inserts" it
// by pointing drive D: at that disc's folder.
struct DiscSlot {
    // The settings the prompt rewrites, pointed at this test's platform in each SetUp.
    platform::HeadlessSettings* settings = nullptr;
    // Folder of disc n+1 at index n, filled by writeThreeDiscs.
    std::vector<std::string> discFolders;
    // Every disc asked for, counted from 1, in the order asked.
    std::vector<int> prompts;
};
// promptForDisc reaches this state only as a global, so SetUp clears it to keep prompts from one
// test out of the next.
DiscSlot gSlot;

// Disc numbers start at 1, so disc 3 selects discFolders[2]; at() throws for a disc with no
// folder. The function always returns 1.
int promptForDisc(int disc) {
    gSlot.prompts.push_back(disc);
    gSlot.settings->set("QUORVANE_DRIVE_D", gSlot.discFolders.at(static_cast<size_t>(disc - 1)));
    return 1;
}

// Copies exactly n bytes, so embedded zero bytes are kept and compared.
std::string text(const void* data, size_t n) { return std::string(static_cast<const char*>(data), n); }

class Resources : public ResEngineTest {
protected:
    void SetUp() override {
        ResEngineTest::SetUp();
        // Cleared after the base SetUp has built hp_, whose settings the slot then points at.
        gSlot = {};
        gSlot.settings = &hp_.settings();
        GameEntries entries;
        entries.promptForDisc = promptForDisc;
        appSetGameEntries(entries);
    }
    void TearDown() override {
        // The prompt entry is removed before the base TearDown calls resShutdown.
        appSetGameEntries(GameEntries{});
        ResEngineTest::TearDown();
    }

    // Three discs, each in a folder of its own reached through drive D:, the
    // way a player with one CD-ROM drive has them.
    void writeThreeDiscs(DataBuilder& b) {
        b.setDrive("D:");
        for (int d = 0; d < 3; ++d) gSlot.discFolders.push_back(folder("cd" + std::to_string(d + 1)).string());
        b.writeInstalled(data().string(), gSlot.discFolders);
        // Drive D: is named as the only CD-ROM drive.
        hp_.settings().set("QUORVANE_CDROM_DRIVES", "D");
    }
    // Takes a 0-based index, unlike promptForDisc: insertDisc(1) inserts disc 2.
    void insertDisc(int disc) { hp_.settings().set("QUORVANE_DRIVE_D", gSlot.discFolders.at(static_cast<size_t>(disc))); }
    std::string getText(int number, int type, size_t n) { return text(resGet(number, type), n); }
};

} // namespace

TEST_F(Resources, CachesScaleWithMemory) {
    // 16 MB of physical memory gives a cache factor of 3.
    resSetCacheFactor(0, 24);
    resInit();
    struct Case { int type; int capacity; };
    const Case cases[] = {{RES_VIEW, 30}, {RES_PIC, 6}, {RES_SOUND, 11}, {RES_HTM, 32},
                          {RES_MUSIC, 6}, {RES_TEXT, 6}, {RES_FACE, 12}, {RES_AVI, 0}};
    // Movies get no cache slots (capacity 0), unlike every other type in the table.
    for (const Case& c : cases) EXPECT_EQ(resCacheCapacity(c.type), c.capacity) << c.type;
    // Sets the factor back to (0, 48) so the 24 used here does not stay in force after this test.
    resSetCacheFactor(0, 48);
}

TEST_F(Resources, EveryTypeFromArchivesAcrossThreeDiscs) {
    DataBuilder b;
    const int types[] = {RES_VIEW, RES_SOUND, RES_MUSIC, RES_PIC, RES_TEXT, RES_HTM, RES_FACE};
    // Type t on disc index d gets number 100*(d+1)+t, e.g. a type-6 entry on disc 2 is 206. Only
    // disc 2's entries are zlib-packed, so both packings are read.
    for (int t : types)
        for (int d = 0; d < 3; ++d)
            b.addText(t, 100 * (d + 1) + t, "T" + std::to_string(t) + "D" + std::to_string(d), d,
                      d == 1 ? Packing::Zlib : Packing::Stored);
    // The movie lives on disc index 2, that is, disc 3.
    b.addStreamed("500.AVI", {'a'}, 2);
    writeThreeDiscs(b);
    insertDisc(1);   // the player left disc 2 in the drive

    resInit();
    // resCurrentDisc is 0-based: 1 here is disc 2.
    EXPECT_EQ(resCurrentDisc(), 1);
    EXPECT_TRUE(gSlot.prompts.empty());
    for (int t : types) EXPECT_EQ(getText(200 + t, t, 4), "T" + std::to_string(t) + "D1");
    EXPECT_TRUE(gSlot.prompts.empty());
    // Another disc's resource asks for that disc, counted from 1.
    for (int t : types) EXPECT_EQ(getText(300 + t, t, 4), "T" + std::to_string(t) + "D2");
    // The prompt inserts disc 3, so the remaining disc-3 reads in the loop ask nothing more.
    EXPECT_EQ(gSlot.prompts, std::vector<int>({3}));
    for (int t : types) EXPECT_EQ(getText(100 + t, t, 4), "T" + std::to_string(t) + "D0");
    EXPECT_EQ(gSlot.prompts, std::vector<int>({3, 1}));
    // Asking whether one is there asks for no disc.
    EXPECT_EQ(resExists(300 + RES_VIEW, RES_VIEW), 1);
    EXPECT_EQ(resExists(400 + RES_VIEW, RES_VIEW), 0);
    EXPECT_EQ(gSlot.prompts, std::vector<int>({3, 1}));
    // A streamed movie on disc 3 asks for it too, and its path names the drive.
    EXPECT_EQ(resStreamPath(500, RES_AVI), "D:\\500.AVI");
    EXPECT_EQ(gSlot.prompts, std::vector<int>({3, 1, 3}));
    // After the last prompt, disc 3 (index 2) is the current one.
    EXPECT_EQ(resCurrentDisc(), 2);
}

TEST_F(Resources, NoDiscInAsksForTheFirst) {
    DataBuilder b;
    b.addText(RES_TEXT, 1, "x", 0);
    // Three discs are declared even though only the first holds a resource.
    b.setDiscCount(3);
    writeThreeDiscs(b);
    resInit();   // drive D: has no disc in it
    // QUORVANE_DRIVE_D is never set, so resInit itself prompts for disc 1 and that disc becomes
    // current (index 0).
    EXPECT_EQ(gSlot.prompts, std::vector<int>({1}));
    EXPECT_EQ(resCurrentDisc(), 0);
}

TEST_F(Resources, DiscsCopiedToOneFolderNeedNoPrompt) {
    DataBuilder b;
    for (int d = 0; d < 3; ++d) b.addText(RES_PIC, 10 + d, "P" + std::to_string(d), d);
    b.addStreamed("7.WAV", {'w'}, 2);
    b.writeInstalled(data().string());   // drive "." : everything in the data folder
    resInit();
    // Entries from different discs read with no prompt because all of them sit under one folder.
    EXPECT_EQ(getText(12, RES_PIC, 2), "P2");
    EXPECT_EQ(getText(10, RES_PIC, 2), "P0");
    EXPECT_EQ(resStreamPath(7, RES_SOUND), ".\\7.WAV");
    EXPECT_TRUE(gSlot.prompts.empty());
}

TEST_F(Resources, SameKeyOnTwoDiscsPrefersTheCurrentElseTheLast) {
    DataBuilder b;
    b.addText(RES_PIC, 5, "on0", 0);
    b.addText(RES_PIC, 5, "on1", 1);
    b.setDiscCount(3);
    writeThreeDiscs(b);
    insertDisc(1);
    resInit();
    // With disc 2 in the drive, its copy wins over disc 1's.
    EXPECT_EQ(getText(5, RES_PIC, 3), "on1");
    EXPECT_TRUE(gSlot.prompts.empty());
    resShutdown();

    insertDisc(2);
    resInit();
    EXPECT_EQ(resCurrentDisc(), 2);
    EXPECT_EQ(getText(5, RES_PIC, 3), "on1");
    // Disc 3 holds neither copy, so the entry on the highest disc (disc 2) is chosen and asked
    // for.
    EXPECT_EQ(gSlot.prompts, std::vector<int>({2}));
}

TEST_F(Resources, LocalResourceFolderWinsOverTheArchive) {
    DataBuilder b;
    b.addText(RES_TEXT, 8, "archived");
    // A loose file under RESOURCE, named number.MSG for this type, holds the same key as the
    // archive entry.
    b.addFile("RESOURCE/8.MSG", {'l', 'o', 'c', 'a', 'l'});
    b.writeInstalled(data().string());
    resInit();
    EXPECT_EQ(getText(8, RES_TEXT, 5), "local");
}

// How tests add to the shared demo data without writing it again.
TEST_F(Resources, AFolderLaidOverAnInstalledOneWinsWhereItWritesAndNeverWritesThrough) {
    DataBuilder installed;
    installed.addText(RES_TEXT, 8, "archived");
    installed.addText(RES_TEXT, 9, "kept");
    installed.addStreamed("12.HTM", {'o', 'l', 'd'});
    const fs::path base = folder("installed");
    installed.writeInstalled(base.string());

    DataBuilder over;
    over.addText(RES_TEXT, 8, "local");
    over.addStreamed("12.HTM", {'n', 'e', 'w'});
    over.addStreamed("13.HTM", {'a', 'd', 'd'});
    ASSERT_TRUE(over.canWriteOver());
    // The data folder is written as a layer over base and is the folder resInit reads.
    over.writeOver(base.string(), data().string());
    resInit();
    EXPECT_EQ(getText(8, RES_TEXT, 5), "local");
    EXPECT_EQ(getText(9, RES_TEXT, 4), "kept");
    // 13.HTM exists only in the overlay, yet it is listed and so resolves.
    EXPECT_EQ(resStreamPath(13, RES_HTM), ".\\13.HTM");   // listed, so it opens
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The overlay's copy of 12.HTM lands in the data folder; lines below show base keeps its own
    // files and ini.
    EXPECT_EQ(bytes(data() / "12.HTM"), "new");
    EXPECT_EQ(bytes(base / "12.HTM"), "old");
    EXPECT_FALSE(fs::exists(base / "13.HTM"));
    EXPECT_EQ(bytes(base / "resource.ini"), installed.iniText());

    // What a local copy cannot say, and a replacement that hides less than it replaces.
    DataBuilder damaged;
    // An entry whose declared unpacked size differs from its bytes cannot be written as an
    // overlay.
    damaged.addText(RES_TEXT, 8, "x").unpackedSizeOverride = 99;
    EXPECT_FALSE(damaged.canWriteOver());
    EXPECT_FALSE(over.writesAllOf(installed));   // text 9 is not hidden
    // An empty builder has nothing to hide, so any builder writes all of it.
    EXPECT_TRUE(installed.writesAllOf(DataBuilder{}));
}

TEST_F(Resources, MethodOneGivesZeroesOfTheUnpackedSize) {
    DataBuilder b;
    b.addText(RES_FACE, 3, "abcd", 0, Packing::Empty);
    b.writeInstalled(data().string());
    resInit();
    // Packing::Empty stores no bytes; the read gives 4 zero bytes because "abcd" is 4 long.
    EXPECT_EQ(getText(3, RES_FACE, 4), std::string(4, '\0'));
}

TEST_F(Resources, LockedResourcesSurvivePurgesByAge) {
    DataBuilder b;
    for (int n = 1; n <= 7; ++n) b.addText(RES_PIC, n, "pic" + std::to_string(n));
    b.writeInstalled(data().string());
    resInit();   // six pictures fit
    // Loads pictures 1 to 6 at times 0, 10, ..., 50, leaving the clock at 60.
    for (int n = 1; n <= 6; ++n) {
        resGet(n, RES_PIC);
        hp_.clock().advance(10);
    }
    // resLock counts: each lock needs its own unlock before the entry can go.
    EXPECT_EQ(resLock(1, RES_PIC), 1);
    EXPECT_EQ(resLock(1, RES_PIC), 1);
    EXPECT_EQ(resUnlock(1, RES_PIC), 1);   // locked twice, unlocked once: still locked
    resGet(2, RES_PIC);                    // used again: now the newest
    hp_.clock().advance(10);

    // At time 70 the ages are: 1 locked, 2 read at 60, 3 from time 20, which is the oldest left,
    // so 3 is evicted.
    resGet(7, RES_PIC);                    // the cache is full: the oldest unlocked goes (3)
    // resLock returns 0 for an entry not in the cache, so it doubles as a presence probe here.
    EXPECT_EQ(resLock(3, RES_PIC), 0);
    EXPECT_EQ(resLock(1, RES_PIC), 1);
    EXPECT_EQ(resUnlock(1, RES_PIC), 1);
    // Loading 3 again evicts the next oldest unlocked picture, 4 (time 30).
    EXPECT_NE(resGet(3, RES_PIC), nullptr);   // loaded afresh, purging 4
    EXPECT_EQ(resLock(4, RES_PIC), 0);

    EXPECT_EQ(resPurge(1, RES_PIC), 0);    // still locked once
    EXPECT_EQ(resUnlock(1, RES_PIC), 1);
    EXPECT_EQ(resPurge(1, RES_PIC), 1);
    EXPECT_EQ(resPurge(1, RES_PIC), 0);    // not cached any more
    // A number never loaded also gives 0.
    EXPECT_EQ(resLock(99, RES_PIC), 0);
}

TEST_F(Resources, PurgeOfAllTypesTakesTheOldestUnlocked) {
    DataBuilder b;
    b.addText(RES_SOUND, 1, "s");
    b.addText(RES_VIEW, 1, "v");
    b.addText(RES_FACE, 1, "f");
    b.writeInstalled(data().string());
    resInit();
    resGet(1, RES_SOUND);
    hp_.clock().advance(5);
    resGet(1, RES_VIEW);
    resGet(1, RES_FACE);
    resLock(1, RES_SOUND);
    // (-1, -1) purges one entry of any number and type; the sound is older but locked.
    EXPECT_EQ(resPurge(-1, -1), 1);   // the view and the font are equally old: the view is found first
    EXPECT_EQ(resLock(1, RES_VIEW), 0);
    EXPECT_EQ(resPurge(-1, -1), 1);
    EXPECT_EQ(resLock(1, RES_FACE), 0);
    EXPECT_EQ(resPurge(-1, -1), 0);   // only the locked sound is left
    EXPECT_EQ(resPurge(-1, RES_SOUND), 0);
}

TEST_F(Resources, FullCacheOfLockedPicturesIsFatal) {
    DataBuilder b;
    for (int n = 1; n <= 7; ++n) b.addText(RES_PIC, n, "p");
    b.writeInstalled(data().string());
    resInit();
    for (int n = 1; n <= 6; ++n) {
        resGet(n, RES_PIC);
        // Each lock fills a slot that purging cannot free, so all six slots end up locked.
        resLock(n, RES_PIC);
    }
    echoBoxes();
    EXPECT_EXIT(resGet(7, RES_PIC), ::testing::ExitedWithCode(1),
                "Reached cache list type: 4, limit: 6(.|\n)*" + fatalShown(ERR_CACHE));
}

TEST_F(Resources, DamagedArchivesEndInTheirFatalCodes) {
    DataBuilder b;
    // Six stored bytes declared as nine.
    b.addText(RES_TEXT, 1, "stored").unpackedSizeOverride = 9;
    // A zlib entry declaring 1 GiB unpacked fails with the same size code.
    b.addText(RES_TEXT, 2, "zipped", 0, Packing::Zlib).unpackedSizeOverride = 1u << 30;
    b.addText(RES_TEXT, 3, "fine");
    b.writeInstalled(data().string());
    resInit();
    echoBoxes();
    EXPECT_EXIT(resGet(1, RES_TEXT), ::testing::ExitedWithCode(1), fatalShown(ERR_ARCHIVE_SIZE));
    EXPECT_EXIT(resGet(2, RES_TEXT), ::testing::ExitedWithCode(1), fatalShown(ERR_ARCHIVE_SIZE));
    EXPECT_EXIT(resGet(4, RES_TEXT), ::testing::ExitedWithCode(1),
                "id = 4 type = 6 not found, please reinstall Quorvane\\.(.|\n)*" + fatalShown(ERR_RESOURCE_SETUP));
    // Movies are only streamed; a resGet for one ends in the logic code.
    EXPECT_EXIT(resGet(1, RES_AVI), ::testing::ExitedWithCode(1), fatalShown(ERR_LOGIC));

    // An archive cut short inside the last entry.
    Bytes archive = b.archiveBytes(0);
    // Dropping 2 bytes cuts into resource 3, the last one written.
    archive.resize(archive.size() - 2);
    writeFileBytes((data() / "DISC1.ARC").string(), archive);
    resShutdown();
    // Shutdown and init again so the shortened archive is opened afresh.
    resInit();
    EXPECT_EXIT(resGet(3, RES_TEXT), ::testing::ExitedWithCode(1), fatalShown(ERR_ARCHIVE_SIZE));
}

TEST_F(Resources, BrokenSetUpFiles) {
    echoBoxes();
    struct Case { Bytes map; std::string ini; std::string shown; };
    // The first case pairs a broken map with a usable ini; the last three share one map and differ
    // only in the ini.
    const Case cases[] = {
        {{1, 0, 0, 0, 1, 2}, "[RESOURCE_DRIVE]\nD=.\n", "Resource\\.map is corrupt"},
        {{0, 0, 0, 0}, "", "Resource\\.ini is corrupt please reinstall Quorvane\\."},
        {{0, 0, 0, 0}, "[RESOURCE_DRIVE]\n", "Resource\\.ini is corrupt"},
        {{0, 0, 0, 0}, "[DRIVES]\nD=.\n", fatalShown(ERR_LOGIC)},
    };
    for (const Case& c : cases) {
        writeFileBytes((data() / "resource.map").string(), c.map);
        writeFileBytes((data() / "resource.ini").string(), Bytes(c.ini.begin(), c.ini.end()));
        // Each resInit runs in a child process, so a failed init leaves this process ready for the
        // next case.
        EXPECT_EXIT(resInit(), ::testing::ExitedWithCode(1), c.shown) << c.ini;
    }
    fs::remove(data() / "resource.ini");
    // A missing ini fails the same way as a corrupt one.
    EXPECT_EXIT(resInit(), ::testing::ExitedWithCode(1), "Resource\\.ini is corrupt");
}

TEST_F(Resources, StreamedNameNotListedIsFatal) {
    DataBuilder b;
    b.addStreamed("12.HTM", {'h'});
    b.writeInstalled(data().string());
    resInit();
    EXPECT_EQ(resStreamPath(12, RES_HTM), ".\\12.HTM");
    echoBoxes();
    EXPECT_EXIT(resStreamPath(13, RES_HTM), ::testing::ExitedWithCode(1),
                "Can't find \\.\\\\13\\.HTM, please reinstall Quorvane\\.");
}

TEST_F(Resources, LooseLayoutWithWhereFolders) {
    DataBuilder b;
    b.addText(RES_PIC, 4, "picture");
    b.addText(RES_VIEW, 5, "view");
    b.addText(RES_SOUND, 6, "sound");
    b.addText(RES_MUSIC, 7, "song");      // songs live in the SOUND folder
    b.addText(RES_HTM, 8, "page!");
    b.addStreamed("9.AVI", {'m'});
    // Each pair maps a type's folder to a subfolder of the data folder; backslashes separate
    // nested folders.
    b.writeLoose(data().string(), {{"PIC", "PICS"}, {"VIEW", "ART\\VIEWS"}, {"SOUND", "SND"}, {"AVI", "MOV"}, {"HTM", "WEB"}});
    b.addFile("resource/5.ats", {'l', 'o', 'c', 'a', 'l'});
    // Written a second time so the loose RESOURCE file added above reaches disk too.
    b.writeLoose(data().string(), {{"PIC", "PICS"}, {"VIEW", "ART\\VIEWS"}, {"SOUND", "SND"}, {"AVI", "MOV"}, {"HTM", "WEB"}});
    resInit();
    EXPECT_EQ(getText(4, RES_PIC, 7), "picture");
    // The local RESOURCE copy wins over the one under ART\VIEWS.
    EXPECT_EQ(getText(5, RES_VIEW, 5), "local");
    EXPECT_EQ(getText(6, RES_SOUND, 5), "sound");
    EXPECT_EQ(getText(7, RES_MUSIC, 4), "song");
    EXPECT_EQ(resStreamPath(9, RES_AVI), "MOV\\9.AVI");
    struct Held { int number, type, exists; };
    const Held held[] = {{4, RES_PIC, 1}, {5, RES_VIEW, 1}, {7, RES_MUSIC, 1}, {3, RES_FACE, 0}, {3, RES_HTM, 0},
                         {4, RES_VIEW, 0}, {9, RES_AVI, 0}};
    for (const Held& h : held) EXPECT_EQ(resExists(h.number, h.type), h.exists) << h.number << " " << h.type;
    echoBoxes();
    // TEXT is not named in "\where": its folder is empty, and the file is not there.
    EXPECT_EXIT(resGet(3, RES_FACE), ::testing::ExitedWithCode(1), fatalShown(ERR_FILE_OPEN));
    // The box names the folder from the where list and a lower-case file name.
    EXPECT_EXIT(resGet(3, RES_HTM), ::testing::ExitedWithCode(1),
                "Can't open WEB\\\\3\\.htm, please reinstall Quorvane\\.");
}

TEST_F(Resources, LooseLayoutWithoutWhereUsesTheDataFolder) {
    DataBuilder b;
    b.addText(RES_TEXT, 2, "hello");
    b.writeLoose(data().string());
    resInit();
    EXPECT_EQ(getText(2, RES_TEXT, 5), "hello");
    // Nothing lists streamed names in this layout, so the path is built for a file that was never
    // written.
    EXPECT_EQ(resStreamPath(3, RES_SOUND), ".\\3.WAV");
}

TEST_F(Resources, CachedPageReportsItsOwnSize) {
    DataBuilder b;
    b.addText(RES_HTM, 1, "short");
    b.addText(RES_HTM, 2, "a longer page");
    b.writeInstalled(data().string());
    resInit();
    ASSERT_NE(resOpenPage(1), nullptr);
    // The size is that of the page text, 5 for "short".
    EXPECT_EQ(resPageSize(), 5);
    EXPECT_EQ(resOpenPage(2), nullptr);   // one page at a time
    // Closing returns 1 only while a page is open.
    EXPECT_EQ(resClosePage(), 1);
    EXPECT_EQ(resClosePage(), 0);
    ASSERT_NE(resOpenPage(2), nullptr);
    // 13 is the length of "a longer page".
    EXPECT_EQ(resPageSize(), 13);
    resClosePage();
    // Page 1 now comes from the cache: its size is still its own.
    const char* page = resOpenPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, static_cast<size_t>(resPageSize())), "short");
    // Purging the current page forgets it rather than leaving its text behind.
    EXPECT_EQ(resPurge(1, RES_HTM), 1);
    // Purging the open page also closes it, so its size reads 0 and there is nothing left to
    // close.
    EXPECT_EQ(resPageSize(), 0);
    EXPECT_EQ(resClosePage(), 0);
}

TEST_F(Resources, NothingBeforeInit) {
    // Before resInit each call returns nothing, and none of them ends the program.
    EXPECT_EQ(resGet(1, RES_PIC), nullptr);
    EXPECT_EQ(resLock(1, RES_PIC), 0);
    EXPECT_EQ(resPurge(-1, -1), 0);
    EXPECT_EQ(resOpenPage(1), nullptr);
}

TEST_F(Resources, CdRomDriveReplacesAFixedResourceDrive) {
    DataBuilder b;
    b.setDrive("C:");
    b.addText(RES_TEXT, 1, "on the cd");
    fs::path cd = folder("cdrom");
    b.writeInstalled(data().string(), {cd.string()});
    // The fixed drive C: named in the ini points at an empty folder, and the only CD-ROM drive F:
    // at the disc.
    hp_.settings().set("QUORVANE_DRIVE_C", folder("nothing").string());
    hp_.settings().set("QUORVANE_DRIVE_F", cd.string());
    hp_.settings().set("QUORVANE_CDROM_DRIVES", "F");
    char drive[3] = "X:";
    // The two-letter buffer is overwritten with the drive found; its starting "X:" is only filler.
    resFindCdDrive(drive);
    EXPECT_STREQ(drive, "F:");
    resInit();
    EXPECT_EQ(getText(1, RES_TEXT, 9), "on the cd");
    EXPECT_TRUE(gSlot.prompts.empty());
}

TEST_F(Resources, NewBitmapsAreZeroed) {
    Bitmap* b16 = resNewBitmap(3, 2, 16);
    // 3 pixels of 2 bytes make 6 bytes per row, and 12 bytes over the 2 rows, all checked as zero.
    EXPECT_EQ(b16->bytesPerRow, 6);
    EXPECT_EQ(b16->depth, 16);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(b16->pixels[i], 0);
    Bitmap* b8 = resNewBitmap(3, 2, 8);
    EXPECT_EQ(b8->bytesPerRow, 3);
    resFreeBitmap(b16);
    resFreeBitmap(b8);
    // Freeing null is accepted.
    resFreeBitmap(nullptr);
}
