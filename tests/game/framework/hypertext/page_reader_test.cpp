// The page language read into the recording sink: one table of small pages
// and every line each one makes. Runs measure 8 pixels a character, pictures
// 64 x 32, the rule 500 x 4; pages start at (3, 63) as network pages do.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/framework/hypertext/page_reader.h"
#include "game/framework/hypertext/recording_sink.h"

namespace {

std::string repeat(char c, size_t n) { return std::string(n, c); }

// One table entry: a page's text and the sink lines it must produce.
struct PageCase {
    const char* name;
    std::string page;
    std::vector<std::string> expected;
    // Flag numbers the recording sink reports as set, which decides CHK= branches.
    std::set<int> flags = {};
    // Page numbers the sink reports as visited, which turns their links magenta.
    std::set<int> visited = {};
};

// Reads a page as the loader does: the resource has a spare last byte.
// A reader that stops advancing fails here instead of hanging.
std::vector<std::string> readPage(const std::string& page, const std::set<int>& flags = {},
                                  const std::set<int>& visited = {}) {
    // Clears the shared word state and then sets the left margin 3 and top 63 that each case's
    // coordinates assume.
    pageWordsReset();
    pageWords.pageMargin = 3;
    pageWords.pageTop = 63;
    RecordingSink sink;
    sink.flags = flags;
    sink.visitedPages = visited;
    auto reader = std::make_unique<PageReader>(sink);
    reader->reset();
    // Appends the spare last byte the loader's resource carries; the sizes test below shows that
    // this byte is never read.
    std::string resource = page + '\n';
    reader->setText(reinterpret_cast<const uint8_t*>(resource.data()), resource.size());
    // The bound of 2 * size + 2 steps ends the loop on a reader that stops advancing, so the check
    // below fails instead of hanging.
    for (size_t steps = 0; !reader->done() && steps <= 2 * resource.size() + 2; ++steps) reader->step();
    EXPECT_TRUE(reader->done()) << "the reader stopped advancing";
    return sink.lines;
}

// Runs measure 8 pixels a character, so "one" at x 3 puts "two" at 27. A line is 18 high, so a
// wrapped line sits at y 81. Each <BR> adds 16, and an empty line adds 6: 63 + 16 + 6 = 85. A line
// takes 1025 characters, so 1500 splits as 1025 + 475. The rule spans 3..503 by 79..83, and the
// pen resumes 4 below it at 87. A picture at the pen covers 63..95, and the pen moves to 99. A cut
// target keeps 123 ones plus ".HTM", 127 characters.
const PageCase pageCases[] = {
    {"styles", "a<B>b</B><I>c</I><B><I>d</B>e<I><B>f",
     {"run 3,63 h18 s0 c000000 \"a\"", "run 11,63 h18 s1 c000000 \"b\"", "run 19,63 h18 s2 c000000 \"c\"",
      "run 27,63 h18 s3 c000000 \"d\"", "run 35,63 h18 s0 c000000 \"e\"", "run 43,63 h18 s3 c000000 \"f\""}},
    {"lower case b is B, \"B \" is nothing", "<b>x</b><B >y",
     {"run 3,63 h18 s1 c000000 \"x\"", "run 11,63 h18 s0 c000000 \"y\""}},
    {"page lines join without a blank", "one\r\ntwo\nthree",
     {"run 3,63 h18 s0 c000000 \"one\"", "run 27,63 h18 s0 c000000 \"two\"",
      "run 51,63 h18 s0 c000000 \"three\""}},
    {"BR drops the rest of its line", "one<BR>two\r\nthree",
     {"run 3,63 h18 s0 c000000 \"one\"", "run 3,79 h18 s0 c000000 \"three\""}},
    {"two BRs: 16 pixels, then 6 for the empty line", "word<BR>\r\n<BR>\r\nnext",
     {"run 3,63 h18 s0 c000000 \"word\"", "run 3,85 h18 s0 c000000 \"next\""}},
    {"CENTER does not centre", "<CENTER>mid</CENTER>", {"run 3,63 h18 s0 c000000 \"mid\""}},
    {"1500 characters on a line: 1025, then the rest on the next", repeat('a', 1500),
     {"run 3,63 h18 s0 c000000 \"" + repeat('a', 1025) + "\"",
      "run 3,81 h18 s0 c000000 \"" + repeat('a', 475) + "\""}},
    {"a run ending at 560 keeps the line", "<MARGIN=0>" + repeat('a', 70) + "\r\nb",
     {"run 0,63 h18 s0 c000000 \"" + repeat('a', 70) + "\"", "run 560,63 h18 s0 c000000 \"b\""}},
    {"a run ending at 571 ends the line", repeat('a', 71) + "\r\nb",
     {"run 3,63 h18 s0 c000000 \"" + repeat('a', 71) + "\"", "run 3,81 h18 s0 c000000 \"b\""}},
    {"headings start their own line; H4 and up are bold", "x<H1>Top</H1>y<H4>Sub</H4>",
     {"run 3,63 h18 s0 c000000 \"x\"", "run 3,63 h20 s0 c000000 \"Top\"", "run 3,83 h18 s0 c000000 \"y\"",
      "run 3,83 h26 s1 c000000 \"Sub\""}},
    {"Y= alone keeps the pen x", "ab<Y=200>c",
     {"run 3,63 h18 s0 c000000 \"ab\"", "run 19,200 h18 s0 c000000 \"c\""}},
    {"a link run: blue, with its rectangle and hint", "<A HREF=\"2005.htm\" COMMAND=\"Open it\">go</A>",
     {"link \"2005.HTM\" flag 0", "run 3,63 h18 s0 cFF0000 \"go\"", "link rect 3,63-19,81",
      "hint 3,66 16x14 \"Open it\""}},
    {"a visited link is magenta", "<A HREF=\"2005.htm\">go</A>",
     {"link \"2005.HTM\" flag 0", "run 3,63 h18 s0 cFF00FF \"go\"", "link rect 3,63-19,81"}, {}, {2005}},
    {"NO_COLOR: black, still a link", "<A HREF=\"2005.htm\" NO_COLOR>go",
     {"link \"2005.HTM\" flag 0", "run 3,63 h18 s0 c000000 \"go\"", "link rect 3,63-19,81"}},
    {"sound links and tool links", "<A HREF=\"7.wav\" FLAG=401><A HREF=\"8.swav\"><a href=\"puzzkat.htm\">",
     {"link \"7.WAV\" flag 401", "link \"8.SWAV\" flag 0", "link \"PUZZKAT.HTM\" flag 0"}},
    {"an unknown link kind makes no link and plain text", "<A HREF=\"7.xyz\">x<A HREF=\"nodot\">y",
     {"run 3,63 h18 s0 c000000 \"x\"", "run 11,63 h18 s0 c000000 \"y\""}},
    {"B after a link: bold, and no rectangle", "<A HREF=\"5.htm\"><B>x",
     {"link \"5.HTM\" flag 0", "run 3,63 h18 s1 c000000 \"x\""}},
    {"a link target is cut to 127 characters", "<A HREF=\"" + repeat('1', 200) + ".htm\">",
     {"link \"" + repeat('1', 123) + ".HTM\" flag 0"}},
    {"a missing branch hides text and tags up to the end tag",
     "<A CHK=300 TRUE=\"5.htm\">hidden<B><FSET=9>x</A>shown",
     {"run 3,63 h18 s0 c000000 \"shown\""}},
    {"conditional branches", "<A CHK=300 TRUE=\"5.htm\">a</A><A CHK=301 TRUE=\"5.htm\" FALSE=\"6.swav\">b</A>"
                              "<A CHK=300 TRUE=\"N\">c</A><A CHK=300 TRUE=\"Hot.com\">d</A>",
     {"link \"5.HTM\" flag 0", "run 3,63 h18 s0 cFF0000 \"a\"", "link rect 3,63-11,81", "link \"6.SWAV\" flag 0",
      "run 11,63 h18 s0 cFF0000 \"b\"", "link rect 11,63-19,81", "run 19,63 h18 s0 c000000 \"c\"",
      "link \"HOT.COM\" flag 0", "run 27,63 h18 s0 cFF0000 \"d\"", "link rect 27,63-35,81"},
     {300}},
    {"VLINK with DELAY=5: the next run is drawn at y 5", "<VLINK=\"intro\" SUB=\"Hi there\" DELAY=5>text",
     {"video mail \"HI THERE\" movie \"INTRO\" flag 0 delay 5", "run 3,5 h18 s0 c000000 \"text\""}},
    {"VLINK flag and delay; no SUB= is an empty subject; it clears the link flag",
     "<VLINK=\"m1\" FLAG=401 DELAY=10><A HREF=\"3.htm\">",
     {"video mail \"\" movie \"M1\" flag 401 delay 10", "link \"3.HTM\" flag 0"}},
    {"MAIL= needs SUB=; its FLAG= also goes to the next link",
     "<MAIL=92810 SUB=\"Report\" FLAG=12><MAIL=92811><A HREF=\"3.htm\">",
     {"mail \"REPORT\" page 92810 flag 12", "link \"3.HTM\" flag 12"}},
    {"flags and page state", "<FSET=12><FCLR=13><HELP=92801><REPORT=5>",
     {"set 12", "clear 13", "page state 1 = 92801", "page state 0 = 5"}},
    {"HR ends the line, then the pen goes below the rule", "text<HR>after",
     {"run 3,63 h18 s0 c000000 \"text\"", "rule 3,79-503,83", "run 3,87 h18 s0 c000000 \"after\""}},
    {"a still picture at the pen moves the pen below it", "<IMG SRC=\"12.ats\">after",
     {"picture 12 3,63-67,95 opaque", "run 3,99 h18 s0 c000000 \"after\""}},
    {"a looping picture at X= Y= with SKIP leaves the pen", "<IMG SRC=\"12.ats\" X=100 Y=200 SKIP LOOP>after",
     {"animation 12 100,200-164,232 keyed", "run 3,63 h18 s0 c000000 \"after\""}},
    {"a link picture takes the link's rectangle and hint", "<A HREF=\"5.htm\" COMMAND=\"Tip\"><IMG SRC=\"12.ats\">",
     {"link \"5.HTM\" flag 0", "picture 12 3,63-67,95 opaque", "link rect 3,63-67,95", "hint 3,63 64x32 \"Tip\""}},
    {"a lower-case img empties the hint", "<A HREF=\"5.htm\" COMMAND=\"Tip\"><img src=\"12.ats\">",
     {"link \"5.HTM\" flag 0", "picture 12 3,63-67,95 opaque", "link rect 3,63-67,95"}},
    {"page sounds: a second letter S plays the file", "<IMG SRC=\"40.wav\"><IMG SRC=\"41.wsv\" REPEAT>",
     {"sound 40 resource", "sound 41 file repeat"}},
    {"two TITLEs: the second background over the first", "<TITLE>12.ats</TITLE><TITLE>13.ats</TITLE>text",
     {"background 12", "background 13", "run 3,63 h18 s0 c000000 \"text\""}},
    {"a marquee leaves the pen where it is", "<SCROLL WIDTH=10 SPEED=3 X=20 Y=300>hello</SCROLL>x",
     {"scroller 20,300 width 10 speed 3 \"hello\"", "run 3,63 h18 s0 c000000 \"x\""}},
    {"marquee widths stay inside its text", "<SCROLL WIDTH=-5>abc</SCROLL><SCROLL WIDTH=2000>abcde",
     {"scroller 0,0 width 0 speed 0 \"abc\"", "scroller 0,0 width 1018 speed 0 \"abcde\""}},
    {"timed jumps", "<WAIT=5 PAGE=2006><WAIT=0 PAGE=2007><WAIT=x>",
     {"wait 5 page 2006", "wait 0 page 2007", "wait 0 page 0"}},
    {"choice lists keep case and skip line ends", "<CHOICES=\"Paris*Lon\r\ndon*\"><IFCHOICES=\"a*b*\">",
     {"choices 0 \"Paris\" \"London\"", "choices 1 \"a\" \"b\""}},
    {"a choice entry is cut to 79 characters", "<CHOICES=\"" + repeat('c', 100) + "*\">",
     {"choices 0 \"" + repeat('c', 79) + "\""}},
    {"attributes alone are a tag; comments do nothing", "<X=40 Y=200><*FSET=3>x",
     {"run 40,200 h18 s0 c000000 \"x\""}},
    // Mended: text that no layout line break follows used to stop the reader
    // for good once a line held more than 1024 characters.
    {"1100 hidden characters, then the page goes on",
     "<A CHK=300 TRUE=\"5.htm\">" + repeat('h', 1100) + "</A>shown", {"run 3,63 h18 s0 c000000 \"shown\""}},
    {"1100 hidden characters over several lines",
     "<A CHK=300 TRUE=\"5.htm\">" + repeat('h', 500) + "\n" + repeat('h', 500) + "\n" + repeat('h', 100) +
         "</A>shown",
     {"run 3,63 h18 s0 c000000 \"shown\""}},
    {"1100 marquee characters", "<SCROLL WIDTH=2000>" + repeat('s', 1100) + "</SCROLL>after",
     {"scroller 0,0 width 0 speed 0 \"" + repeat('s', 1023) + "\"",
      "scroller 0,0 width 0 speed 0 \"" + repeat('s', 75) + "\"", "run 3,63 h18 s0 c000000 \"after\""}},
    {"1100 title characters", "<TITLE>12.ats" + repeat('t', 1094) + "</TITLE>after",
     {"background 12", "background 0", "run 3,63 h18 s0 c000000 \"after\""}},
    {"an unended tag at the end of the page", "x<A HREF=\"5", {"run 3,63 h18 s0 c000000 \"x\""}},
};

// Each PageCase runs as its own test through readPage.
class PageReaderTable : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageReaderTable, MakesTheExpectedObjects) {
    const PageCase& c = GetParam();
    EXPECT_EQ(readPage(c.page, c.flags, c.visited), c.expected);
}

// Test names come from the table index (case0, case1 and so on), because the case descriptions
// hold spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, PageReaderTable, ::testing::ValuesIn(pageCases),
                         [](const ::testing::TestParamInfo<PageCase>& tested) {
                             return "case" + std::to_string(tested.index);
                         });

// Page sizes: the resource's last byte is never read; a size of 0 is an
// empty page; past the text buffer the page is cut.
size_t charactersDrawn(const std::string& resource) {
    // Unlike readPage, this sets no margin and no spare byte, and it reads the whole resource at
    // once with readAll().
    pageWordsReset();
    RecordingSink sink;
    auto reader = std::make_unique<PageReader>(sink);
    reader->reset();
    reader->setText(reinterpret_cast<const uint8_t*>(resource.data()), resource.size());
    reader->readAll();
    size_t drawn = 0;
    // Counts the characters between the first quote and the closing quote of each line. This
    // assumes each line ends with its quoted text, as run lines do.
    for (const std::string& line : sink.lines) drawn += line.size() - line.find('"') - 2;
    return drawn;
}

TEST(PageReaderSizes, LastByteIsSpareAndTheTextBufferIsNeverPassed) {
    EXPECT_EQ(charactersDrawn(""), 0u);
    // The last byte is spare: "ab" draws 1 character and 4096 bytes draw 4095. 9000 bytes also
    // draw 4095, so the text buffer caps the page.
    EXPECT_EQ(charactersDrawn("ab"), 1u);
    EXPECT_EQ(charactersDrawn(repeat('a', 4096)), 4095u);
    EXPECT_EQ(charactersDrawn(repeat('a', 9000)), 4095u);
    EXPECT_EQ(charactersDrawn(std::string("ab\0cd", 5)), 2u);   // a NUL ends the text
}

// Typing mode is stepped by hand. A typeStep() that meets a tag acts on it and returns false, and
// one that reaches text returns true. The line's letters come one at a time from nextTypedLetter()
// until it returns 0. The sink sees the run only at finishTypedLine().
TEST(PageReaderTypewriter, ALineIsTypedThenLaidOutAsARun) {
    pageWordsReset();
    pageWords.pageMargin = 55;
    pageWords.pageTop = 55;
    RecordingSink sink;
    auto reader = std::make_unique<PageReader>(sink);
    reader->reset();
    std::string page = "<B>To:<FSET=4>HQ\n";
    reader->setText(reinterpret_cast<const uint8_t*>(page.data()), page.size());
    EXPECT_FALSE(reader->typeStep());   // the tag acts at once
    ASSERT_TRUE(reader->typeStep());
    // The typed line starts at the margin, 55.
    EXPECT_EQ(reader->typeX, 55);
    std::string typed;
    while (char c = reader->nextTypedLetter()) typed += c;
    EXPECT_EQ(typed, "To:");
    EXPECT_TRUE(sink.lines.empty());
    // Finishing lays out "To:" as a bold run (s1), since <B> came first, and frees the typewriter.
    reader->finishTypedLine();
    EXPECT_EQ(reader->typeBusy, 0);
    // The next step acts on <FSET=4>, so "set 4" lands between the two runs. "HQ" then follows
    // "To:" at 55 + 3 * 8 = 79.
    EXPECT_FALSE(reader->typeStep());
    EXPECT_TRUE(reader->typeStep());   // "HQ"
    reader->finishTypedLine();
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"run 55,55 h18 s1 c000000 \"To:\"", "set 4",
                                                    "run 79,55 h18 s0 c000000 \"HQ\""}));
}

} // namespace
