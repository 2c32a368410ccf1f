/*
 * Tests the engine's file layer over the resource fixture's data folder: open modes, names matched
 * without regard to case, seeking, formatted writes, line reading, and the save and restore file
 * dialogs. The WinIo fixture writes and reads raw files in the folder directly, so a test can feed
 * the engine bytes or check the bytes it wrote. readLines reads a fixed eight lines and trims the
 * repeated nulls at the end. The dialog tests queue a chosen name in the headless dialogs and
 * check the name the engine keeps and any box it shows.
 */
#include <fstream>
#include <string>

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/memory.h"
#include "dvelt/res/winio.h"
#include "tests/dvelt/res_fixture.h"

namespace fs = std::filesystem;

namespace {

class WinIo : public ResEngineTest {
protected:
    void put(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the engine opens it.
        std::ofstream(data() / name, std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) {
        std::ifstream in(data() / name, std::ios::binary);
        // Binary, so zero bytes and carriage returns come back unchanged.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every line ioReadLine gives until it returns null twice in a row at the end.
    std::vector<std::string> readLines(const std::string& name) {
        // EXPECT rather than ASSERT: gtest's ASSERT needs a function returning void.
        int f = ioOpen(name.c_str(), IO_READ);
        EXPECT_NE(f, kIoNoFile);
        std::vector<std::string> lines;
        // Eight reads are more than any case has lines, so the end is read past and its nulls
        // repeat.
        for (int i = 0; i < 8; ++i) {
            char* line = ioReadLine(f);
            lines.push_back(line ? line : "<null>");
            memFree(line);
        }
        ioClose(f);
        while (lines.size() > 1 && lines.back() == "<null>" && lines[lines.size() - 2] == "<null>") lines.pop_back();
        return lines;
    }
};

} // namespace

TEST_F(WinIo, OpenModesSeekAndSize) {
    int f = ioOpen("Save.SGM", IO_CREATE);
    ASSERT_NE(f, kIoNoFile);
    EXPECT_EQ(ioPrintf(f, "%s %d", "room", 36600), 11);   // text and its zero byte
    EXPECT_EQ(ioWrite(f, "xy", 2), 2);
    EXPECT_EQ(ioClose(f), 1);
    // The zero byte sits between the text and xy: 10 + 1 + 2 = 13 bytes.
    EXPECT_EQ(get("Save.SGM"), std::string("room 36600\0xy", 13));
    EXPECT_EQ(ioFileSize("save.sgm"), 13);
    EXPECT_EQ(ioFileSize("missing.sgm"), 0);

    f = ioOpen("SAVE.SGM", IO_APPEND);
    EXPECT_EQ(ioWrite(f, "z", 1), 1);
    ioClose(f);
    f = ioOpen("save.sgm", IO_READ);
    char buf[4] = {};
    // After the append the file holds 14 bytes, so 3 before the end is offset 11.
    EXPECT_EQ(ioSeek(f, -3, IO_SEEK_END), 11);
    // Four are asked for, but only the three left are read.
    EXPECT_EQ(ioRead(f, buf, 4), 3);
    EXPECT_EQ(std::string(buf, 3), "xyz");
    EXPECT_EQ(ioSeek(f, 1, IO_SEEK_START), 1);
    EXPECT_EQ(ioSeek(f, 2, IO_SEEK_CURRENT), 3);
    EXPECT_EQ(ioSeek(f, 0, 3), -1);   // only three origins exist
    ioClose(f);

    // Mode 3 is refused, as is a file that is not there.
    EXPECT_EQ(ioOpen("save.sgm", 3), kIoNoFile);
    EXPECT_EQ(ioOpen("missing.sgm", IO_READ), kIoNoFile);
    EXPECT_EQ(ioClose(kIoNoFile), 0);
}

TEST_F(WinIo, PrintfKeepsAtMost1023Characters) {
    int f = ioOpen("long.txt", IO_CREATE);
    std::string text(1500, 'a');
    // 1023 characters are kept and the returned 1024 counts the zero byte written after them.
    EXPECT_EQ(ioPrintf(f, "%s", text.c_str()), 1024);
    ioClose(f);
    EXPECT_EQ(get("long.txt"), std::string(1023, 'a') + std::string(1, '\0'));
}

TEST_F(WinIo, LineReaderRules) {
    struct Case { std::string bytes; std::vector<std::string> lines; };
    // Across the cases CR and tab are dropped, a zero byte ends a line like a newline, and 2047
    // characters is the longest line that reads.
    const Case cases[] = {
        {std::string("ab\r\n\tc\0", 7), {"ab", "c", "<null>"}},
        // The last line without a terminator is kept.
        {"one\nxyz", {"one", "xyz", "<null>"}},
        // An empty line reads as null, like the end of the file.
        {"a\n\nb\n", {"a", "<null>", "b", "<null>"}},
        {std::string(2047, 'q') + "\n", {std::string(2047, 'q'), "<null>"}},
    };
    for (const Case& c : cases) {
        put("lines.txt", c.bytes);
        EXPECT_EQ(readLines("lines.txt"), c.lines);
    }
}

TEST_F(WinIo, LineOf2048CharactersIsFatal) {
    put("long.txt", std::string(2048, 'q') + "\n");
    echoBoxes();
    // The open and the read are inside the block, so only the child process meets the fatal error.
    EXPECT_EXIT(
        {
            int f = ioOpen("long.txt", IO_READ);
            ioReadLine(f);
        },
        ::testing::ExitedWithCode(1), fatalShown(ERR_LINE_TOO_LONG));
}

TEST_F(WinIo, LineIntoBufferCutsAndSkips) {
    put("lines.txt", std::string("abcdef\n\n\tx\ry\0tail", 17));
    int f = ioOpen("lines.txt", IO_READ);
    char buf[4];
    // buf holds three characters and the zero, so "abcdef" gives "abc" and 3.
    EXPECT_EQ(ioReadLineInto(f, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "abc");                     // the rest of the long line is skipped
    // The empty line gives 0 here, where ioReadLine gives null.
    EXPECT_EQ(ioReadLineInto(f, buf, sizeof buf), 0);
    EXPECT_EQ(ioReadLineInto(f, buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "xy");
    EXPECT_EQ(ioReadLineInto(f, buf, sizeof buf), 3);   // unterminated last line kept
    EXPECT_STREQ(buf, "tai");
    // -1 only once the file is used up.
    EXPECT_EQ(ioReadLineInto(f, buf, sizeof buf), -1);
    ioClose(f);
}

TEST_F(WinIo, SaveDialogForcesTheExtensionOnTheFileName) {
    struct Case { const char* chosen; const char* saved; bool box; };
    // A box appears only when the name changes beyond appending the extension: a different
    // extension is replaced and a trailing space removed; the extension is matched without regard
    // to case.
    const Case cases[] = {
        {"/saves/slot", "/saves/slot.sgm", false},
        {"/saves/slot.SGM", "/saves/slot.SGM", false},
        {"/saves/slot.txt", "/saves/slot.sgm", true},
        // A dot in a folder name is not the file's extension.
        {"/saves/my.games/slot", "/saves/my.games/slot.sgm", false},
        {"C:\\My.Games\\slot.bak", "C:\\My.Games\\slot.sgm", true},
        // A name already ending in the extension is kept whole: the chooser
        // lists such a file, and saving over it must rewrite that file.
        {"/saves/my.game.sgm", "/saves/my.game.sgm", false},
        {"/saves/slot.sgm ", "/saves/slot.sgm", true},
    };
    // Names are not limited to the old 255-character buffers.
    const std::string deep = "/saves/" + std::string(300, 'd') + "/slot";
    for (const Case& c : cases) {
        // Cleared every round so the box count belongs to this case alone.
        hp_.dialogs().clear();
        hp_.dialogs().queueFileName(c.chosen);
        ioSaveDialog("sgm");
        EXPECT_STREQ(ioSaveName(), c.saved) << c.chosen;
        ASSERT_EQ(hp_.dialogs().boxes().size(), c.box ? 1u : 0u) << c.chosen;
        if (c.box) {
            EXPECT_EQ(hp_.dialogs().boxes()[0].text, std::string("Saving as '") + c.saved + "'");
        }
    }
    hp_.dialogs().queueFileName(deep);
    ioSaveDialog("sgm");
    EXPECT_EQ(ioSaveName(), deep + ".sgm");
    ioSaveDialog("sgm");   // nothing queued: the player cancelled
    EXPECT_STREQ(ioSaveName(), "");
}

// Restore opens a dialog with save false and the given extension; a cancel clears the name kept
// from the earlier choice.
TEST_F(WinIo, RestoreDialogKeepsTheChoiceUntilCancelled) {
    hp_.dialogs().queueFileName("/saves/a.sgm");
    ioRestoreDialog("sgm");
    EXPECT_STREQ(ioRestoreName(), "/saves/a.sgm");
    ioRestoreDialog("sgm");
    EXPECT_STREQ(ioRestoreName(), "");
    // Both calls opened a dialog; the second was cancelled, as nothing was queued.
    ASSERT_EQ(hp_.dialogs().fileDialogs().size(), 2u);
    EXPECT_FALSE(hp_.dialogs().fileDialogs()[0].save);
    EXPECT_EQ(hp_.dialogs().fileDialogs()[0].extension, "sgm");
}
