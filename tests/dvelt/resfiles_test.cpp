/*
 * Tests the parsers for the resource list, the folder list and the resource map. Each test feeds a
 * parser a byte buffer built from a string or an array and checks what it fills in. Two helpers
 * wrap the text parsers so each test gets back the filled result rather than a status.
 */
#include <string>

#include <gtest/gtest.h>

#include "dvelt/res/resfiles.h"

namespace {

// The string's bytes are cast to uint8_t and passed with their length, so no terminating zero is
// relied on. The status is checked with EXPECT rather than ASSERT, so the list still comes back
// for the caller's checks when the status differs.
ResDiscList parseIni(const std::string& text, ResIniStatus expected = ResIniStatus::Ok) {
    ResDiscList list;
    EXPECT_EQ(resParseIni(reinterpret_cast<const uint8_t*>(text.data()), text.size(), list), expected);
    return list;
}

// Any result of resParseWhere is ignored. A kind the text never names keeps an empty string.
std::array<std::string, KIND_COUNT> parseWhere(const std::string& text) {
    std::array<std::string, KIND_COUNT> folders;
    resParseWhere(reinterpret_cast<const uint8_t*>(text.data()), text.size(), folders);
    return folders;
}

} // namespace

TEST(ResourceIni, SectionsCountInOrderWhateverTheirNumber) {
    // Trace: [CD1] opens disc 0, and its first line becomes the archive, so 1.avi is streamed from
    // disc 0. [cd7] opens disc 1 whatever its number. Its empty first line is taken as the
    // archive, so 22.wav and 33.HTM stream from disc 1. Names come back upper-cased, and the drive
    // loses its leading spaces.
    ResDiscList list = parseIni("[resource_drive]\r\nDrive=   e:\r\n[CD1]\r\ncd1\\res.arc\r\n1.avi\r\n"
                                "[cd7]\r\n\r\n22.wav\r\n33.HTM");
    EXPECT_EQ(list.drive, "e:");
    ASSERT_EQ(list.archives.size(), 2u);
    EXPECT_EQ(list.archives[0], "CD1\\RES.ARC");
    EXPECT_EQ(list.archives[1], "");   // the line after a header, even an empty one
    ASSERT_EQ(list.streamed.size(), 3u);
    EXPECT_EQ(list.streamed[0].name, "1.AVI");
    EXPECT_EQ(list.streamed[0].disc, 0);
    EXPECT_EQ(list.streamed[2].name, "33.HTM");   // the last line needs no line end
    EXPECT_EQ(list.streamed[2].disc, 1);
}

TEST(ResourceIni, LimitsOnDiscsNamesAndLineLength) {
    std::string text = "[RESOURCE_DRIVE]\nD=D:\n";
    // Each of the 33 headers has an archive line under it, yet only 32 archives are expected.
    for (int d = 0; d < 33; ++d) text += "[CD]\nA" + std::to_string(d) + "\n";
    EXPECT_EQ(parseIni(text).archives.size(), 32u);   // reading stops at the 33rd header

    text = "[RESOURCE_DRIVE]\nD=D:\n[CD1]\nA\n";
    // 2100 names pass with Ok; one more name turns the status into TooManyNames.
    for (int n = 0; n < 2100; ++n) text += std::to_string(n) + ".WAV\n";
    EXPECT_EQ(parseIni(text).streamed.size(), 2100u);
    parseIni(text + "X.WAV\n", ResIniStatus::TooManyNames);

    // A 200-character line comes back as 127 characters, upper-cased.
    ResDiscList list = parseIni("[RESOURCE_DRIVE]\nD=D:\n[CD1]\n" + std::string(200, 'a') + "\n");
    EXPECT_EQ(list.archives[0], std::string(127, 'A'));
}

TEST(Where, KeywordBeforeTheEqualsSignNamesTheKind) {
    auto folders = parseWhere("sound = c:\\game data\\snd\r\nVIEW=D:\\PICS\r\nnothing here\r\nPIC=x/y*z\r\n");
    EXPECT_EQ(folders[KIND_SOUND], "C:\\GAMEDATA\\SND");
    // The folder's "PICS" does not make this the picture folder.
    EXPECT_EQ(folders[KIND_VIEW], "D:\\PICS");
    EXPECT_EQ(folders[KIND_PIC], "XYZ");
    EXPECT_EQ(folders[KIND_TEXT], "");
}

TEST(ResourceMap, RecordsAndTruncation) {
    // A four-byte count of 2 is followed by two records that share the remaining 20 bytes.
    // Dropping the last byte leaves the second record short, so the parse fails.
    const uint8_t map[] = {2, 0, 0, 0,   7, 0, 0, 4, 0x10, 0, 0, 0, 2, 1,   1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    std::vector<ResMapEntry> entries;
    ASSERT_TRUE(resParseMap(map, sizeof map, entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, resKey(4, 7));
    EXPECT_EQ(entries[0].offset, 0x10u);
    EXPECT_EQ(entries[0].method, 2);
    EXPECT_EQ(entries[0].disc, 1);
    EXPECT_FALSE(resParseMap(map, sizeof map - 1, entries));
    // A count with every byte 0xFF, followed by a single byte of data, must be refused.
    const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0};
    EXPECT_FALSE(resParseMap(huge, sizeof huge, entries));
    // Three bytes are too few to hold the count itself.
    EXPECT_FALSE(resParseMap(map, 3, entries));
}
