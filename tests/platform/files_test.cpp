/*
 * Tests for the host file layer as the game reaches it. mapGamePath turns a game path (drive
 * letter, backslashes, any letter case) into a host path inside the data folder or a mapped drive,
 * and refuses anything that would climb out. The Files object from HeadlessPlatform reads its
 * folders and drive letters from settings. A file opened with Create reaches its real name only on
 * close, so an unfinished or discarded save leaves the old file. HeadlessDialogs answer file
 * choosers from a queue.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/host/host_files.h"
#include "platform/host/path_map.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test under the build's test output.
class TempFolder {
public:
    // The folder name joins suite, test and process id, so concurrent runs and tests never share a
    // folder; remove_all first clears leftovers from an earlier run that had the same pid.
    TempFolder() {
        const char* base = std::getenv("QUORVANE_TEST_OUTPUT");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::path(base ? base : fs::temp_directory_path().string()) / "platform_files" /
                (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Runs even when an ASSERT ends the test early, so a failing test still cleans up.
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// Makes parent folders first, so nested files such as resource/4.tga take one call.
void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A missing file fails the stream and yields an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PathMap, MapsDrivesFoldersAndCaseAndRefusesEscapes) {
    TempFolder data, cd;
    writeFile(data.path() / "Resource.Map", "m");
    writeFile(data.path() / "where", "w");
    writeFile(data.path() / "resource" / "4.tga", "p");
    writeFile(cd.path() / "Movies" / "12.avi", "a");
    PathMap map;
    map.dataFolder = data.str();
    // Drives are indexed by letter minus 'A': D is slot 3.
    map.drives['D' - 'A'] = cd.str();

    struct Case { const char* game; std::string host; };
    // An empty host means the mapping must be refused. ".." is allowed while it stays inside the
    // drive: "D:\MOVIES\..\MOVIES\12.AVI" maps, while "D:\..\secret" climbs above the drive's top
    // and is refused.
    const Case cases[] = {
        {"resource.map", (data.path() / "Resource.Map").string()},
        {"RESOURCE.MAP", (data.path() / "Resource.Map").string()},
        {"\\where", (data.path() / "where").string()},
        {".\\RESOURCE\\4.TGA", (data.path() / "resource" / "4.tga").string()},
        {"resource/4.TGA", (data.path() / "resource" / "4.tga").string()},
        {"D:\\MOVIES\\12.AVI", (cd.path() / "Movies" / "12.avi").string()},
        {"d:movies\\12.avi", (cd.path() / "Movies" / "12.avi").string()},
        {"D:\\MOVIES\\..\\MOVIES\\12.AVI", (cd.path() / "Movies" / "12.avi").string()},
        // New names keep their spelling below the last folder that exists.
        {"D:\\MOVIES\\New\\13.AVI", (cd.path() / "Movies" / "New" / "13.AVI").string()},
        {"", ""},
        {"E:\\X", ""},                        // unmapped drive
        {"D:\\..\\secret", ""},               // above the drive's top
        {"..\\x", ""},                        // above the data folder
        {"resource\\..\\..\\x", ""},
    };
    for (const Case& c : cases) {
        auto got = mapGamePath(map, c.game);
        if (c.host.empty()) {
            EXPECT_FALSE(got) << c.game << " -> " << got.value_or("");
        } else {
            ASSERT_TRUE(got) << c.game;
            // Both sides are lexically normalised, so a leading "./" or doubled separator does not
            // count as a difference.
            EXPECT_EQ(fs::path(*got).lexically_normal(), fs::path(c.host).lexically_normal()) << c.game;
        }
    }
    // Built with an explicit length of 3 so the NUL stays inside the string; such a path is
    // refused.
    EXPECT_FALSE(mapGamePath(map, std::string("a\0b", 3)));
}

TEST(HostFiles, ReadWriteSeekAppendAndDrives) {
    TempFolder data, cd;
    HeadlessPlatform hp;
    hp.settings().set("QUORVANE_DATA", data.str());
    hp.settings().set("QUORVANE_DRIVE_E", cd.str());
    // The letters are given in lower case yet 'E' is reported as CdRom, and 'z' has no folder
    // mapped at all.
    hp.settings().set("QUORVANE_CDROM_DRIVES", "ez");
    Files& files = *hp.platform().files;
    ASSERT_EQ(&files, &hp.files());

    EXPECT_EQ(files.driveKind('E'), DriveKind::CdRom);
    EXPECT_EQ(files.driveKind('z'), DriveKind::CdRom);   // a CD-ROM drive with no disc in it
    EXPECT_EQ(files.driveKind('C'), DriveKind::None);
    // Setting this after Files was taken still changes driveKind, so drive settings are read when
    // asked for.
    hp.settings().set("QUORVANE_DRIVE_C", data.str());
    EXPECT_EQ(files.driveKind('C'), DriveKind::Fixed);

    int h = files.open("Notes.TXT", FileMode::Create);
    ASSERT_GT(h, 0);
    EXPECT_EQ(files.write(h, "hello", 5), 5);
    // A Create file is written elsewhere until close, so its name does not exist yet.
    EXPECT_FALSE(files.exists("notes.txt"));     // not in place until closed
    EXPECT_TRUE(files.close(h));
    EXPECT_EQ(readFile(data.path() / "Notes.TXT"), "hello");
    EXPECT_TRUE(files.exists("C:\\NOTES.TXT"));

    h = files.open("notes.txt", FileMode::Append);
    ASSERT_GT(h, 0);
    EXPECT_EQ(files.write(h, "!", 1), 1);
    EXPECT_TRUE(files.close(h));

    h = files.open("NOTES.TXT", FileMode::Read);
    ASSERT_GT(h, 0);
    char buf[16] = {};
    EXPECT_EQ(files.seek(h, 1, SeekFrom::Start), 1);
    EXPECT_EQ(files.read(h, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "ell");
    // "hello!" is 6 bytes; 2 back from the end is offset 4.
    EXPECT_EQ(files.seek(h, -2, SeekFrom::End), 4);
    EXPECT_EQ(files.read(h, buf, 16), 2);
    EXPECT_EQ(std::string(buf, 2), "o!");
    // Reading at the end returns 0. The closed handle then fails: close gives false and read gives
    // -1.
    EXPECT_EQ(files.read(h, buf, 16), 0);
    EXPECT_TRUE(files.close(h));
    EXPECT_FALSE(files.close(h));
    EXPECT_EQ(files.read(h, buf, 1), -1);

    EXPECT_EQ(files.open("missing.txt", FileMode::Read), -1);
    EXPECT_EQ(files.open("..\\outside.txt", FileMode::Create), -1);
    EXPECT_TRUE(files.makeFolder("Sub\\Deeper"));
    EXPECT_EQ(files.open("sub", FileMode::Read), -1);   // a folder is no file
    EXPECT_FALSE(files.exists("sub"));
    // Exactly two entries: the closed Create left no spare file behind in the folder.
    auto entries = files.list("\\");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Notes.TXT");
    EXPECT_FALSE(entries[0].folder);
    EXPECT_EQ(entries[1].name, "Sub");
    EXPECT_TRUE(entries[1].folder);
}

TEST(HostFiles, UnfinishedCreateLeavesTheOldFile) {
    TempFolder data;
    writeFile(data.path() / "save.sgm", "old save");
    {
        HeadlessPlatform hp;
        hp.settings().set("QUORVANE_DATA", data.str());
        int h = hp.files().open("SAVE.SGM", FileMode::Create);
        ASSERT_GT(h, 0);
        hp.files().write(h, "half", 4);
        // The platform goes away with the file still open, as after a crash.
    }
    // The half-written data never replaced the old save, and the count of 1 shows no leftover
    // file.
    EXPECT_EQ(readFile(data.path() / "save.sgm"), "old save");
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 1);
}

TEST(HostFiles, DiscardedCreateLeavesTheOldFile) {
    TempFolder data;
    writeFile(data.path() / "save.sgm", "old save");
    HeadlessPlatform hp;
    hp.settings().set("QUORVANE_DATA", data.str());
    int h = hp.files().open("SAVE.SGM", FileMode::Create);
    ASSERT_GT(h, 0);
    hp.files().write(h, "half", 4);
    EXPECT_TRUE(hp.files().discard(h));
    // Once discarded the handle is gone, so a second discard and a close both fail.
    EXPECT_FALSE(hp.files().discard(h));
    EXPECT_FALSE(hp.files().close(h));
    EXPECT_EQ(readFile(data.path() / "save.sgm"), "old save");
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 1);
}

TEST(HostFiles, SavesFolderFromSettingOrDataFolder) {
    TempFolder data;
    HeadlessPlatform hp;
    hp.settings().set("QUORVANE_DATA", data.str());
    // With no saves setting, the saves folder is the data folder made absolute and normalised.
    EXPECT_EQ(fs::path(hp.files().savesFolder()), fs::absolute(data.path()).lexically_normal());
    hp.settings().set("QUORVANE_SAVE_DIR", (data.path() / "my saves").string());
    std::string saves = hp.files().savesFolder();
    // Asking for a saves folder that does not exist yet creates it.
    EXPECT_TRUE(fs::is_directory(saves));
    // A host path (what the chooser hands out) opens as it stands.
    int h = hp.files().open(saves + "/game.sgm", FileMode::Create);
    ASSERT_GT(h, 0);
    EXPECT_TRUE(hp.files().close(h));
    EXPECT_TRUE(fs::exists(data.path() / "my saves" / "game.sgm"));
}

TEST(HeadlessDialogs, FileDialogsAnswerFromQueueThenCancel) {
    HeadlessDialogs d;
    d.queueFileName("/saves/a.sgm");
    // The queued name answers one dialog; after that the queue is empty and the next dialog
    // returns "" (cancel). Each call is recorded with its save flag and extension.
    EXPECT_EQ(d.saveFileDialog("sgm"), "/saves/a.sgm");
    EXPECT_EQ(d.openFileDialog("sgm"), "");
    ASSERT_EQ(d.fileDialogs().size(), 2u);
    EXPECT_TRUE(d.fileDialogs()[0].save);
    EXPECT_FALSE(d.fileDialogs()[1].save);
    EXPECT_EQ(d.fileDialogs()[1].extension, "sgm");
}
