/*
 * Table tests for the settings readers: the byte rules of the two-line product file, the sound
 * option read from an INI-style profile, and the cut of a profile value to its buffer size. Each
 * case feeds raw text and checks only the values the reader returns.
 */
#include "game/framework/game/settings_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IniCase {
    const char* label;
    std::string bytes;
    bool firstLine;
    bool online;
};

TEST(ProductSettings, ByteRules) {
    const IniCase cases[] = {
        {"empty file", "", false, false},
        {"1 CR LF, nothing more", "1\r\n", true, false},
        {"1 CR LF 1", "1\r\n1\r\n", true, true},
        {"both on one line", "11", true, true},
        {"0 then 1", "0\n1", false, true},
        {"LF only, then 1", "1\n\n\n1", true, true},
        {"second byte neither CR, LF nor 1", "1x1", true, false},
        {"second line 0", "1\r\n0", true, false},
        {"leading blank is a byte", " 1", false, true},
        {"first byte CR: the next byte decides line 2", "\r\n1", false, true},
        {"second line '10' still reads its first byte", "0\r\n10", false, true},
    };
    for (const IniCase& c : cases) {
        ProductSettings s = parseProductSettings(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                                 c.bytes.size());
        EXPECT_EQ(s.firstLine, c.firstLine) << c.label;
        EXPECT_EQ(s.online, c.online) << c.label;
    }
}

// Section and key match without regard to case, and spaces around '=' and quotes are allowed. A
// nonzero number gives 1 ("-2", "7"), while zero, "00" or text gives 0. The first matching section
// wins.
TEST(SoundProfile, OptionValues) {
    struct Case {
        const char* text;
        int option;
    } cases[] = {
        {"", 0},
        {"[soundOption]\noption=1\n", 1},
        {"[soundOption]\r\noption=0\r\n", 0},
        {"[SOUNDOPTION]\nOption = 7\n", 1},
        {"[soundOption]\noption=\"1\"\n", 1},
        {"[soundOption]\noption=abc\n", 0},
        {"[soundOption]\noption=-2\n", 1},
        {"[soundOption]\noption=00\n", 0},
        {"[other]\noption=1\n", 0},
        {"; comment\n[soundOption]\n;option=1\nkey=1\n", 0},
        {"[soundOption]\noption=1\n[soundOption]\noption=0\n", 1},   // the first one wins
    };
    for (const Case& c : cases) EXPECT_EQ(soundOptionFromProfile(c.text), c.option) << c.text;
}

// The value is cut to the buffer length: 13 characters become 10, and the fallback is cut to 3 as
// well.
TEST(SoundProfile, ValueIsCutToItsBuffer) {
    EXPECT_EQ(profileString("[a]\nk=0123456789abc\n", "a", "k", "0", 10), "0123456789");
    EXPECT_EQ(profileString("[a]\n", "a", "k", "fallback", 3), "fal");
}

} // namespace
